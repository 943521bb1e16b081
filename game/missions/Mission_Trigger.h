#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// A plain fight in the city: when the hero walks into the trigger volume it wakes an
/// enemy group (no briefing, reward or timer) and hands it to the hero's combat. It
/// fires once per scene.
class Mission_Trigger : public Component {
public:
    /// The group's object, holding its EnemyManager.
    Ref<GameObject> Mission_Enemies;
    /// Hint image shown when the fight starts.
    Ref<GameObject> Hand_Image;
    /// The group's fighters, woken with it.
    std::vector<Ref<GameObject>> Enemies;
    /// Direction arrow shown when the fight starts.
    Ref<GameObject> Arrow;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace qv
