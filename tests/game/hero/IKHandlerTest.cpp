/*
 * Checks that IKHandler passes the grip objects' positions and rotations to the animator as hand
 * goals, and gives up its weights when it is off or a grip is unset. Tests set the grips and the
 * active flag, let an animation pass run, then read the goals back from the animator. Goals change
 * in such a pass, so reading them straight after a change would show old values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/hero/IKHandler.h"
#include "tests/game/hero/HeroFixture.h"

namespace qv::test {
namespace {

/// The hero with hand IK and two grip points in front of it.
class HandIk : public HeroTest {
protected:
    // The base set-up must come first, since it creates the hero that the handler and grips attach
    // to. A weight of 0.8 differs from both 0 and 1, so the goals show whether it was really
    // passed on.
    void SetUp() override {
        HeroTest::SetUp();
        ik = hero->AddComponent<IKHandler>();
        ik->weight = 0.8f;
        right = GameObject::Create("RightGrip", hero->transform());
        right->transform()->SetLocalPosition({0.2f, 1.3f, 0.5f});
        right->transform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
        left = GameObject::Create("LeftGrip", hero->transform());
        left->transform()->SetLocalPosition({0.0f, 1.3f, 0.8f});
        Frames(1);
    }

    /// The hero animates with the physics steps: steps until one has run.
    static void AnimationPass() {
        // A frame may hold no physics step, so this waits for the step count to change instead of
        // running a fixed number of frames.
        const auto steps = Time::fixedStepCount();
        while (Time::fixedStepCount() == steps) Frames(1);
    }

    const AvatarIKGoalState& Goal(AvatarIKGoal goal) const { return parts.animator->Goal(goal); }

    IKHandler* ik = nullptr;
    GameObject* right = nullptr;
    GameObject* left = nullptr;
};

TEST_F(HandIk, ActiveIkPutsBothHandsOnTheGripsWithTheWeight) {
    // The test never sets the animator; the handler has to find it.
    EXPECT_EQ(ik->animator.Get(), parts.animator);
    ik->rightHand = right;
    ik->leftHand = left;
    ik->ikActive = true;
    Frames(2);
    for (auto [goal, target] : {std::pair{AvatarIKGoal::RightHand, right}, std::pair{AvatarIKGoal::LeftHand, left}}) {
        EXPECT_FLOAT_EQ(Goal(goal).positionWeight, 0.8f);
        EXPECT_FLOAT_EQ(Goal(goal).rotationWeight, 0.8f);
        EXPECT_LT((Goal(goal).position - target->transform()->position()).Magnitude(), 1e-4f);
        // A quaternion and its negative are the same rotation, hence the absolute value. Above
        // 0.9999 means within about 1.6 degrees.
        EXPECT_GT(std::abs(Quaternion::Dot(Goal(goal).rotation, target->transform()->rotation())), 0.9999f);
    }
    // The grips move with the gun; the hands follow in the next pass.
    right->transform()->SetLocalPosition({0.3f, 1.1f, 0.6f});
    AnimationPass();
    EXPECT_LT((Goal(AvatarIKGoal::RightHand).position - right->transform()->position()).Magnitude(), 1e-4f);
}

TEST_F(HandIk, InactiveIkLeavesTheHandsToTheAnimation) {
    ik->rightHand = right;
    ik->leftHand = left;
    ik->ikActive = true;
    Frames(2);
    ik->ikActive = false;
    AnimationPass();
    for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand}) {
        // The weights were raised in the passes before, so zero here proves they are cleared, not
        // merely left unset.
        EXPECT_EQ(Goal(goal).positionWeight, 0.0f);
        EXPECT_EQ(Goal(goal).rotationWeight, 0.0f);
    }
}

TEST_F(HandIk, AHandWithoutAGripIsLeftToTheAnimation) {
    ik->rightHand = right;
    ik->ikActive = true;
    Frames(2);
    EXPECT_FLOAT_EQ(Goal(AvatarIKGoal::RightHand).positionWeight, 0.8f);
    EXPECT_EQ(Goal(AvatarIKGoal::LeftHand).positionWeight, 0.0f);
    EXPECT_EQ(Goal(AvatarIKGoal::LeftHand).rotationWeight, 0.0f);
}

}  // namespace
}  // namespace qv::test
