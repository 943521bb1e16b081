#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameplayPeers.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

namespace qv {

class AudioSource;

/// The typed mission briefing, on the gameplay hub beside the gameplay controller
/// and level set-up. It reads the chosen level ("selectedlevel") when it starts;
/// missionbottomread() then types that level's briefing into `missionbottom` one
/// character at a time, with the level's voice-over on the hub's sound source
/// (started again at the next character whenever it has ended before the text, and
/// only while the gameplay controller's sound is on).
class missions : public IMissionBriefing {
public:
    /// Seconds before the first character, and per character.
    static constexpr float kTypeDelay = 0.5f;
    static constexpr float kTypeStep = 0.08f;

    /// The level being played (1-based) and its 0-based index.
    int level = 1;
    int n = 0;
    /// Where the briefing types out.
    Ref<Text> missionbottom;
    /// Briefing text per level, index = level - 1.
    std::vector<std::string> bottomstatements;
    /// Voice-over per level, index = level - 1.
    std::vector<std::shared_ptr<AudioClip>> bottomstatementsaudio;
    /// The panel the briefing shows on, hidden `closeDelay` seconds after the last
    /// character (none: it stays up).
    Ref<GameObject> briefingPanel;
    float closeDelay = 5.0f;

    void Awake() override;
    void Start() override;

    /// Starts typing the briefing (again from its first character if it is typing).
    void missionbottomread() override;
    /// The skip button of the start-up: the briefing starts typing now.
    void skipstartstatement();
    /// Stops the typing where it is (the briefing was closed).
    void StopBriefing();
    /// The typewriter itself.
    Routine BriefingRoutine();

private:
    bool SoundOn() const;

    AudioSource* m_audio = nullptr;
    RoutineHandle m_routine;
};

}  // namespace qv
