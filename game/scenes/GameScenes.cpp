#include "game/scenes/GameScenes.h"

#include "game/menus/CarSelectionScene.h"
#include "game/menus/HeroSelectionScene.h"
#include "game/menus/LevelSelectionScene.h"
#include "game/menus/MainMenuScene.h"
#include "game/scenes/ConsentSplashScene.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/RiverDemoScene.h"

namespace qv {

// One registration call per scene, in the order the player meets them.
void RegisterGameScenes() {
    ConsentSplashScene::Register();
    HeroSelectionScene::Register();
    MainMenuScene::Register();
    CarSelectionScene::Register();
    LevelSelectionScene::Register();
    GamePlayScene::Register();
    RiverDemoScene::Register();
}

}  // namespace qv
