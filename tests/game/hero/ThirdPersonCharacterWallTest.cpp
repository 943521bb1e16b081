#include <gtest/gtest.h>

#include <cmath>

#include "platform/services/Log.h"
#include "tests/game/hero/HeroFixture.h"

namespace qv::test {
namespace {

// Ground hero against building faces on the CrawlerGround layer.
class HeroWall : public HeroTest {
protected:
    // A building whose face towards the hero lies at z = `face`, reaching below the floor
    // and high above it so the camera's aim meets it whatever the tilt.
    static void BuildingAt(float face) {
        Block("Building", {0.0f, 40.0f, face + 10.0f}, {60.0f, 120.0f, 20.0f}, kLayerCrawlerGround);
        Frames(1);
    }
    // Jump press, stepped until the wall check has run.
    void JumpPress() {
        TouchControls::PressButton("Jump");
        for (int i = 0; i < 4 && control()->m_Jump == false; ++i) Frames(1);
        while (control()->m_Jump) Frames(1);
        TouchControls::ReleaseButton("Jump");
        Frames(1);
    }
    static float Yaw(const Transform* t) { return t->eulerAngles().y; }
};

TEST_F(HeroWall, JumpInFrontOfAWallPlacesTheHeroOnItAtOnce) {
    BuildingAt(5.0f);
    ThirdPersonCharacter* c = character();
    TouchControls::PressButton("Jump");
    const Vector3 expected = Vector3(0.0f, 3.0f, 5.0f) + Vector3::Back() * (c->distGround + 1.0f);
    bool placed = false;
    for (int i = 0; i < 6 && !placed; ++i) {
        Frames(1);
        placed = c->CameraMode == Crawller;
        // Checked in the frame of the transfer, before the pressing force moves the hero in.
        if (placed) {
            EXPECT_LT(Vector3::Distance(hero->transform()->position(), expected), 0.05f);
        }
    }
    ASSERT_TRUE(placed);
    // Facing up the wall, its up the wall's normal.
    EXPECT_NEAR(Vector3::Dot(hero->transform()->forward(), Vector3::Up()), 1.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(hero->transform()->up(), Vector3::Back()), 1.0f, 1e-3f);
    EXPECT_FALSE(parts.body->useGravity());
    EXPECT_TRUE(TouchControls::IsJoystickVisible("CrawlJoystick"));
    EXPECT_FALSE(TouchControls::IsJoystickVisible("WalkJoystick"));
    EXPECT_EQ(c->Cam->transform()->parent()->localPosition(), ThirdPersonCharacter::kPivotWall);
    EXPECT_TRUE(Log::Contains("ssssssssssssssssssssssssssssssssssssssssssssssss"));
    EXPECT_TRUE(Log::Contains("ttttttttttttttttttttttttttttttttttttttttttttttttttttttttt"));
    EXPECT_TRUE(Log::Contains("wallllllllllllllllllllllllllllllllllllllllllllllll"));

    // Pressed against the face, it stays on the wall, shows the wall icon and slows time.
    TouchControls::ReleaseButton("Jump");
    Seconds(1.0);
    EXPECT_EQ(c->CameraMode, Crawller);
    EXPECT_NEAR(hero->transform()->position().z, 5.0f, 0.1f);
    EXPECT_EQ(buttons()->jumpIcon(), 2);
    EXPECT_FLOAT_EQ(Time::timeScale(), ThirdPersonCharacter::kAirTimeScale);

    // The crawl stick climbs.
    TouchControls::SetAxis("VCrawlJoystick", 1.0f);
    const float before = hero->transform()->position().y;
    Seconds(0.5);
    EXPECT_GT(hero->transform()->position().y, before + 2.0f);
}

TEST_F(HeroWall, NoWallWithinReachIsAnOrdinaryJump) {
    BuildingAt(12.0f);
    JumpPress();
    EXPECT_EQ(character()->CameraMode, Adventure);
    EXPECT_GT(parts.body->velocity().y, 5.0f);
}

TEST_F(HeroWall, JumpingOffTurnsAwayAndRestoresTheWalkStick) {
    BuildingAt(5.0f);
    JumpPress();
    ASSERT_EQ(character()->CameraMode, Crawller);
    Seconds(0.5);
    control()->jumped = true;
    const float yaw = hero->transform()->localEulerAngles().y;
    Log::ClearKept();
    TouchControls::PressButton("Jump");
    for (int i = 0; i < 6 && character()->CameraMode == Crawller; ++i) Frames(1);
    EXPECT_EQ(character()->CameraMode, Adventure);
    EXPECT_FALSE(control()->jumped);
    TouchControls::ReleaseButton("Jump");
    EXPECT_TRUE(Log::Contains("called"));
    EXPECT_TRUE(parts.body->useGravity());
    EXPECT_TRUE(TouchControls::IsJoystickVisible("WalkJoystick"));
    EXPECT_FALSE(TouchControls::IsJoystickVisible("CrawlJoystick"));
    EXPECT_EQ(character()->Cam->transform()->parent()->localPosition(), ThirdPersonCharacter::kPivotGround);
    const Vector3 e = hero->transform()->eulerAngles();
    EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(e.y, yaw + 180.0f)), 0.0f, 0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0.0f), 0.0f, 0.5f);
    // It falls off and lands facing away from the building.
    ASSERT_TRUE(StepUntilGrounded(3.0));
    EXPECT_LT(Vector3::Dot(hero->transform()->forward(), Vector3::Forward()), -0.9f);
}

