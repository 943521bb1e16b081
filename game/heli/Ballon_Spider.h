#pragma once
#include "game/heli/HeliPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The helicopter's pilot seat: while the player flies, a copy of the chosen hero's
/// pilot model sits at the `Ballon_SpiderMan` placeholder, attached to the
/// placeholder's parent so that it flies along.
class Ballon_Spider : public IPilotSeat {
public:
    /// Marks where the pilot sits.
    Ref<GameObject> Ballon_SpiderMan;
    /// The placeholder the pilot was placed at.
    Ref<GameObject> Parent;
    /// The placed pilot model, or none.
    Ref<GameObject> dumy;

    /// Places a copy of the gameplay controller's pilot model for the stored "Hero".
    /// A pilot already seated is replaced; a missing controller, placeholder or model
    /// (an index outside the list) is logged and leaves the seat empty.
    void PlayerPrefab() override;
    void DestroyPlayerPrefab() override;
    bool Occupied() const override { return m_occupied; }

    /// Bends a humanoid copy into a seated pose (thighs forward, shins down, hands on the controls).
    static void Seat(GameObject& pilot);

private:
    bool m_occupied = false;
};

}  // namespace qv
