#pragma once
#include "platform/core/Component.h"

namespace qv {

/// One of a level's targets: when the hero (tag "Player") reaches its trigger
/// volume the target is knocked out, hides itself and counts towards the level
/// result (levelmanager::countfunt). A target counts once.
class LevelTarget : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    /// Knocks the target out as if the hero had reached it.
    void Hit();
    bool hit() const { return m_hit; }

private:
    bool m_hit = false;
};

}  // namespace qv
