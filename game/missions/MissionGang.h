#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class EnemyManager;

/// A story mission's street gang, kept fresh for every run: a mission beaten once
/// leaves its fighters dead, so Refresh builds a new gang (same name, same ring)
/// whenever one of them is down or gone, and tells the mission about the new
/// objects. With `wakeWithArea` the gang also wakes, and is handed to the hero's
/// combat, each time the area it stands in is shown.
class MissionGang : public Component {
public:
    /// name of the gang object
    std::string gangName = "Gang";
    /// fighters in the gang
    int count = 5;
    /// metres from the middle of the gang to its fighters
    float radius = 5.0f;
    /// middle of the ring, in this object's space
    Vector3 localCentre{};
    /// wake the gang whenever this object is shown
    bool wakeWithArea = false;
    /// told the group and its fighters after each build
    std::function<void(GameObject* group, const std::vector<GameObject*>& members)> onBuilt;

    void OnEnable() override;
    void Update() override;

    /// Builds a new gang when the current one has a fighter down or missing.
    void Refresh();
    /// The gang object now; null before the first build.
    GameObject* Group() const { return m_group.Get(); }
    /// The gang's director now.
    EnemyManager* Director() const;

private:
    bool Fresh() const;
    void Wake();

    Ref<GameObject> m_group;
    std::vector<Ref<GameObject>> m_members;
    bool m_wakePending = false;
};

}  // namespace qv
