/*
 * Runs camera shakes through the real engine loop and checks how they move a transform and give it
 * back. Shaker starts a preset on the registered CameraShaker components; each component then adds
 * an offset to its rest pose on every tick until the shake ends. The tests cover stacking, fading
 * with distance, restoring the pose, paused time, seeds and presets that are refused. Engine state
 * is global, so it is reset before and after each test, and all time passes through Frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/shake/CameraShaker.h"
#include "platform/shake/Shaker.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

class ShakeCameraShaker : public testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::ClearKept();
        // Strengths differ per axis, so mixed-up axes would change the result. At 60 frames a
        // second the 0.5 s duration is 30 frames, which the frame counts below build on.
        m_blast.positionStrength = {0.3f, 0.2f, 0.1f};
        m_blast.rotationStrength = {2.0f, 1.0f, 3.0f};
        m_blast.duration = 0.5f;
        m_blast.frequency = 15.0f;
        m_blast.shape = ShakeShape::Explosion;
    }
    void TearDown() override { Engine::Reset(); }

    // Places the object before the shaker is added, so the component starts out at its rest
    // position. The tests never delete these objects; resetting the engine ends their use.
    static CameraShaker* Camera(const char* name, Vector3 where = {}) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(where);
        return o->AddComponent<CameraShaker>();
    }
    static void Frames(int count) {
        // A fixed step instead of real time makes the shakes repeatable.
        for (int i = 0; i < count; ++i) Engine::Get().Tick(1.0 / 60.0);
    }
    // How far the shake has pushed the camera from the pose the test knows as its rest.
    static Vector3 Offset(const CameraShaker* s, Vector3 rest) { return s->transform()->localPosition() - rest; }
    static float TurnDegrees(const CameraShaker* s, Quaternion rest) {
        return Quaternion::Angle(s->transform()->localRotation(), rest);
    }

    ShakePreset m_blast;
};

TEST_F(ShakeCameraShaker, ShakeAllPlaysOnEveryEnabledShakerAsItsOwnShake) {
    CameraShaker* hero = Camera("HeroCamera");
    CameraShaker* heli = Camera("HeliCamera", {0, 30, 0});
    CameraShaker* off = Camera("CutsceneCamera");
    // A disabled shaker leaves the registry, so the return values below count two cameras and not
    // three.
    off->SetEnabled(false);
    EXPECT_EQ(Shaker::Registered(), (std::vector<CameraShaker*>{hero, heli}));

    EXPECT_EQ(Shaker::ShakeAll(m_blast), 2);
    // A second call adds a shake instead of restarting the first, hence two active shakes on each
    // camera.
    EXPECT_EQ(Shaker::ShakeAll(m_blast), 2);
    EXPECT_EQ(hero->activeShakeCount(), 2);
    EXPECT_EQ(heli->activeShakeCount(), 2);
    EXPECT_EQ(off->activeShakeCount(), 0);
    Frames(1);
    EXPECT_GT(Offset(hero, {}).Magnitude(), 1e-3f);
    EXPECT_GT(Offset(heli, {0, 30, 0}).Magnitude(), 1e-3f);
    EXPECT_EQ(off->transform()->position(), Vector3::Zero());
}

TEST_F(ShakeCameraShaker, ShakeFromAPointFadesWithDistance) {
    // Away from the origin, so a fade measured from the world origin instead of the blast would be
    // noticed.
    const Vector3 blast{100, 0, 0};
    CameraShaker* atBlast = Camera("AtBlast", blast);
    // With a fade distance of 10, strength is 1 - distance / 10: 1 at the blast, 0.5 at 5 units
    // and 0 at 10. The cameras lie along different axes, so the distance has to be measured in all
    // three.
    CameraShaker* halfWay = Camera("HalfWay", blast + Vector3{0, 0, 5});
    CameraShaker* atEdge = Camera("AtEdge", blast + Vector3{10, 0, 0});
    CameraShaker* far = Camera("Far", blast + Vector3{0, 20, 0});

    // Exactly at the edge the strength is already 0, so no shake starts there and only two cameras
    // count.
    EXPECT_EQ(Shaker::ShakeAllFromPoint(m_blast, blast, 10.0f), 2);
    EXPECT_EQ(atEdge->activeShakeCount(), 0);
    EXPECT_EQ(far->activeShakeCount(), 0);
    // Stops at 20 of the 30 frames, while both shakes are still running.
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        // Same seed, same noise: half the distance to the edge, half the jitter.
        const Vector3 full = Offset(atBlast, blast);
        const Vector3 half = Offset(halfWay, blast + Vector3{0, 0, 5});
        EXPECT_TRUE(Vector3::Approximately(half, full * 0.5f, 1e-5f)) << "frame " << frame;
        // Turns about several axes do not combine in exact proportion, so the angle gets a wider
        // tolerance than the position.
        EXPECT_NEAR(TurnDegrees(halfWay, {}), 0.5f * TurnDegrees(atBlast, {}), 2e-2f) << "frame " << frame;
    }
    // Half of nothing would also pass the loop, so this makes sure there was a turn to compare.
    EXPECT_GT(TurnDegrees(atBlast, {}), 0.0f);
    EXPECT_EQ(atEdge->transform()->position(), (blast + Vector3{10, 0, 0}));
    EXPECT_EQ(far->transform()->position(), (blast + Vector3{0, 20, 0}));
}

TEST_F(ShakeCameraShaker, RestPoseComesBackWhenTheShakeIsOver) {
    CameraShaker* cam = Camera("Camera");
    const Vector3 rest{1, 2, 3};
    const Quaternion restTurn = Quaternion::Euler(10, 20, 0);
    cam->transform()->SetLocalPosition(rest);
    cam->transform()->SetLocalRotation(restTurn);
    cam->Shake(m_blast);
    Frames(5);
    EXPECT_NE(cam->transform()->localPosition(), rest);
    // 35 frames in total is about 0.58 s, past the 0.5 s duration.
    Frames(30);
    EXPECT_EQ(cam->activeShakeCount(), 0);
    // Compared exactly: a shake must not leave a small drift that would add up over many shakes.
    EXPECT_EQ(cam->transform()->localPosition(), rest);
    EXPECT_TRUE(Quaternion::Approximately(cam->transform()->localRotation(), restTurn, 1e-6f));

    // Idle, it leaves the camera to whoever moves it.
    cam->transform()->SetLocalPosition({7, 7, 7});
    Frames(3);
    EXPECT_EQ(cam->transform()->localPosition(), (Vector3{7, 7, 7}));
}

TEST_F(ShakeCameraShaker, WhereOtherCodePutsTheCameraMidShakeBecomesItsRest) {
    CameraShaker* cam = Camera("Camera");
    const Quaternion restTurn = Quaternion::Euler(0, 45, 0);
    cam->transform()->SetLocalRotation(restTurn);
    cam->Shake(m_blast);
    Frames(5);
    // The follow rig snaps the camera to a new spot between two frames.
    cam->transform()->SetLocalPosition({0, 5, -8});
    Frames(40);
    // The new position replaces the old rest, while the turn, which nobody else touched, still
    // goes back to the one set before the shake.
    EXPECT_EQ(cam->transform()->localPosition(), (Vector3{0, 5, -8}));
    EXPECT_TRUE(Quaternion::Approximately(cam->transform()->localRotation(), restTurn, 1e-6f));
}

TEST_F(ShakeCameraShaker, DisablingMidShakeRestoresAndUnregisters) {
    CameraShaker* cam = Camera("Camera", {0, 1, 0});
    cam->Shake(m_blast);
    Frames(3);
    cam->SetEnabled(false);
    // Restored inside SetEnabled, with no tick in between; a disabled component could not do it
    // later.
    EXPECT_EQ(cam->transform()->localPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(cam->activeShakeCount(), 0);
    EXPECT_TRUE(Shaker::Registered().empty());
    // A disabled shaker refuses directly as well, not only through the registry.
    EXPECT_FALSE(cam->Shake(m_blast));
    EXPECT_EQ(Shaker::ShakeAll(m_blast), 0);
}

TEST_F(ShakeCameraShaker, GameTimeShakeHoldsStillAtTimeScaleZero) {
    CameraShaker* world = Camera("World");
    CameraShaker* menu = Camera("Menu");
    menu->SetUseUnscaledTime(true);
    Shaker::ShakeAll(m_blast);
    Frames(3);
    Time::SetTimeScale(0.0f);
    // One frame passes before the pose is sampled, so both sides of the comparison come from
    // frames at scale zero.
    Frames(1);
    const Vector3 held = world->transform()->localPosition();
    // Two seconds, four times the duration: enough to finish the unscaled menu shake while the
    // world shake keeps its remaining time.
    Frames(120);
    EXPECT_EQ(world->transform()->localPosition(), held);
    EXPECT_EQ(world->activeShakeCount(), 1);
    EXPECT_EQ(menu->activeShakeCount(), 0);
    EXPECT_EQ(menu->transform()->localPosition(), Vector3::Zero());
}

TEST_F(ShakeCameraShaker, SameSeedShakesTheSameWay) {
    auto run = [this](std::uint32_t seed) {
        // Each run starts from a new engine, which ends the previous run's camera, so only copied
        // positions are returned.
        Engine::Reset();
        CameraShaker* cam = Camera("Camera");
        // Set before Shake so that the whole shake draws on this seed.
        cam->SetSeed(seed);
        cam->Shake(m_blast);
        std::vector<Vector3> path;
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            path.push_back(cam->transform()->localPosition());
        }
        return path;
    };
    const std::vector<Vector3> first = run(42);
    EXPECT_EQ(run(42), first);
    // Without this check a seed that was ignored would pass as well.
    EXPECT_NE(run(43), first);
}

TEST_F(ShakeCameraShaker, PresetsThatCannotPlayAreReportedAndShakeNothing) {
    CameraShaker* cam = Camera("Camera");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float duration;
        float frequency;
        float fadeOut;
        const char* message;
    };
    // NaN needs its own row because it compares false with everything: a test for duration <= 0
    // would let it through.
    const Case cases[] = {
        {0.0f, 20.0f, 0.0f, "duration must be above 0"},
        {nan, 20.0f, 0.0f, "duration must be above 0"},
        {1.0f, -5.0f, 0.0f, "frequency must be above 0"},
        {1.0f, 20.0f, -1.0f, "fade times must be 0 s or more"},
    };
    for (const Case& c : cases) {
        // Cleared per case, so the expected message must come from this preset.
        Log::ClearKept();
        ShakePreset p = m_blast;
        p.duration = c.duration;
        p.frequency = c.frequency;
        p.fadeOut = c.fadeOut;
        EXPECT_EQ(Shaker::ShakeAll(p), 0) << c.message;
        // Both ways in have to refuse, the broadcast and the direct call.
        EXPECT_FALSE(cam->Shake(p)) << c.message;
        EXPECT_TRUE(Log::Contains(c.message)) << c.message;
    }
    Log::ClearKept();
    // The camera stands right on the point, so distance over fade distance would be 0 / 0 here.
    EXPECT_EQ(Shaker::ShakeAllFromPoint(m_blast, {}, 0.0f), 0);
    EXPECT_TRUE(Log::Contains("fade distance"));
    EXPECT_EQ(cam->activeShakeCount(), 0);
    Frames(2);
    EXPECT_EQ(cam->transform()->localPosition(), Vector3::Zero());
}

}  // namespace
}  // namespace qv
