#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Button.h"
#include "tests/game/powers/PowersFixture.h"

namespace qv::test {
namespace {

/// The counters alone on a canvas, their labels and video buttons bare objects.
class Charges : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        // The intro counts as done by default, because the roll video is not offered before that.
        // The intro test overwrites this value for each of its rounds.
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
        Log::SetEcho(false);
    }

    /// Builds the counters with the given stored values (absent keys stay absent).
    void Build() {
        GameObject* canvas = UiFactory::Canvas("HUD")->gameObject();
        GameObject* holder = GameObject::Create("Abilities_on_Video", canvas->transform());
        // The holder stays inactive until the labels and videos are wired below, so the counters
        // come to life with their references in place.
        holder->SetActive(false);
        counters = holder->AddComponent<Abilities_on_Video>();
        // Both arrays run in the order laser, kick, rock, roll, so one index fills the label and
        // the video of the same power.
        Text** labels[] = {&laserText, &kickText, &rockText, &rollText};
        GameObject** videos[] = {&laserVideo, &kickVideo, &rockVideo, &rollVideo};
        for (int i = 0; i < 4; ++i) {
            *labels[i] = UiFactory::Text(canvas, "Label", UiPlace::Fill(), "");
            *videos[i] = GameObject::Create("Video");
            (*videos[i])->SetActive(false);
        }
        counters->Counter_Txt = laserText;
        counters->Kick_Counter_Text = kickText;
        counters->Rock_Counter_Text = rockText;
        counters->Roll_Counter_Text = rollText;
        counters->VideoLaser = laserVideo;
        counters->VideoKick = kickVideo;
        counters->VideoROck = rockVideo;
        counters->VideoRoll = rollVideo;
        holder->SetActive(true);
        Frames(1);
    }

    Abilities_on_Video* counters = nullptr;
    Text* laserText = nullptr;
    Text* kickText = nullptr;
    Text* rockText = nullptr;
    Text* rollText = nullptr;
    GameObject* laserVideo = nullptr;
    GameObject* kickVideo = nullptr;
    GameObject* rockVideo = nullptr;
    GameObject* rollVideo = nullptr;
};

TEST_F(Charges, AFreshInstallStartsWithTwoOfEachAndStoresThem) {
    Build();
    EXPECT_EQ(Abilities_on_Video::_instance.Get(), counters);
    EXPECT_EQ(IAbilityCounters::instance.Get(), counters);
    for (std::string_view key :
         {ProgressKeys::kLaser, ProgressKeys::kSuperKick, ProgressKeys::kRocks, ProgressKeys::kRolls}) {
        // A value of 2 alone would not show where it came from; the key must exist, so the
        // starting charges were really written.
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
        EXPECT_EQ(Prefs::GetInt(key), 2) << key;
    }
    for (Text* label : {laserText, kickText, rockText, rollText}) EXPECT_EQ(label->text(), "2");
}

TEST_F(Charges, StoredChargesCarryOverAndUsedUpOrDamagedOnesStartAtTwo) {
    struct Case {
        int stored;
        int expected;
    };
    // Zero and -3 are not usable charges and become 2, while 1 and 7 are kept as they are.
    for (const Case& c : {Case{0, 2}, Case{-3, 2}, Case{1, 1}, Case{7, 7}}) {
        SCOPED_TRACE(c.stored);
        Engine::Reset();
        Prefs::SetInt(ProgressKeys::kLaser, c.stored);
        Prefs::SetInt(ProgressKeys::kRolls, c.stored);
        Build();
        EXPECT_EQ(counters->Laser_counter, c.expected);
        EXPECT_EQ(counters->Roll_Counter, c.expected);
        // The correction is written back too: a stored -3 reads 2 once the counters are built.
        EXPECT_EQ(Prefs::GetInt(ProgressKeys::kLaser), c.expected);
        EXPECT_EQ(laserText->text(), std::to_string(c.expected));
    }
}

TEST_F(Charges, SpendingTheLastChargeShowsTheVideoAndSpendingAtZeroKeepsZero) {
    Build();
    counters->LaserCounter();
    EXPECT_EQ(counters->Laser_counter, 1);
    // One charge is left (2 - 1), so the video stays hidden; it is offered at zero, not at the
    // first spend.
    EXPECT_FALSE(laserVideo->activeSelf());
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kLaser), 1);
    counters->LaserCounter();
    EXPECT_EQ(counters->Laser_counter, 0);
    EXPECT_TRUE(laserVideo->activeSelf());
    EXPECT_EQ(laserText->text(), "0");
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kLaser), 0);
    // A third spend on an empty counter must neither go to -1 nor hide the video again.
    counters->LaserCounter();
    EXPECT_EQ(counters->Laser_counter, 0);
    EXPECT_TRUE(laserVideo->activeSelf());
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kLaser), 0);
}

