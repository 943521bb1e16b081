#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

namespace qv {

class AudioSource;

/// The level-selection screen: a grid of numbered level buttons, of which the first
/// "unlockedlevels" can be played and the rest show their lock, and the mode buttons
/// that open after levels 10, 20 and 30. Choosing a level stores it as
/// "selectedlevel" (the level the city plays next) and sets the chosen button
/// breathing. Each time the screen is shown it clamps "unlockedlevels" to 1..the
/// number of level buttons and chooses the highest unlocked level.
///
/// Each level button carries a PulseScale (the breathing) and has its lock icon as
/// child 1. Sounds play through the AudioSource on the screen's own object.
class levelselection : public Component {
public:
    /// Scale of every level button that is not the chosen one.
    static constexpr float kRestScale = 0.95f;
    /// Seconds before the heading starts typing, and per character.
    static constexpr float kTypeDelay = 0.5f;
    static constexpr float kTypeStep = 0.08f;
    /// "unlockedlevels" from which mode 1, 2 and 3 open.
    static constexpr int kModeUnlocks[] = {11, 21, 31};

    /// The level buttons; index i is level i + 1.
    std::vector<Ref<GameObject>> levels;
    /// The highlighted level number (1-based).
    int selectedlevel = 1;
    /// Played when a level is chosen.
    std::shared_ptr<AudioClip> buttonSound;
    /// Played for each typed character of the heading.
    std::shared_ptr<AudioClip> typingsound;
    /// "MISSION " and the level number.
    Ref<Text> missiontext;
    /// Where the heading types out.
    Ref<Text> missionhead;
    /// Heading per level, index = level - 1.
    std::vector<std::string> headstatements;
    /// Sub-panels of the screen.
    Ref<GameObject> lvlselection;
    Ref<GameObject> daynightselection;
    Ref<GameObject> seasonselection;
    /// Mode buttons; entries 1, 2 and 3 open with progress (entry 0 is always open).
    std::vector<Ref<GameObject>> modes;
    /// Lock icons of the mode buttons, by the same index.
    std::vector<Ref<GameObject>> modelocks;
    /// Selected level - 1.
    int n = 0;
    /// The screen also types the chosen level's heading each time it is shown.
    bool typeHeadingOnShow = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// A level button: chooses level `lvl` (1-based).
    void selected_level(int lvl);
    /// A mode button: closes the mode list and chooses the highest unlocked level again.
    void modeselected();
    /// Opens the level buttons up to the chosen level and locks the ones after it.
    void afterseason();
    /// Types the chosen level's heading into `missionhead`.
    Routine missionheadread();
    /// What a level button does on this screen: chooses the level, then types its heading.
    void ChooseAndTell(int lvl);

private:
    void PlayOnce(const std::shared_ptr<AudioClip>& clip);
    void RestAllButtons();
    void PulseChosen();

    AudioSource* m_audio = nullptr;
};

}  // namespace qv
