/*
 * Turns the stored level into an index once, in Start, and types that level's text from a
 * coroutine. A new start first cancels the routine kept in m_routine, so a single typewriter
 * writes to the text box. The coroutine fetches the text box and the panel again after its waits,
 * so either may disappear while it runs.
 */
#include "game/missions/MissionBriefing.h"

#include <algorithm>
#include <string>

#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {

void missions::Awake() { m_audio = GetComponent<AudioSource>(); }

void missions::Start() {
    const int stored = Prefs::GetInt(ProgressKeys::kSelectedLevel);
    level = stored;
    const int count = static_cast<int>(bottomstatements.size());
    if (stored == 0) {
        // Never chosen yet (the city opened without level selection): the first level.
        level = 1;
    } else if (count > 0 && (stored < 1 || stored > count)) {
        // A hand-edited or damaged store; level selection only ever writes 1..count.
        level = std::clamp(stored, 1, count);
        Log::Warning("missions '" + name() + "': stored \"selectedlevel\" " + std::to_string(stored) +
                     " names no level (1.." + std::to_string(count) + "); briefing level " + std::to_string(level) +
                     ". Choose a level in level selection to replace it.");
    }
    // With no briefings loaded, count is 0 and the clamp is skipped: a stored 7 leaves n at 6, and
    // the bounds check in BriefingRoutine ends the typing with a warning.
    n = level - 1;
}

void missions::missionbottomread() {
    // One typewriter at a time: a second start would interleave its characters with the first.
    StopBriefing();
    // Tested after the stop, so a call on an inactive object still ends the old typing but starts
    // none.
    if (!gameObject()->activeInHierarchy()) return;
    m_routine = StartCoroutine(BriefingRoutine());
}

void missions::skipstartstatement() { missionbottomread(); }

void missions::StopBriefing() {
    if (m_routine) StopCoroutine(m_routine);
    m_routine = {};
}

Routine missions::BriefingRoutine() {
    if (Text* text = missionbottom.Get()) text->SetText("");
    co_await WaitForSeconds{kTypeDelay};
    if (n < 0 || static_cast<std::size_t>(n) >= bottomstatements.size()) {
        Log::Warning("missions '" + name() + "': level " + std::to_string(n + 1) + " has no briefing");
        co_return;
    }
    // A copy, so the loop's characters stay valid across the waits even if the list changes.
    const std::string statement = bottomstatements[static_cast<std::size_t>(n)];
    const std::size_t index = static_cast<std::size_t>(n);
    for (char c : statement) {
        co_await WaitForSeconds{kTypeStep};
        // The voice list may be shorter than the text list or hold null clips; such a level types
        // without a voice.
        if (SoundOn() && m_audio && !m_audio->isPlaying() && index < bottomstatementsaudio.size() &&
            bottomstatementsaudio[index]) {
            m_audio->PlayOneShot(bottomstatementsaudio[index]);
        }
        if (Text* text = missionbottom.Get()) text->SetText(text->text() + c);
    }
    if (!briefingPanel) co_return;
    co_await WaitForSeconds{closeDelay};
    if (GameObject* panel = briefingPanel.Get()) panel->SetActive(false);
}

bool missions::SoundOn() const {
    const Qorvan_GameManager* game = GetComponent<Qorvan_GameManager>();
    return game && game->soundchk;
}

}  // namespace qv
