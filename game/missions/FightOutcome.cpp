/*
 * Polls the group's EnemyManager and settles the fight once per waking, when no fighter is
 * available any more. OnEnable clears m_beaten, Update waits for the count to reach zero, and
 * Beaten pays out and shows the message that HideMessage later takes down. Since fights can share
 * the hint and the message box, each is checked for another fight's use before it is hidden.
 */
#include "game/missions/FightOutcome.h"

#include <algorithm>

#include "game/combat/EnemyManager.h"
#include "game/core/ProgressRules.h"
#include "game/core/levelmanager.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"

namespace qv {

void FightOutcome::OnEnable() {
    m_beaten = false;
    if (!m_director) m_director = GetComponent<EnemyManager>();
    if (!m_director) {
        Log::Warning("FightOutcome on '" + name() +
                     "' has no EnemyManager beside it, so the fight can never be won; put it on the group object");
    }
}

// An empty group is not in play here, and Update never counts it as beaten either.
bool FightOutcome::InPlay() const {
    const EnemyManager* director = m_director.Get();
    return !m_beaten && enabled() && gameObject()->activeInHierarchy() && director && !director->allEnemies.empty() &&
           director->AvailableEnemyCount() > 0;
}

void FightOutcome::Update() {
    const EnemyManager* director = m_director.Get();
    // The director marks a fighter unavailable as it dies, and every one again when woken.
    if (m_beaten || !director || director->allEnemies.empty() || director->AvailableEnemyCount() > 0) return;
    Beaten();
}

void FightOutcome::Beaten() {
    // Set before the rest, so that later Updates return early and the coins are counted once.
    m_beaten = true;
    if (GameObject* arrow = Arrow.Get()) arrow->SetActive(false);
    bool otherFight = false;
    for (const FightOutcome* fight : FindObjectsOfType<FightOutcome>()) {
        if (fight != this && fight->Hand_Image.Get() == Hand_Image.Get() && fight->InPlay()) otherFight = true;
    }
    if (GameObject* hint = Hand_Image.Get(); hint && !otherFight) hint->SetActive(false);

    std::string message = beatenText;
    if (coins > 0) {
        if (levelmanager* level = levelmanager::instance.Get()) {
            // Read before counting: reaching the target pays the tally out.
            const int tally = ProgressRules::SaturatedSum(level->coinsearned, coins);
            const int target = level->CoinTarget();
            level->coinscount(coins);
            message += "  +" + std::to_string(coins) + " coins";
            // The tally is capped for display: 400 coins on top of 250 with a target of 500 reads
            // (500/500).
            if (target > 0)
                message += " (" + std::to_string(std::min(tally, target)) + "/" + std::to_string(target) + ")";
        }
    }
    Log::Info(name() + ": " + message);
    if (Text* text = Message_Text.Get()) text->SetText(message);
    // HideMessage compares the text on screen with this copy to tell whether the message is still
    // its own.
    m_shown = message;
    if (GameObject* box = Message_Box.Get()) {
        box->SetActive(true);
        Invoke(&FightOutcome::HideMessage, kMessageSeconds);
    }
}

void FightOutcome::HideMessage() {
    // Another fight won since then put up its own message; that one hides it.
    if (const Text* text = Message_Text.Get(); text && text->text() != m_shown) return;
    if (GameObject* box = Message_Box.Get()) box->SetActive(false);
}

}  // namespace qv