TEST_F(Charges, HeldKickAndRockCountOnceEveryTwoSeconds) {
    struct Case {
        const char* power;
        std::string_view key;
        std::function<void(Abilities_on_Video*)> spend;
        std::function<int(Abilities_on_Video*)> count;
    };
    const std::vector<Case> cases = {
        {"kick", ProgressKeys::kSuperKick, [](Abilities_on_Video* a) { a->KickCounter(); },
         [](Abilities_on_Video* a) { return a->Kick_Counter; }},
        {"rock", ProgressKeys::kRocks, [](Abilities_on_Video* a) { a->RockCounter(); },
         [](Abilities_on_Video* a) { return a->Rock_Counter; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        Engine::Reset();
        // Ten charges leave room for three counted spends. With the usual two, the counter would
        // stop at zero and a missing or extra count could go unseen.
        Prefs::SetInt(c.key, 10);
        Build();
        // Every frame of 5 s held: at 0 s, 2 s and 4 s.
        const double end = Time::time() + 5.0;
        while (Time::time() < end) {
            c.spend(counters);
            Frames(1);
        }
        // The counter is asked on each frame but takes three charges: 10 - 3 = 7.
        EXPECT_EQ(c.count(counters), 7);
        EXPECT_EQ(Prefs::GetInt(c.key), 7);
    }
}

TEST_F(Charges, TheRollVideoIsOfferedOnlyAfterTheIntro) {
    for (int introDone : {0, 1}) {
        SCOPED_TRACE(introDone);
        Engine::Reset();
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, introDone);
        // With a single charge, one spend reaches zero, the point where the video would be
        // offered.
        Prefs::SetInt(ProgressKeys::kRolls, 1);
        Build();
        counters->RollCounter();
        EXPECT_EQ(counters->Roll_Counter, 0);
        EXPECT_EQ(rollVideo->activeSelf(), introDone == 1);
        EXPECT_EQ(Prefs::GetInt(ProgressKeys::kRolls), 0);
        EXPECT_EQ(rollText->text(), "0");
    }
}

TEST_F(Charges, ARefillSetsExactlyTwoAndHidesTheVideo) {
    Prefs::SetInt(ProgressKeys::kRocks, 5);
    Prefs::SetInt(ProgressKeys::kLaser, 1);
    Build();
    // A refill sets the count instead of adding to it: the five stored rocks drop to 2, not rise
    // to 7.
    counters->AddRock();
    EXPECT_EQ(counters->Rock_Counter, 2);
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kRocks), 2);
    counters->LaserCounter();
    // The video must be up before the refill, or the later check that it is hidden would prove
    // nothing.
    ASSERT_TRUE(laserVideo->activeSelf());
    counters->AddLaser();
    EXPECT_EQ(counters->Laser_counter, 2);
    EXPECT_FALSE(laserVideo->activeSelf());
    EXPECT_EQ(laserText->text(), "2");
    // Kick and roll have no stored value here and start at two, so a refill that added would give
    // four.
    counters->AddKick();
    counters->AddRoll();
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kSuperKick), 2);
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kRolls), 2);
}

using HudCharges = PowersTest;

TEST_F(HudCharges, TheHudShowsStoredChargesAndItsVideoButtonsAskForTheirReward) {
    EXPECT_EQ(controls.laserCount->text(), "2");
    // Two spends use up the fresh charges, which brings up the laser video.
    for (int i = 0; i < 2; ++i) counters->LaserCounter();
    GameObject* video = counters->VideoLaser.Get();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->activeInHierarchy());
    EXPECT_EQ(video->transform()->parent()->gameObject(), buttons()->FireButton(0));

    // Without rewarded videos the press is only logged.
    video->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(counters->Laser_counter, 0);

    auto* videos = GameObject::Create("Videos")->AddComponent<VideosStandIn>();
    IRewardedVideo::ins = videos;
    video->GetComponent<Button>()->onClick.Invoke();
    counters->VideoROck->GetComponent<Button>()->onClick.Invoke();
    counters->VideoKick->GetComponent<Button>()->onClick.Invoke();
    counters->VideoRoll->GetComponent<Button>()->onClick.Invoke();
    // The rewards appear in the order of the presses. Note that the kick asks for "SuperKick", not
    // for a name beginning with "Add".
    EXPECT_EQ(videos->asked, (std::vector<std::string>{"AddLaser", "AddRock", "SuperKick", "AddRoll"}));
}

/// A gameplay scene entered with charges left from the last level.
class HudChargesLeft : public PowersTest {
protected:
    // The fixture calls this before it builds the HUD, so the counters start from these values
    // instead of the usual two.
    void BeforePowers() override {
        Prefs::SetInt(ProgressKeys::kLaser, 5);
        Prefs::SetInt(ProgressKeys::kRocks, 4);
    }
};

TEST_F(HudChargesLeft, LabelsShowTheStoredCharges) {
    EXPECT_EQ(controls.laserCount->text(), "5");
    EXPECT_EQ(controls.rockCount->text(), "4");
}

}  // namespace
}  // namespace qv::test
