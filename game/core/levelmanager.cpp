/*
 * Places the stored hero when the scene starts, then turns counts and the hero's death into
 * delayed calls on the game manager. Start settles the hero index first, because the flying model,
 * ground hero, camera target and dressing all depend on it. Stored indexes are checked against the
 * scene's lists before use, and a miss is logged while the rest of the set-up goes on where it
 * can. Results travel through Invoke to waitsuccess or waitfail.
 */
#include "game/core/levelmanager.h"

#include <array>
#include <string>
#include <string_view>

#include "game/core/GameplayPeers.h"
#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "game/core/Qorvan_GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

// Each listed slot receives the same texture; the body list has an emission slot that the cape
// list lacks.
constexpr std::array<std::string_view, 3> kBodySlots = {"_MainTex", "_EmissionMap", "_DetailAlbedoMap"};
constexpr std::array<std::string_view, 2> kCapeSlots = {"_MainTex", "_DetailAlbedoMap"};

template <typename T>
bool InRange(const std::vector<T>& list, int index) {
    // With 3 entries, 0 to 2 pass while -1 and 3 fail. An empty list accepts nothing, which is how
    // Start notices a scene without heroes.
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

template <std::size_t N>
void Dress(const Ref<Renderer>& renderer, const std::shared_ptr<Texture>& texture,
           const std::array<std::string_view, N>& slots) {
    Renderer* r = renderer.Get();
    if (!r) return;
    // An own copy, so heroes that share the suit material keep their look.
    const std::shared_ptr<Material> material = r->material();
    for (std::string_view slot : slots) material->SetTexture(slot, texture);
}

}  // namespace

void levelmanager::Awake() {
    instance = this;
    if (GameObject* root = env.Get()) root->SetActive(true);
}

void levelmanager::Start() {
    const int hero = ChosenHero();
    // ChosenHero already falls back to 0, so this fails only when players is empty.
    if (!InRange(players, hero)) {
        Log::Warning("levelmanager '" + name() + "': the scene lists no heroes, so no hero was placed");
        return;
    }
    selectedPlayer = players[static_cast<std::size_t>(hero)];
    ShowFlyingModel(hero);

    // Every hero is switched off before the chosen one is switched on, so just one stays active
    // whatever the scene had active.
    for (const Ref<GameObject>& player : players) {
        if (GameObject* p = player.Get()) p->SetActive(false);
    }
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    if (!game) game = GetComponent<Qorvan_GameManager>();
    if (game) game->Ground_Hero = selectedPlayer;
    if (GameObject* chosen = selectedPlayer.Get()) chosen->SetActive(true);
    if (GameObject* camera = game ? game->Ground_Cam.Get() : nullptr) {
        if (IFollowCamera* follow = Peers::InChildren<IFollowCamera>(this, camera, true)) {
            follow->SetTarget(selectedPlayer ? selectedPlayer->transform() : nullptr);
        }
    }

    if (hero == 0) DressHeroZero();
}

void levelmanager::OnDisable() {
    // Drops a success or failure that is still waiting for its delay, so a disabled level reports
    // no result.
    CancelInvoke();
    StopAllCoroutines();
}

void levelmanager::delaystartup() {
    if (GameObject* overlay = othercanvas.Get()) overlay->SetActive(true);
    if (IMissionBriefing* briefing = Peers::Own<IMissionBriefing>(this)) briefing->missionbottomread();
}

void levelmanager::countfunt() {
    --remaintargets;
    // With 3 targets, the third call brings the count to 0 and the success follows 2 seconds
    // later.
    if (remaintargets <= 0) Invoke(&levelmanager::waitsuccess, kSuccessDelay);
}

void levelmanager::coinscount(int coinsreceived) {
    coinsearned = ProgressRules::SaturatedSum(coinsearned, coinsreceived);
    // Level 1 reads targetcoins[0]. For level 0, or a level past the end of the list, the coins
    // are still added to coinsearned but cannot finish the level.
    if (!InRange(targetcoins, selectedlevel - 1)) {
        Log::Warning("levelmanager '" + name() + "': level " + std::to_string(selectedlevel) +
                     " has no coin target (the scene lists " + std::to_string(targetcoins.size()) +
                     "), so coins cannot complete it; add its target to targetcoins");
        return;
    }
    if (coinsearned >= targetcoins[static_cast<std::size_t>(selectedlevel - 1)]) {
        ProgressRules::AddCoins(coinsearned);
        Invoke(&levelmanager::waitsuccess, kSuccessDelay);
    }
}