TEST_F(HeroWall, DockFliesToTheAimedSurfaceThenHangsAndCrawls) {
    BuildingAt(100.0f);
    ThirdPersonCharacter* c = character();
    TouchControls::PressButton("Dock");
    while (!c->jumping) Frames(1);
    TouchControls::ReleaseButton("Dock");
    const double start = Time::time();
    EXPECT_TRUE(parts.body->isKinematic());
    EXPECT_TRUE(c->DontCheckRope);
    EXPECT_TRUE(c->Rope->enabled());
    EXPECT_TRUE(parts.animator->GetCurrentAnimatorStateInfo().IsName("DockFly"));

    // Jump and dock during the flight change nothing.
    Frames(10);
    TouchControls::PressButton("Jump");
    TouchControls::PressButton("Dock");
    Frames(3);
    TouchControls::ReleaseButton("Jump");
    TouchControls::ReleaseButton("Dock");
    EXPECT_TRUE(c->jumping);
    EXPECT_EQ(c->CameraMode, Adventure);

    while (Time::time() - start < 1.05) Frames(1);
    const Vector3 arrived = hero->transform()->position();
    EXPECT_NEAR(arrived.z, 100.0f - (c->distGround + 1.0f), 0.05f);
    EXPECT_TRUE(c->jumping) << "hangs for half a second";
    EXPECT_EQ(c->Cam->transform()->parent()->localPosition(), ThirdPersonCharacter::kPivotDocking);

    while (c->jumping && Time::time() - start < 2.0) Frames(1);
    EXPECT_NEAR(Time::time() - start, 1.5, 0.05);
    EXPECT_EQ(c->CameraMode, Crawller);
    EXPECT_FALSE(parts.body->isKinematic());
    EXPECT_FALSE(c->Rope->enabled());
    EXPECT_EQ(c->Cam->transform()->parent()->localPosition(), ThirdPersonCharacter::kPivotDocked);
    EXPECT_TRUE(TouchControls::IsJoystickVisible("CrawlJoystick"));
    EXPECT_NEAR(Vector3::Dot(hero->transform()->up(), Vector3::Back()), 1.0f, 0.05f);
}

