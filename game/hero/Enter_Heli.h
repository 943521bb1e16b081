#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class Collider;

/// The helicopter boarding zone, seen from the hero: walking into a trigger tagged
/// "Enter_Heli" (once the intro is over) remembers that helicopter and shows the board
/// button; walking out hides it again. The helicopter stays remembered, so the last
/// one approached is the one boarded.
class Enter_Heli : public Component {
public:
    /// The helicopter's root object.
    Ref<GameObject> Heli;
    /// Child 2 of the helicopter's root: where the hero stands after leaving it.
    Ref<GameObject> Heli_Exit_Point;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Makes the helicopter flyable (light body).
    void Heli_Mass();
    /// Parks the helicopter (heavy body).
    void Heli_mass_increase();

private:
    void ShowBoardButton(bool shown) const;
};

}  // namespace qv
