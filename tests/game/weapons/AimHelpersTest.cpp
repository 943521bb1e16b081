/*
 * Runs the rope gun, the turning gun, the line animation, the line's shader feed and the drag
 * turntable in a live engine, stepping frames and reading public fields and transforms afterwards.
 * Objects are built between BeginBatch and EndBatch, so their fields and links are filled in
 * before the components wake. The Grapple fixture builds one scene for two cases: the rope gun
 * ties where its aim object points, and the turning gun reads the rope gun's state to choose what
 * to face. Pointer input is set by hand before the frame that should see it.
 */
#include <gtest/gtest.h>

#include "game/weapons/GrapplingGun.h"
#include "game/weapons/LineRendererShader.h"
#include "game/weapons/RotateController.h"
#include "game/weapons/RotateGun.h"
#include "game/weapons/linecontroller.h"
#include "platform/input/Input.h"
#include "platform/math/Vector4.h"
#include "platform/render/Material.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace qv::test {
namespace {

using AnimatedLine = WeaponTest;

// A frame lasts 1/60 s and a texture 1/30 s, so the step moves on frames 1, 3, 5 and 7, counted
// from 0.
TEST_F(AnimatedLine, AtSixtyFramesASecondAndThirtyFpsTheTextureAdvancesEverySecondFrame) {
    std::vector<std::shared_ptr<Texture>> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(std::make_shared<Texture>());
    Engine::Get().BeginBatch();
    GameObject* beam = GameObject::Create("Beam");
    auto* line = beam->AddComponent<LineRenderer>();
    auto* animation = beam->AddComponent<linecontroller>();
    animation->textures = frames;
    Engine::Get().EndBatch();
    EXPECT_EQ(animation->LineRenderer.Get(), line);

    std::vector<int> steps;
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        steps.push_back(animation->animationstep);
        // The material is read on odd frames, the ones on which the step has just moved; on frame
        // 5 the step is back at 0 and the first texture must be set again.
        if (frame % 2 == 1) {
            EXPECT_EQ(line->sharedMaterial()->GetTexture("_MainTex"), frames[animation->animationstep]) << frame;
        }
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1})) << "wrapping to 0 after the last frame";
    // Eight frames are four full texture periods, so the counter has just been cleared.
    EXPECT_FLOAT_EQ(animation->fpscounter, 0.0f);
}

// Four frames cover two texture changes, so the empty list is met at the moment of a change: the
// step must stay at 0 and the line must still have no material.
TEST_F(AnimatedLine, WithNoFramesItCountsButSetsNothing) {
    Engine::Get().BeginBatch();
    GameObject* beam = GameObject::Create("Beam");
    auto* line = beam->AddComponent<LineRenderer>();
    auto* animation = beam->AddComponent<linecontroller>();
    Engine::Get().EndBatch();
    Frames(4);
    EXPECT_EQ(animation->animationstep, 0);
    EXPECT_EQ(line->sharedMaterial(), nullptr);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

using ShaderFeed = WeaponTest;

TEST_F(ShaderFeed, TheLineMaterialFollowsTheMainCamera) {
    auto material = Material::Create(ShaderKind::Line, "Beam");
    Engine::Get().BeginBatch();
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    GameObject* beam = GameObject::Create("Beam");
    beam->AddComponent<LineRenderer>()->SetSharedMaterial(material);
    beam->AddComponent<LineRendererShader>();
    Engine::Get().EndBatch();
    Frames(1);
    EXPECT_EQ(material->GetVector("_PlayerPosition"), Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    // Moving the camera after the first copy catches a position that is read once and kept.
    camera->transform()->SetPosition({-4.0f, 0.5f, 9.0f});
    Frames(1);
    EXPECT_EQ(material->GetVector("_PlayerPosition"), Vector4(-4.0f, 0.5f, 9.0f, 0.0f));
}

// The rope gun and the turning gun share one child of a gravity-free body at the origin. The aim
// looks at a wall whose near face is at x = 10.5 - 0.5 = 10.
class Grapple : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        Engine::Get().BeginBatch();
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({10.5f, 0.0f, 0.0f});
        wall->AddComponent<BoxCollider>()->SetSize({1.0f, 20.0f, 20.0f});

        holder = GameObject::Create("Holder");
        body = holder->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        GameObject* aim = GameObject::Create("Aim", holder->transform());
        aim->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // along +x
        GameObject* gunObject = GameObject::Create("Gun", holder->transform());
        gunObject->AddComponent<LineRenderer>();
        gun = gunObject->AddComponent<GrapplingGun>();
        gun->aim = aim;
        gun->player = body;
        turner = gunObject->AddComponent<RotateGun>();
        turner->grappling = gun;
        Engine::Get().EndBatch();
        Frames(1);
    }

    float AngleTo(const Quaternion& q) const { return Quaternion::Angle(turner->transform()->rotation(), q); }

    GameObject* holder = nullptr;
    Rigidbody* body = nullptr;
    GrapplingGun* gun = nullptr;
    RotateGun* turner = nullptr;
};

