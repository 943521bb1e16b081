#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The far-object check on spawned cars and pedestrians: every 2 s, while the
/// traffic registry has a player, an object farther than `clearDistance` from him
/// schedules `autodead` 2 s later. `autodead` clears nothing: far traffic stays for
/// the rest of the scene, so the spawner's counts never fall and its caps bound the
/// whole scene.
class DestroyGameObject : public Component {
public:
    /// seconds between checks, and from a far reading to `autodead`
    static constexpr float kCheckInterval = 2.0f;
    static constexpr float kDeadDelay = 2.0f;

    /// metres from the player beyond which the object counts as far
    float clearDistance = 300.0f;
    Ref<GameObject> myRoot;
    bool human = false;
    bool vehicle = false;

    void Start() override;
    void OnDisable() override;

    void Check();
    /// Left empty on purpose: see the class comment.
    void autodead();
    /// How many far readings the checks have made (each scheduled one `autodead`).
    int farReadings() const { return m_farReadings; }

private:
    int m_farReadings = 0;
};

}  // namespace qv
