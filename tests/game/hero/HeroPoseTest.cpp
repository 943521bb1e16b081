#include <gtest/gtest.h>

#include "tests/game/hero/HeroFixture.h"

namespace qv::test {
namespace {

// The rig follows the hero controller's states: legs swing while running, the body
// folds over on a wall.
class HeroPose : public HeroTest {
protected:
    Transform* Joint(const char* name) const {
        std::vector<Transform*> stack{hero->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (t->gameObject()->name() == name) return t;
            for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
        }
        return nullptr;
    }
    // Largest angle the joint reaches from its rest over `frames` frames.
    float Swing(const char* joint, int frames) const {
        float widest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            widest = std::max(widest, Quaternion::Angle(Quaternion::Identity(), Joint(joint)->localRotation()));
        }
        return widest;
    }
};

TEST_F(HeroPose, StandingIdleRunningSwingsTheLegs) {
    EXPECT_LT(Swing("LeftThigh", 30), 5.0f);
    TouchControls::SetAxis("Vertical", 1.0f);
    Seconds(1.0);
    EXPECT_GT(Swing("LeftThigh", 60), 25.0f);
}

TEST_F(HeroPose, OnAWallTheHeroCrawls) {
    Block("Building", {0.0f, 20.0f, 15.0f}, {30.0f, 40.0f, 20.0f}, kLayerCrawlerGround);
    Tap("Jump");
    ASSERT_EQ(character()->CameraMode, Crawller);
    Seconds(0.5);
    EXPECT_TRUE(parts.animator->GetCurrentAnimatorStateInfo().IsName("Crawling"));
    EXPECT_GT(Quaternion::Angle(Quaternion::Identity(), Joint("Spine")->localRotation()), 45.0f);
}

}  // namespace
}  // namespace qv::test
