/*
 * Prepares the mission menu when it is shown: stored progress is brought into range, modes and
 * level buttons are opened from it, and the highest open level is chosen. Choices go through
 * selected_level, which stores the level, moves the pulse and leaves n as the zero-based index
 * that missionheadread uses. That routine types the heading letter by letter and must be started
 * after selected_level, because the latter stops all running coroutines.
 */
#include "game/menus/levelselection.h"

#include <string>

#include "game/core/ProgressKeys.h"
#include "game/core/RefHelpers.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/PulseScale.h"
#include "platform/ui/Selectable.h"

namespace qv {
namespace {

void SetInteractable(GameObject* object, bool on) {
    if (!object) return;
    if (auto* selectable = object->GetComponent<Selectable>()) selectable->interactable = on;
}

void SetPulse(GameObject* button, bool on) {
    if (!button) return;
    if (auto* pulse = button->GetComponent<PulseScale>()) pulse->SetEnabled(on);
}

std::string MissionLabel(int level) { return "MISSION " + std::to_string(level); }

}  // namespace

void levelselection::Awake() { m_audio = GetComponent<AudioSource>(); }

void levelselection::OnEnable() {
    SetActive(daynightselection, true);
    Time::SetTimeScale(1.0f);

    const int buttons = static_cast<int>(levels.size());
    int unlocked = Prefs::GetInt(ProgressKeys::kUnlockedLevels);
    // Zero becomes 1 silently, a negative value with a warning; both are written back, so later
    // reads get at least 1.
    if (unlocked <= 0) {
        if (unlocked < 0) {
            Log::Warning("levelselection '" + name() + "': stored \"unlockedlevels\" " + std::to_string(unlocked) +
                         " is below 1; level 1 is open again");
        }
        unlocked = 1;
        Prefs::SetInt(ProgressKeys::kUnlockedLevels, unlocked);
    }
    // With no buttons listed, the stored progress is left alone instead of being cut to 0; with 10
    // buttons, a stored 12 becomes 10.
    if (buttons > 0 && unlocked > buttons) {
        Log::Warning("levelselection '" + name() + "': stored \"unlockedlevels\" " + std::to_string(unlocked) +
                     " is more than the " + std::to_string(buttons) + " levels there are; all of them are open");
        unlocked = buttons;
        Prefs::SetInt(ProgressKeys::kUnlockedLevels, unlocked);
    }

    // Mode 0 has no threshold, so mode 1 pairs with kModeUnlocks[0]. Modes are only opened here;
    // one below its threshold keeps the state it had.
    for (std::size_t mode = 1; mode < modes.size() && mode <= std::size(kModeUnlocks); ++mode) {
        if (unlocked < kModeUnlocks[mode - 1]) continue;
        SetInteractable(modes[mode].Get(), true);
        if (mode < modelocks.size()) SetActive(modelocks[mode], false);
    }

    // Read only to warn about a bad value; selected_level below overwrites it with the highest
    // open level.
    const int stored = Prefs::GetInt(ProgressKeys::kSelectedLevel);
    if (stored < 0 || (buttons > 0 && stored > buttons)) {
        Log::Warning("levelselection '" + name() + "': stored \"selectedlevel\" " + std::to_string(stored) +
                     " names no level; level " + std::to_string(unlocked) + " is chosen instead");
    }
    selectedlevel = unlocked;
    if (Text* label = missiontext.Get()) label->SetText(MissionLabel(selectedlevel));
    n = selectedlevel - 1;
    selected_level(unlocked);
    afterseason();
    if (typeHeadingOnShow && gameObject()->activeInHierarchy()) StartCoroutine(missionheadread());
}

void levelselection::OnDisable() {
    SetActive(daynightselection, false);
    SetActive(seasonselection, false);
    SetActive(lvlselection, false);
}

void levelselection::selected_level(int lvl) {
    // A heading still being typed would go on adding letters to the label cleared next.
    StopAllCoroutines();
    if (Text* head = missionhead.Get()) head->SetText("");
    PlayOnce(buttonSound);

    const int buttons = static_cast<int>(levels.size());
    if (buttons > 0 && (lvl < 1 || lvl > buttons)) {
        // Buttons pass their own number; anything else is a wiring fault, never a level to store.
        Log::Warning("levelselection '" + name() + "': there is no level " + std::to_string(lvl) + " (1.." +
                     std::to_string(buttons) + "); level " + std::to_string(lvl < 1 ? 1 : buttons) +
                     " is chosen instead");
        lvl = lvl < 1 ? 1 : buttons;
    }
    selectedlevel = lvl;
    if (Text* label = missiontext.Get()) label->SetText(MissionLabel(lvl));
    Prefs::SetInt(ProgressKeys::kSelectedLevel, lvl);

    // Resting all buttons first leaves a single pulse, whichever level was chosen before.
    RestAllButtons();
    PulseChosen();
    n = selectedlevel - 1;
}

void levelselection::afterseason() {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        GameObject* button = levels[i].Get();
        if (!button) continue;
        // Counts from selectedlevel, which is why OnEnable and modeselected select the highest
        // unlocked level first: with 3 selected, indexes 0 to 2 open and the rest are locked.
        const bool open = static_cast<int>(i) < selectedlevel;
        SetInteractable(button, open);
        if (button->childCount() > 1) button->GetChild(1)->SetActive(!open);
    }
    RestAllButtons();
    PulseChosen();
}

void levelselection::modeselected() {
    SetActive(seasonselection, false);
    selected_level(Prefs::GetInt(ProgressKeys::kUnlockedLevels));
    afterseason();
}

void levelselection::ChooseAndTell(int lvl) {
    selected_level(lvl);
    if (gameObject()->activeInHierarchy()) StartCoroutine(missionheadread());
}

Routine levelselection::missionheadread() {
    if (Text* head = missionhead.Get()) head->SetText("");
    co_await WaitForSeconds{kTypeDelay};
    // The index is read after the delay. Level 3 gives n = 2 and types headstatements[2]; a level
    // beyond the list leaves the heading empty.
    if (n < 0 || static_cast<std::size_t>(n) >= headstatements.size()) {
        Log::Warning("levelselection '" + name() + "': level " + std::to_string(n + 1) + " has no heading");
        co_return;
    }
    // A copy, so the text stays whole while the routine is suspended between letters.
    const std::string line = headstatements[static_cast<std::size_t>(n)];
    for (char c : line) {
        co_await WaitForSeconds{kTypeStep};
        PlayOnce(typingsound);
        // Fetched anew for each letter, as the label may be gone after a wait.
        if (Text* head = missionhead.Get()) head->SetText(head->text() + c);
    }
}

void levelselection::PlayOnce(const std::shared_ptr<AudioClip>& clip) {
    if (m_audio && clip) m_audio->PlayOneShot(clip);
}

void levelselection::RestAllButtons() {
    for (const Ref<GameObject>& level : levels) {
        GameObject* button = level.Get();
        if (!button) continue;
        // Stopped before the scale is reset, so the pulse does not resize the button again.
        SetPulse(button, false);
        button->transform()->SetLocalScale(Vector3(kRestScale, kRestScale, kRestScale));
    }
}

void levelselection::PulseChosen() {
    const int index = selectedlevel - 1;
    if (index >= 0 && static_cast<std::size_t>(index) < levels.size())
        SetPulse(levels[static_cast<std::size_t>(index)].Get(), true);
}

}  // namespace qv