int levelmanager::CoinTarget() const {
    // A result of 0 can mean a missing target or a listed target of 0; callers cannot tell them
    // apart.
    return InRange(targetcoins, selectedlevel - 1) ? targetcoins[static_cast<std::size_t>(selectedlevel - 1)] : 0;
}

void levelmanager::failcall() { Invoke(&levelmanager::waitfail, 0.0f); }

void levelmanager::waitfail() {
    if (auto* game = GetComponent<Qorvan_GameManager>()) game->Failed();
}

void levelmanager::waitsuccess() {
    if (auto* game = GetComponent<Qorvan_GameManager>()) game->Success();
}

int levelmanager::ChosenHero() const {
    const int stored = Prefs::GetInt(ProgressKeys::kHero);
    Log::Info("hero=" + std::to_string(stored));
    if (InRange(players, stored)) return stored;
    // Hero selection writes 5 as it opens and only replaces it with an owned hero,
    // so a game closed on that screen can leave an index that names no hero.
    Log::Warning("levelmanager '" + name() + "': stored \"Hero\" " + std::to_string(stored) +
                 " names no hero of this scene (0.." + std::to_string(static_cast<int>(players.size()) - 1) +
                 "); playing with hero 0. Choose a hero in hero selection to replace it.");
    // With 4 heroes, a stored 5 plays as hero 0. The stored value itself is left unchanged, so the
    // warning returns at each start until another hero is saved.
    return 0;
}

void levelmanager::ShowFlyingModel(int hero) {
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    if (!game) game = GetComponent<Qorvan_GameManager>();
    GameObject* flyer = game ? game->Fly_Hero.Get() : nullptr;
    if (!flyer) return;
    // The flyer's children must be in the same order as players, since one index serves both. The
    // index is never negative here because ChosenHero checked it, so only the upper end needs a
    // test.
    if (hero < flyer->childCount()) {
        flyer->GetChild(hero)->SetActive(true);
    } else {
        Log::Warning("levelmanager '" + name() + "': the flying hero has no model for hero " + std::to_string(hero));
    }
    Animator* animator = flyer->GetComponent<Animator>();
    // Independent of the model test above: a hero without a child model still gets its avatar when
    // one is listed.
    if (animator && InRange(Fly_players_Avatar, hero)) {
        animator->SetAvatar(Fly_players_Avatar[static_cast<std::size_t>(hero)]);
    }
}

void levelmanager::DressHeroZero() {
    selectedgun = Prefs::GetInt(ProgressKeys::kGun);
    const int head = Prefs::GetInt(ProgressKeys::kHeads);
    const int band = Prefs::GetInt(ProgressKeys::kBands);
    // One skin index serves both texture lists, but each is checked alone. With five body textures
    // and four capes, skin 4 dresses the body, leaves the cape as it is and logs the warning.
    const bool bodyKnown = InRange(herotextures, selectedgun);
    const bool capeKnown = InRange(capetextures, selectedgun);
    if (!bodyKnown || !capeKnown) {
        Log::Warning("levelmanager '" + name() + "': stored \"Gun\" " + std::to_string(selectedgun) +
                     " names no skin of hero 0; the hero keeps the skin it has. Choose a skin in the gear screen.");
    }
    if (bodyKnown) Dress(playerbody, herotextures[static_cast<std::size_t>(selectedgun)], kBodySlots);
    if (capeKnown) Dress(cape, capetextures[static_cast<std::size_t>(selectedgun)], kCapeSlots);
    if (InRange(heromasks, head)) {
        if (GameObject* mask = heromasks[static_cast<std::size_t>(head)].Get()) mask->SetActive(true);
    } else {
        Log::Warning("levelmanager '" + name() + "': stored \"heads\" " + std::to_string(head) +
                     " names no mask of hero 0; no mask was put on");
    }
    if (InRange(herobands, band)) {
        if (GameObject* b = herobands[static_cast<std::size_t>(band)].Get()) b->SetActive(true);
    } else {
        Log::Warning("levelmanager '" + name() + "': stored \"bands\" " + std::to_string(band) +
                     " names no band of hero 0; no band was put on");
    }
    // The flying model has its own renderers, so the same checked index is applied again to keep
    // the suit identical on the ground and in the air.
    if (bodyKnown) Dress(playerbody_Flying, herotextures[static_cast<std::size_t>(selectedgun)], kBodySlots);
    if (capeKnown) Dress(cape_Flying, capetextures[static_cast<std::size_t>(selectedgun)], kCapeSlots);
}

}  // namespace qv