TEST_F(Grapple, TheRopeTiesWhereTheAimMeetsAWallHoldsTheBodyAndReleases) {
    ASSERT_TRUE(gun->StartGrapple());
    EXPECT_TRUE(gun->IsGrappling());
    EXPECT_TRUE(Vector3::Approximately(gun->grapplePoint, {10.0f, 0.0f, 0.0f}, 1e-3f));
    // The rope's longest length is 0.8 of the 10 m to the wall. Being shorter than the distance,
    // it is already stretched when tied, and that draws the body in.
    EXPECT_NEAR(gun->ropeMax(), 8.0f, 1e-3f);

    Seconds(1.0);
    EXPECT_LT(body->position().x, 10.0f);
    EXPECT_GT(body->position().x, 0.5f) << "the rope pulls the body towards the point";
    auto* line = gun->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);

    gun->StopGrapple();
    EXPECT_FALSE(gun->IsGrappling());
    EXPECT_EQ(line->positionCount(), 0);

    gun->aim->transform()->SetRotation(Quaternion::Euler(0.0f, -90.0f, 0.0f));
    EXPECT_FALSE(gun->StartGrapple()) << "nothing to catch on";
    EXPECT_FALSE(gun->IsGrappling());
}

TEST_F(Grapple, TheGunTurnsTowardsTheRopePointAndBackToItsHolder) {
    const Quaternion towardsPoint = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    body->SetIsKinematic(true);  // keep the holder still
    ASSERT_TRUE(gun->StartGrapple());
    Frames(1);
    // 90 * (1 - 5/60) = 82.5 degrees are left after one frame. The share is taken from what is
    // left, so the angle shrinks by less each time; the loop therefore asks for a steady fall, and
    // the last degree gets a whole second.
    EXPECT_NEAR(AngleTo(towardsPoint), 90.0f * (1.0f - 5.0f / 60.0f), 2.0f) << "a twelfth of the turn a frame";
    float last = AngleTo(towardsPoint);
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_LT(AngleTo(towardsPoint), last);
        last = AngleTo(towardsPoint);
    }
    Seconds(1.0);
    EXPECT_LT(AngleTo(towardsPoint), 1.0f);

    gun->StopGrapple();
    Seconds(1.0);
    EXPECT_LT(AngleTo(holder->transform()->rotation()), 1.0f) << "loose, it follows its holder";
}

using DragTurn = WeaponTest;

// The yaw follows the pointer's x minus the x at the press, not a sum over frames: 130 - 100 gives
// 30 degrees, then 120 - 100 gives 20. Adding the full offset on each frame would give 50. The
// rise in y from 50 to 80 changes nothing.
TEST_F(DragTurn, TurnsAboutTheVerticalByThePointersSidewaysDrag) {
    Engine::Get().BeginBatch();
    auto* turntable = GameObject::Create("Turntable")->AddComponent<RotateController>();
    Engine::Get().EndBatch();
    Frames(1);
    auto yaw = [&] { return turntable->transform()->eulerAngles().y; };

    Input::SetPointerPosition({100.0f, 50.0f});
    Input::SetPointerButton(0, true);
    Frames(1);
    EXPECT_EQ(turntable->startPos, Vector2(100.0f, 50.0f));
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f) << "the press only remembers";

    Input::SetPointerPosition({130.0f, 80.0f});
    Frames(1);
    EXPECT_NEAR(yaw(), 30.0f, 1e-3f);
    Input::SetPointerPosition({120.0f, 80.0f});
    Frames(1);
    EXPECT_NEAR(yaw(), 20.0f, 1e-3f);

    // The release clears the stored start, and the long move that follows must leave the yaw
    // alone.
    Input::SetPointerButton(0, false);
    Frames(1);
    EXPECT_EQ(turntable->startPos, Vector2::Zero());
    Input::SetPointerPosition({300.0f, 80.0f});
    Frames(2);
    EXPECT_NEAR(yaw(), 20.0f, 1e-3f) << "no turn without a drag";
}

}  // namespace
}  // namespace qv::test