TEST_F(HeroWall, DockFromSideOnEndsOnTheWallAndKeepsCrawling) {
    BuildingAt(40.0f);
    // The view aims at the wall while the hero stands side-on to it (his right along its normal).
    for (float yaw : {90.0f, -90.0f}) {
        SCOPED_TRACE(yaw);
        ThirdPersonCharacter* c = character();
        hero->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        Frames(2);
        TouchControls::PressButton("Dock");
        while (!c->jumping) Frames(1);
        TouchControls::ReleaseButton("Dock");
        while (c->jumping) Frames(1);
        ASSERT_EQ(c->CameraMode, Crawller);
        EXPECT_NEAR(Vector3::Dot(hero->transform()->up(), Vector3::Back()), 1.0f, 0.05f) << "faces the wall";
        // The first crawl steps must not take him for upright and drop him.
        Seconds(1.0);
        EXPECT_EQ(c->CameraMode, Crawller);
        EXPECT_NEAR(hero->transform()->position().z, 40.0f, 1.0f);
        // Back to the ground for the next case.
        c->CheckForWallClimb(true, false);
        hero->transform()->SetPosition(Vector3::Zero());
        ASSERT_TRUE(StepUntilGrounded(3.0));
    }
}

TEST_F(HeroWall, DockWithNothingUnderTheAimDoesNothing) {
    TouchControls::PressButton("Dock");
    Frames(5);
    EXPECT_FALSE(character()->jumping);
    EXPECT_FALSE(parts.body->isKinematic());
    EXPECT_TRUE(parts.body->useGravity());
}

// The upright test reads the pitch as 0..360, so only 0 <= pitch < 4 leaves the wall;
// a slight backward tilt (-3 degrees reads 357) keeps crawling.
TEST_F(HeroWall, LeavesTheWallOnlyWhenThePitchReadsBelowFour) {
    struct Case {
        float pitch;
        bool leaves;
    };
    for (const Case& k : {Case{0.0f, true}, Case{3.0f, true}, Case{-3.0f, false}, Case{4.5f, false},
                          Case{-90.0f, false}, Case{30.0f, false}}) {
        ThirdPersonCharacter* c = character();
        c->CameraMode = Crawller;
        parts.body->SetUseGravity(false);
        hero->transform()->SetPosition({0.0f, 20.0f, 0.0f});
        hero->transform()->SetEulerAngles({k.pitch, 40.0f, 0.0f});
        c->CheckForWallClimb(false, false);
        EXPECT_EQ(c->CameraMode == Adventure, k.leaves) << "pitch " << k.pitch;
        if (k.leaves) {
            EXPECT_TRUE(parts.body->useGravity());
            EXPECT_FLOAT_EQ(c->m_GroundCheckDistance, 0.3f);
            EXPECT_TRUE(TouchControls::IsJoystickVisible("WalkJoystick"));
        }
    }
}

TEST_F(HeroWall, CrawlingOverTheTopEndsTheCrawl) {
    // A low block: the hero climbs its face and rights itself on the roof.
    Block("Low", {0.0f, 2.0f, 10.0f}, {20.0f, 4.0f, 10.0f}, kLayerCrawlerGround);
    Frames(1);
    hero->transform()->SetPosition({0.0f, 0.0f, 3.0f});
    Frames(2);
    JumpPress();
    ASSERT_EQ(character()->CameraMode, Crawller);
    TouchControls::SetAxis("VCrawlJoystick", 1.0f);
    const double end = Time::time() + 4.0;
    while (character()->CameraMode == Crawller && Time::time() < end) Frames(1);
    EXPECT_EQ(character()->CameraMode, Adventure);
    EXPECT_GT(hero->transform()->position().y, 3.0f);
}

TEST_F(HeroWall, ACrawlThatEndsOnHisFeetEndsTheSlowMotion) {
    // Crawling on a flat top, slowed down by the crawl so far: the crawl ends at the next
    // step with the hero standing, and nothing else would put full speed back.
    ThirdPersonCharacter* c = character();
    c->CameraMode = Crawller;
    parts.body->SetUseGravity(false);
    Time::SetTimeScale(ThirdPersonCharacter::kAirTimeScale);
    Frames(5);
    EXPECT_EQ(c->CameraMode, Adventure);
    EXPECT_TRUE(c->m_IsGrounded);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace qv::test
