#pragma once
#include <memory>
#include <vector>

#include "platform/animation/Avatar.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace qv {

/// Level set-up and result counting on the gameplay hub. On start it puts the
/// stored hero into the world: only `players`["Hero"] stays active, it becomes the
/// gameplay controller's ground hero and the follow camera's target, the flying
/// hero shows the matching model and avatar, and hero 0 is dressed with the stored
/// skin, mask and band. During play it counts destroyed targets and collected coins
/// towards a success and turns the hero's death into a failure on the next update.
class levelmanager : public Component {
public:
    /// Seconds from a completed count to the success panel.
    static constexpr float kSuccessDelay = 2.0f;

    /// The live instance, set when the component wakes.
    static inline Ref<levelmanager> instance;

    /// 1-based level whose coin target applies.
    int selectedlevel = 1;
    /// Skin applied to hero 0 (copied from "Gun").
    int selectedgun = 0;
    /// Targets still to destroy.
    int remaintargets = 0;
    /// Coins counted in this level.
    int coinsearned = 0;
    /// Coin target per level, indexed by selectedlevel - 1.
    std::vector<int> targetcoins;
    /// Body and cape of hero 0 in the ground and the flying model.
    Ref<Renderer> playerbody;
    Ref<Renderer> playerbody_Flying;
    Ref<Renderer> cape;
    Ref<Renderer> cape_Flying;
    /// Body and cape textures of hero 0, indexed by skin.
    std::vector<std::shared_ptr<Texture>> herotextures;
    std::vector<std::shared_ptr<Texture>> capetextures;
    /// Mask and band objects of hero 0, indexed by "heads" and "bands".
    std::vector<Ref<GameObject>> heromasks;
    std::vector<Ref<GameObject>> herobands;
    /// Environment root, activated when the component wakes.
    Ref<GameObject> env;
    /// Overlay shown once the start-up is completed.
    Ref<GameObject> othercanvas;
    /// The ground heroes, indexed by "Hero".
    std::vector<Ref<GameObject>> players;
    /// The ground hero in use.
    Ref<GameObject> selectedPlayer;
    /// Animation avatar of the flying model per hero.
    std::vector<std::shared_ptr<const Avatar>> Fly_players_Avatar;

    GameObject* SelectedPlayer() const { return selectedPlayer.Get(); }

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    /// Shows the overlay and starts the typed mission briefing.
    void delaystartup();
    /// One target destroyed; the last one schedules a success.
    void countfunt();
    /// Coins collected; reaching the level's target pays them and schedules a success.
    void coinscount(int coinsreceived);
    /// The coin target of the selected level, or 0 when it has none.
    int CoinTarget() const;
    /// The hero died: the level fails on the next update.
    void failcall();
    void waitfail();
    void waitsuccess();

private:
    /// The stored "Hero", or 0 (logged) when it names no hero of this scene.
    int ChosenHero() const;
    void ShowFlyingModel(int hero);
    void DressHeroZero();
};

}  // namespace qv
