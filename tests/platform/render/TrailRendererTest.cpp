#include <gtest/gtest.h>

#include "platform/render/TrailRenderer.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

class RenderTrail : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_hand = GameObject::Create("Hand");
        m_trail = m_hand->AddComponent<TrailRenderer>();
        m_trail->SetTime(0.5f);
        m_trail->SetMinVertexDistance(0.1f);
    }
    /// One frame with the hand moved to `x` on the x axis first.
    void StepTo(float x) {
        m_hand->transform()->SetPosition({x, 0, 0});
        Frames(1);
    }

    GameObject* m_hand = nullptr;
    TrailRenderer* m_trail = nullptr;
};

TEST_F(RenderTrail, RecordsWorldPositionsWithTimesAndForgetsOldOnes) {
    Frames(1);
    for (int i = 1; i <= 60; ++i) StepTo(i * 1.0f);
    auto points = m_trail->Points();
    // One metre a frame for a second, with half a second kept: the last 30 frames or so.
    ASSERT_GE(points.size(), 30u);
    ASSERT_LE(points.size(), 31u);
    EXPECT_FLOAT_EQ(points.back().position.x, 60.0f);
    EXPECT_GE(points.front().position.x, 29.0f);
    EXPECT_NEAR(points.back().time, Time::time(), 1e-9);
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].time, points[i - 1].time) << "oldest first";
        EXPECT_LE(Time::time() - points[i].time, 0.5 + 1e-6) << "nothing older than the trail time";
    }
    EXPECT_TRUE(m_trail->isVisible());

    // Standing still: no new points, and the old ones age out.
    Seconds(1.0);
    points = m_trail->Points();
    EXPECT_LE(points.size(), 1u);
    EXPECT_FALSE(m_trail->isVisible());
}

TEST_F(RenderTrail, ReactivationStartsAFreshTrailSoATeleportLeavesNoStreak) {
    for (int i = 0; i < 5; ++i) StepTo(i * 1.0f);
    ASSERT_GE(m_trail->Points().size(), 2u);

    m_hand->SetActive(false);
    m_hand->transform()->SetPosition({500, 0, 0});
    m_hand->SetActive(true);
    EXPECT_TRUE(m_trail->Points().empty()) << "history cleared on activation";
    StepTo(501.0f);
    StepTo(502.0f);
    for (const TrailPoint& p : m_trail->Points()) EXPECT_GE(p.position.x, 500.0f) << "a point from before the jump";

    // Re-parenting within the same frame as the re-activation (the strike trail) is clean too.
    m_trail->SetEnabled(false);
    m_trail->SetEnabled(true);
    StepTo(-50.0f);
    for (const TrailPoint& p : m_trail->Points()) EXPECT_FLOAT_EQ(p.position.x, -50.0f);
}

TEST_F(RenderTrail, ClearEmittingAndMinimumDistance) {
    for (int i = 0; i < 20; ++i) StepTo(i * 0.05f);
    // Moving 0.05 m a frame with a 0.1 m minimum: about every other frame is recorded, plus the head.
    const auto spaced = m_trail->Points();
    EXPECT_LE(spaced.size(), 12u);
    EXPECT_GE(spaced.size(), 9u);
    for (std::size_t i = 1; i + 1 < spaced.size(); ++i) {
        EXPECT_GE((spaced[i].position - spaced[i - 1].position).Magnitude(), 0.1f - 1e-5f);
    }

    m_trail->Clear();
    EXPECT_TRUE(m_trail->Points().empty());
    m_trail->SetEmitting(false);
    for (int i = 0; i < 5; ++i) StepTo(10.0f + i);
    EXPECT_TRUE(m_trail->Points().empty()) << "not emitting adds nothing";
    m_trail->SetEmitting(true);
    StepTo(20.0f);
    StepTo(21.0f);
    EXPECT_EQ(m_trail->Points().size(), 2u);

    m_trail->SetStartWidth(1.0f);
    m_trail->SetEndWidth(0.0f);
    EXPECT_FLOAT_EQ(m_trail->WidthAtAge(0.0), 1.0f);
    EXPECT_FLOAT_EQ(m_trail->WidthAtAge(0.25), 0.5f);
    EXPECT_FLOAT_EQ(m_trail->WidthAtAge(9.0), 0.0f);
}

}  // namespace
}  // namespace qv::test
