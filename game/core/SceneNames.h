#pragma once
#include <string_view>

/// Names of the scenes the game opens by name. Each is registered with the engine
/// (RegisterGameScenes) once its content exists; opening one that is not yet
/// registered logs an error and leaves the open scene as it is.
namespace qv::SceneNames {

/// The first scene of every launch: the advert consent panel on the very first one,
/// then the splash, which opens the main menu. It holds the advert manager.
inline constexpr std::string_view kSplash = "Qorvan_Splash";
/// Main menu.
inline constexpr std::string_view kMainMenu = "Qorvan_MainMenu";
/// The city and its missions; every entry starts it afresh.
inline constexpr std::string_view kGamePlay = "GamePlayScene";
/// Hero selection, opened from the main menu's play button.
inline constexpr std::string_view kVoskSelection = "VoskSelection";
inline constexpr std::string_view kCarSelection = "Car_Selection";
/// Opened by the car selection's back button.
inline constexpr std::string_view kHeroSelection = "HeroSelection";
inline constexpr std::string_view kLevelSelection = "Level_Selection";
/// River of the wrestling intro, added on top of the gameplay scene.
inline constexpr std::string_view kRiverDemo = "RiverDemo";

}  // namespace qv::SceneNames
