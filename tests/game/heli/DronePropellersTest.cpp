/*
 * Steps a parked helicopter frame by frame and checks that its rotors and their looping sound
 * follow one spin value between 0 and 1. The tests switch the propellers component on or off, let
 * time pass, then measure the rotor's real turn from its transform. HeliFixture has already run
 * one second with the rotors off, so these tests begin at rest. The rotor clip is checked apart
 * from any helicopter, by adding up its samples.
 */
#include <cmath>

#include "game/heli/DronePropellers.h"
#include "platform/services/Log.h"
#include "tests/game/heli/HeliFixture.h"

namespace qv::test {
namespace {

class DronePropellerSpin : public HeliFixture {
protected:
    /// Degrees the main rotor turns over one frame.
    float MainRotorStep() const {
        // Measuring runs a frame, so each call also moves the game on. The angle between two
        // rotations cannot exceed 180 degrees, so the result is the true step while the rotor
        // makes less than half a turn per frame.
        const Transform* rotor = heli->transform()->Find("Model/MainRotor");
        const Quaternion before = rotor->localRotation();
        Frames(1);
        return Quaternion::Angle(before, rotor->localRotation());
    }
    AudioSource* Sound() const { return heli->GetComponent<AudioSource>(); }
};

TEST_F(DronePropellerSpin, ParkedRotorsStandStillAndAreSilent) {
    EXPECT_FLOAT_EQ(MainRotorStep(), 0.0f);
    EXPECT_FALSE(Sound()->isPlaying());
    EXPECT_FLOAT_EQ(propellers->spin(), 0.0f);
}

TEST_F(DronePropellerSpin, EnabledTheyRunUpToSpeedWithTheirSound) {
    propellers->SetEnabled(true);
    Frames(3);
    const float early = MainRotorStep();
    EXPECT_GT(early, 0.0f);
    EXPECT_TRUE(Sound()->isPlaying());
    // Four frames have already passed since enabling, so a whole spin-up more goes beyond the end
    // of the ramp and spin must hold at 1.
    Seconds(propellers->spinUpSeconds);
    EXPECT_FLOAT_EQ(propellers->spin(), 1.0f);
    const float full = MainRotorStep();
    EXPECT_NEAR(full, propellers->mainRotorSpeed * static_cast<float>(kFrame), 0.5f);
    // The early step was taken on the fourth frame; the factor of five shows a gradual ramp, not a
    // jump to full speed.
    EXPECT_GT(full, early * 5.0f);
    const Transform* tail = heli->transform()->Find("Model/TailRotor");
    const Quaternion before = tail->localRotation();
    Frames(1);
    EXPECT_GT(Quaternion::Angle(before, tail->localRotation()), 1.0f);
}

TEST_F(DronePropellerSpin, DisabledTheyWindDownAndStop) {
    propellers->SetEnabled(true);
    Seconds(propellers->spinUpSeconds + 0.5);
    const float full = MainRotorStep();
    propellers->SetEnabled(false);
    Seconds(propellers->spinDownSeconds * 0.5);
    const float slowing = MainRotorStep();
    EXPECT_GT(slowing, 0.0f);
    EXPECT_LT(slowing, full);
    // With the half waited above, this makes one and a half wind-downs, enough to reach zero.
    Seconds(propellers->spinDownSeconds);
    EXPECT_FLOAT_EQ(propellers->spin(), 0.0f);
    EXPECT_FLOAT_EQ(MainRotorStep(), 0.0f);
    EXPECT_FALSE(Sound()->isPlaying());

    // Boarding again during a wind-down spins them back up from where they were.
    propellers->SetEnabled(true);
    Seconds(propellers->spinUpSeconds + 0.5);
    propellers->SetEnabled(false);
    Seconds(0.5);
    propellers->SetEnabled(true);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(propellers->spin(), 1.0f);
}

TEST_F(DronePropellerSpin, TheirSoundHoldsWhileTheGameIsPaused) {
    propellers->SetEnabled(true);
    Seconds(1.0);
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_TRUE(Sound()->isPaused());
    EXPECT_FLOAT_EQ(MainRotorStep(), 0.0f);
    Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_FALSE(Sound()->isPaused());
    EXPECT_TRUE(Sound()->isPlaying());
}

TEST_F(DronePropellerSpin, AHiddenHelicopterStopsAtOnce) {
    propellers->SetEnabled(true);
    Seconds(1.0);
    heli->SetActive(false);
    // No frame runs after hiding, so the reset has to happen inside SetActive itself.
    EXPECT_FLOAT_EQ(propellers->spin(), 0.0f);
    for (const Log::Line& line : Log::Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(DronePropellerSpin, DestroyingASpinningHelicopterIsQuiet) {
    propellers->SetEnabled(true);
    Seconds(1.0);
    // Counted after the run-up, so a difference can come just from the destruction and the two
    // frames after it.
    const auto errors = Engine::Get().errorCount();
    Destroy(heli);
    Frames(2);
    EXPECT_EQ(Engine::Get().errorCount(), errors);
    for (const Log::Line& line : Log::Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST(DronePropellerClip, TheRotorLoopBeatsAndStaysInRange) {
    const auto clip = DronePropellers::RotorClip();
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 1.0f, 1e-3f);
    // Loud at the start of each blade pass, quiet at its end: that is the beat.
    const auto& samples = clip->floatData();
    // The loop holds 14 beats. At 44100 samples, for example, a beat is 3150 samples and the fifth
    // summed at each end is 630.
    const int beat = clip->samples() / 14;
    float head = 0.0f;
    float tail = 0.0f;
    for (int b = 0; b < 14; ++b) {
        for (int i = 0; i < beat / 5; ++i) {
            head += std::fabs(samples[static_cast<std::size_t>(b * beat + i)]);
            // Counts back from the beat's last sample. Both sums cover equally many samples, so
            // they compare without averaging.
            tail += std::fabs(samples[static_cast<std::size_t>(b * beat + beat - 1 - i)]);
        }
    }
    EXPECT_GT(head, tail * 2.0f);
    for (float s : samples) ASSERT_LE(std::fabs(s), 1.0f);
}

}  // namespace
}  // namespace qv::test
