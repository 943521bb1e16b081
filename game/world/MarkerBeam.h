#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace qv {

class LightBeam;

/// The beams of light over what the player can go to in the city, one colour a kind,
/// so each can be found from across the city over the roofs. A beam stands on a child
/// "Beam" of what it marks and goes with it: hidden with it, gone when it is done.
/// This component on the beam's object also hides the beam while the city is not in
/// play (`onlyWith` inactive: the intro's island) and while what it marks is in use
/// (`hideWhileEnabled` enabled: the helicopter's flight while it is flown).
class MarkerBeam : public Component {
public:
    enum class Kind { LevelTarget, Mission, Fight, Helicopter };

    /// metres from the foot to the top: well over the tallest towers
    static constexpr float kHeight = 260.0f;

    /// The beam shows only while this object is active in the hierarchy (empty: always).
    Ref<GameObject> onlyWith;
    /// The beam hides while this component is enabled (empty: never).
    Ref<Component> hideWhileEnabled;

    static Color ColorOf(Kind kind);
    /// Puts a beam of `kind` on a new child "Beam" of `marked`, at its foot.
    static MarkerBeam* Add(GameObject* marked, Kind kind, GameObject* onlyWith);

    void LateUpdate() override;
    /// Whether the beam is shown this frame.
    bool shown() const;

private:
    Ref<LightBeam> m_beam;
};

}  // namespace qv
