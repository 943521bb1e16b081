#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class EnemyManager;
class Text;

/// Sits on a city fight's group (beside its EnemyManager) and ends the fight for the
/// player once every fighter of the group is down: the fight's arrow goes, the fight
/// hint goes unless another fight is still on, the group's coins are counted towards
/// the level (levelmanager::coinscount), and a short message says the fight is won
/// with the level's tally ("Gang beaten!  +250 coins (250/500)"), hidden again after
/// kMessageSeconds. Waking the group
/// again starts a new fight.
class FightOutcome : public Component {
public:
    /// seconds of game time the message stays up
    static constexpr float kMessageSeconds = 3.0f;

    /// The fight hint shown while the fight is on (shared by the city's fights).
    Ref<GameObject> Hand_Image;
    /// The fight's arrow over its ring.
    Ref<GameObject> Arrow;
    /// The HUD box of the message, shown with it, and the text in it.
    Ref<GameObject> Message_Box;
    Ref<Text> Message_Text;
    /// What the message says.
    std::string beatenText = "Gang beaten!";
    /// Coins the level counts for winning the fight (none when 0).
    int coins = 0;

    void OnEnable() override;
    void Update() override;

    /// True once this fight has been won (until the group wakes again).
    bool beaten() const { return m_beaten; }
    /// True while the group is awake and not all of it is down.
    bool InPlay() const;

private:
    void Beaten();
    void HideMessage();

    Ref<EnemyManager> m_director;
    bool m_beaten = false;
    std::string m_shown;
};

}  // namespace qv
