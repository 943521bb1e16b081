/*
 * Tests the mission briefing, which types a level's text character by character, speaks while it
 * types and can close its panel afterwards. The saved level picks both the text and the voice clip
 * when the hub starts, and missionbottomread then runs the timed part. The checks advance the
 * clock in small fixed steps and compare the text or the voices at known moments. Typing waits 0.5
 * s and then places character k at 0.5 + 0.08 k, counting from 1.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/missions/MissionBriefing.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiFactory.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;
// A step of 5 ms divides the 80 ms between characters evenly, so checks can fall safely between
// two of them.
constexpr double kDt = 1.0 / 200.0;

// The gameplay hub as far as the briefing sees it: its sound source, the gameplay
// controller (whose sound switch it obeys) and the briefing with three levels.
class MissionBriefing : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Log::SetEcho(false);
        Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
        Prefs::SetInt(Keys::kFirstPlayM1, 1);
    }
    // The time scale is global, so it is returned to normal speed for whichever test runs next.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    // The level is stored before the hub exists, and the texts and clips are filled in before the
    // first frame, because the briefing settles its level during start-up. The third level has a
    // null clip on purpose, as the case without a voice.
    void Open(int storedLevel) {
        Prefs::SetInt(Keys::kSelectedLevel, storedLevel);
        Canvas* canvas = UiFactory::Canvas("Overlay");
        panel = canvas->gameObject();
        GameObject* hub = GameObject::Create("GameManager");
        audio = hub->AddComponent<AudioSource>();
        game = hub->AddComponent<Qorvan_GameManager>();
        briefing = hub->AddComponent<missions>();
        briefing->missionbottom = UiFactory::Text(canvas, "Text", UiPlace::Fill(), "old");
        briefing->bottomstatements = {"One", "Level two!", "Third"};
        voice = ClipSynth::Tone("voice", 300.0f, 0.3f);
        briefing->bottomstatementsaudio = {ClipSynth::Tone("v1", 200.0f, 0.3f), voice, nullptr};
        Frames(1);
    }
    std::string Shown() const { return briefing->missionbottom->text(); }
    /// Distinct starts of `clip` so far, after playing on for `seconds`.
    std::size_t VoiceStarts(const std::shared_ptr<AudioClip>& clip, double seconds) {
        const double end = Time::realtimeSinceStartup() + seconds;
        while (Time::realtimeSinceStartup() < end) {
            Frames(1, kDt);
            // Voices are sampled after each frame, and a clip that is started again appears under
            // a new id.
            for (const ActiveVoice& v : AudioSystem::Get().ActiveVoices()) {
                if (v.clip == clip) ids.insert(v.id);
            }
        }
        return ids.size();
    }
    // Kept across calls, so VoiceStarts returns a running total and a later call that hears
    // nothing new returns the same number.
    std::set<std::uint64_t> ids;

    GameObject* panel = nullptr;
    AudioSource* audio = nullptr;
    Qorvan_GameManager* game = nullptr;
    missions* briefing = nullptr;
    std::shared_ptr<AudioClip> voice;
};

TEST_F(MissionBriefing, TheStoredLevelPicksTheBriefingAndABadOneFallsBackWithAWarning) {
    struct Case {
        int stored;
        int level;
        bool warned;
    };
    // A stored 0 means that nothing was chosen yet and gives level 1 silently. A negative number
    // also gives level 1, and 9 gives level 3, the last one with a text, both with a warning.
    const Case cases[] = {{2, 2, false}, {3, 3, false}, {0, 1, false}, {-4, 1, true}, {9, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        Engine::Reset();
        Log::ClearKept();
        Prefs::UseMemory();
        Open(c.stored);
        EXPECT_EQ(briefing->level, c.level);
        EXPECT_EQ(briefing->n, c.level - 1);
        EXPECT_EQ(Log::Contains("\"selectedlevel\""), c.warned);
        briefing->missionbottomread();
        // The wait of 1.56 s covers twelve characters, and the longest text here has ten.
        Seconds(0.5 + 0.08 * 12 + 0.1, kDt);
        EXPECT_EQ(Shown(), briefing->bottomstatements[static_cast<std::size_t>(c.level - 1)]);
    }
}

TEST_F(MissionBriefing, TypesACharacterEveryEightyMillisecondsAfterHalfASecond) {
    Open(1);
    briefing->missionbottomread();
    EXPECT_EQ(Shown(), "") << "cleared at once";
    Seconds(0.57, kDt);
    EXPECT_EQ(Shown(), "");
    Seconds(0.03, kDt);  // 0.60
    EXPECT_EQ(Shown(), "O");
    Seconds(0.08, kDt);  // 0.68
    EXPECT_EQ(Shown(), "On");
    Seconds(0.08, kDt);  // 0.76
    EXPECT_EQ(Shown(), "One");
    Seconds(1.0, kDt);
    EXPECT_EQ(Shown(), "One");
}

TEST_F(MissionBriefing, StartingAgainWhileTypingStartsOverInsteadOfMixingTwoTexts) {
    Open(2);
    briefing->missionbottomread();
    // At 0.8 s the characters due at 0.58, 0.66 and 0.74 are out and the fourth, due at 0.82, is
    // not.
    Seconds(0.8, kDt);
    EXPECT_EQ(Shown(), "Lev");
    briefing->skipstartstatement();
    EXPECT_EQ(Shown(), "");
    // Ten characters from a new start need 1.3 s. If the first run were still going, its letters
    // would be mixed into the text.
    Seconds(0.5 + 0.08 * 10 + 0.1, kDt);
    EXPECT_EQ(Shown(), "Level two!");
}

// The ten characters give three starts of the 0.3 s clip. It starts at 0.58 and ends at 0.88,
// starts again with the character at 0.90 and ends at 1.20, and starts last at 1.22. The final
// character at 1.30 falls inside that third play and starts nothing.
TEST_F(MissionBriefing, TheVoiceIsNotRestartedWhilePlayingAndStartsAgainAfterItEnds) {
    Open(2);
    briefing->missionbottomread();
    EXPECT_EQ(VoiceStarts(voice, 0.55), 0u) << "no voice before the first character";
    // Characters at 0.58 .. 1.30 s: the 0.3 s clip starts at the first, plays through
    // the next three, and starts again at the first character after it ended.
    EXPECT_EQ(VoiceStarts(voice, 0.9), 3u);
    EXPECT_EQ(Shown(), "Level two!");
    EXPECT_EQ(VoiceStarts(voice, 1.0), 3u) << "no voice once the text is out";
}

TEST_F(MissionBriefing, NoVoiceWithTheSoundOffOrForALevelWithoutOne) {
    Open(2);
    // The switch is read from the game controller and silences only the voice, so the text still
    // comes out in full.
    game->soundchk = false;
    briefing->missionbottomread();
    EXPECT_EQ(VoiceStarts(voice, 1.5), 0u);
    EXPECT_EQ(Shown(), "Level two!");

    Engine::Reset();
    Prefs::UseMemory();
    Open(3);
    briefing->missionbottomread();
    Seconds(1.5, kDt);
    EXPECT_EQ(Shown(), "Third") << "typing goes on without a clip";
    EXPECT_TRUE(AudioSystem::Get().ActiveVoices().empty());
}

TEST_F(MissionBriefing, ThePanelClosesAWhileAfterTheLastCharacterAndStoppingFreezesTheText) {
    Open(1);
    briefing->briefingPanel = panel;
    briefing->closeDelay = 2.0f;
    briefing->missionbottomread();
    Seconds(0.5 + 0.08 * 3 + 1.9, kDt);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.2, kDt);
    EXPECT_FALSE(panel->activeSelf());

    panel->SetActive(true);
    briefing->missionbottomread();
    // At 0.62 s just the first letter is out, with the next due at 0.66. The four seconds after
    // the stop would cover the rest of the text and the close delay, so both must have been
    // cancelled.
    Seconds(0.62, kDt);
    briefing->StopBriefing();
    const std::string frozen = Shown();
    EXPECT_EQ(frozen, "O");
    Seconds(4.0, kDt);
    EXPECT_EQ(Shown(), frozen);
    EXPECT_TRUE(panel->activeSelf()) << "a stopped briefing leaves the panel to whoever stopped it";
}

}  // namespace
}  // namespace qv::test
