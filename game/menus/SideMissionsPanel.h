#pragma once

namespace qv {

class AudioSource;
class Canvas;
class GameObject;

/// The main menu's side-missions panel ("Side_Missions_Panel", a modal panel, hidden):
/// the bank robbery, gangster chase and police chase cards side by side, each under
/// its lock ("<Card>_Lock", which asks for a video), and BACK. The panel's shade
/// carries Qorvan_Side_Missions_Menu.
class SideMissionsPanel {
public:
    /// Builds the panel on `canvas`; `click` plays the menu's click on every button.
    /// Returns the shade to show.
    static GameObject* Build(Canvas* canvas, AudioSource* click);
};

}  // namespace qv
