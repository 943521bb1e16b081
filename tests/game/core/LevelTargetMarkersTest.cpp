#include <gtest/gtest.h>

#include <string>

#include "game/core/LevelTargetMarkers.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

constexpr float kIn = LevelTargetMarkers::kEdgeMargin;
constexpr float kOut = 1.0f - LevelTargetMarkers::kEdgeMargin;

TEST(LevelTargetMarkerEdge, PointsOffScreenGoToTheEdgeOnTheSideToTurnTo) {
    struct Case {
        const char* where;
        Vector3 local;
        Vector3 viewport;
        bool off;
        Vector2 edge;
    };
    const Case cases[] = {
        {"in view", {1.0f, 0.0f, 20.0f}, {0.6f, 0.5f, 20.0f}, false, {}},
        {"right of the view", {40.0f, 0.0f, 10.0f}, {1.6f, 0.5f, 10.0f}, true, {kOut, 0.5f}},
        {"up and left", {-40.0f, 40.0f, 10.0f}, {-0.5f, 1.5f, 10.0f}, true, {kIn, kOut}},
        {"below, a little right", {1.0f, -30.0f, 5.0f}, {0.6f, -0.5f, 5.0f}, true, {0.5f + 0.1f * 0.44f, kIn}},
        {"behind on the right", {5.0f, 0.0f, -10.0f}, {0.1f, 0.5f, -10.0f}, true, {kOut, 0.5f}},
        {"behind on the left", {-5.0f, 1.0f, -10.0f}, {0.9f, 0.4f, -10.0f}, true, {kIn, 0.5f + 0.2f * 0.44f}},
        {"straight behind", {0.0f, 0.0f, -10.0f}, {0.5f, 0.5f, -10.0f}, true, {0.5f, kIn}},
        {"behind, overhead", {0.0f, 3.0f, -10.0f}, {0.5f, 0.2f, -10.0f}, true, {0.5f, kIn}},
    };
    for (const Case& c : cases) {
        Vector2 edge{-1.0f, -1.0f};
        EXPECT_EQ(LevelTargetMarkers::OffScreenEdge(c.local, c.viewport, edge), c.off) << c.where;
        if (!c.off) continue;
        EXPECT_NEAR(edge.x, c.edge.x, 1e-4f) << c.where;
        EXPECT_NEAR(edge.y, c.edge.y, 1e-4f) << c.where;
    }
}

// A camera at the origin looking north (+z) and a HUD tagging three targets.
class LevelTargetMarkersHud : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>()->SetFieldOfView(60.0f);
        world = GameObject::Create("World");
        Canvas* hud = UiFactory::Canvas("HUD");
        markers = UiFactory::Element(hud, "Target_Markers", UiPlace::Fill())
                      ->gameObject()
                      ->AddComponent<LevelTargetMarkers>();
        markers->onlyWith = world;
        for (Vector3 at : {Vector3(0.0f, 0.0f, 50.0f), Vector3(48.0f, 0.0f, -14.0f), Vector3(-30.0f, 0.0f, 5.0f)}) {
            GameObject* target = GameObject::Create("Target", world->transform());
            target->transform()->SetPosition(at);
            markers->targets.emplace_back(target);
        }
        Frames(2);
    }
    GameObject* Tag(std::size_t i) const { return markers->Marker(i); }
    std::string Label(std::size_t i) const {
        return Tag(i)->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text();
    }

    GameObject* world = nullptr;
    LevelTargetMarkers* markers = nullptr;
};

TEST_F(LevelTargetMarkersHud, TagsOnlyTheTargetsOutOfViewWithTheirDistance) {
    ASSERT_NE(Tag(2), nullptr);
    EXPECT_FALSE(Tag(0)->activeSelf()) << "in view: its beam shows it";
    ASSERT_TRUE(Tag(1)->activeSelf());
    EXPECT_NEAR(Tag(1)->GetComponent<RectTransform>()->anchorMin.x, kOut, 1e-4f);
    EXPECT_EQ(Label(1), "50 m >");
    ASSERT_TRUE(Tag(2)->activeSelf());
    EXPECT_NEAR(Tag(2)->GetComponent<RectTransform>()->anchorMin.x, kIn, 1e-4f);
    EXPECT_EQ(Label(2), "< 30 m");

    // A broken target loses its tag; turning round brings the first one's in.
    markers->targets[1]->SetActive(false);
    Camera::main()->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(Tag(1)->activeSelf());
    EXPECT_TRUE(Tag(0)->activeSelf());
    EXPECT_EQ(Label(0), "50 m v");

    // While the city is not in play nothing is tagged.
    world->SetActive(false);
    Frames(1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Tag(i)->activeSelf()) << i;
}

}  // namespace
}  // namespace qv::test
