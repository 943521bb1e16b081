/*
 * Checks the edge-of-screen tags that point to targets out of view. The first test feeds positions
 * straight into OffScreen, which decides whether a point is out of view, on which side its tag
 * goes and which arrow it gets. The others build a camera, a world and a HUD, place targets, run
 * frames and read back the tags' visibility, label and anchor.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/LevelTargetMarkers.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

using Side = LevelTargetMarkers::Side;

TEST(LevelTargetMarkerSide, PointsOffScreenGoToTheSideToTurnTo) {
    // local is the position seen from the camera, with x to the right, y up and z ahead; viewport
    // is its projection, where 0 to 1 spans the view. Side and arrow matter only in rows that are
    // off screen.
    struct Case {
        const char* where;
        Vector3 local;
        Vector3 viewport;
        bool off;
        Side side;
        char arrow;
    };
    // The side follows the sign of local x, not the projection, which is mirrored behind the
    // camera: at local x -5 the projection lies at 0.9, yet the tag goes left. A local x of 0 goes
    // right. Up and down arrows appear only when the point is within the view sideways, so left
    // and above gives the left arrow. A point at 0.95 already counts as out, so a tag appears
    // slightly before its target leaves the view.
    const Case cases[] = {
        {"in view", {1.0f, 0.0f, 20.0f}, {0.6f, 0.5f, 20.0f}, false, Side::Right, '>'},
        {"right of the view", {40.0f, 0.0f, 10.0f}, {1.6f, 0.5f, 10.0f}, true, Side::Right, '>'},
        {"on the view's right edge", {12.0f, 0.0f, 10.0f}, {0.95f, 0.5f, 10.0f}, true, Side::Right, '>'},
        {"just inside the edge strip", {-8.0f, 0.0f, 10.0f}, {0.09f, 0.5f, 10.0f}, false, Side::Right, '>'},
        {"left of the view and above", {-40.0f, 40.0f, 10.0f}, {-0.5f, 1.5f, 10.0f}, true, Side::Left, '<'},
        {"only above the view, left of centre", {-1.0f, 30.0f, 5.0f}, {0.4f, 1.7f, 5.0f}, true, Side::Left, '^'},
        {"only below the view", {1.0f, -30.0f, 5.0f}, {0.6f, -0.5f, 5.0f}, true, Side::Right, 'v'},
        {"behind on the left", {-5.0f, 0.0f, -10.0f}, {0.9f, 0.5f, -10.0f}, true, Side::Left, '<'},
        {"behind, its projection in the view", {5.0f, 1.0f, -10.0f}, {0.3f, 0.4f, -10.0f}, true, Side::Right, '>'},
        {"straight behind", {0.0f, 0.0f, -10.0f}, {0.5f, 0.5f, -10.0f}, true, Side::Right, '>'},
    };
    for (const Case& c : cases) {
        Side side = Side::Right;
        // Not one of the real arrows, so a call that leaves the arrow unset fails the comparison.
        char arrow = '?';
        EXPECT_EQ(LevelTargetMarkers::OffScreen(c.local, c.viewport, side, arrow), c.off) << c.where;
        if (!c.off) continue;
        EXPECT_EQ(side, c.side) << c.where;
        EXPECT_EQ(arrow, c.arrow) << c.where;
    }
}

// A camera at the origin looking north (+z) and a HUD tagging the targets.
class LevelTargetMarkersHud : public EngineTest {
protected:
    // The camera carries the MainCamera tag because it is looked up as the main camera. The world
    // object serves both as parent of the targets and as the switch in onlyWith: while it is
    // inactive, no tag may show.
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
    }
    // Tags share the index of their target, so the order of the spots here is the order used by
    // Tag, Label and Anchor. Frames are run at the end because tags are updated by the component
    // and not by adding a target.
    void Targets(std::initializer_list<Vector3> spots) {
        for (Vector3 at : spots) {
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
    Vector2 Anchor(std::size_t i) const { return Tag(i)->GetComponent<RectTransform>()->anchorMin; }

    GameObject* world = nullptr;
    LevelTargetMarkers* markers = nullptr;
};

TEST_F(LevelTargetMarkersHud, TagsOnlyTheTargetsOutOfViewWithTheirDistance) {
    // The second target is at sqrt(48² + 14²) = 50 m and behind the camera to the right. The third
    // is at sqrt(30² + 5²), about 30.4, which the label shows as 30 m.
    Targets({{0.0f, 0.0f, 50.0f}, {48.0f, 0.0f, -14.0f}, {-30.0f, 0.0f, 5.0f}});
    EXPECT_FALSE(Tag(0)->activeSelf()) << "in view: its beam shows it";
    ASSERT_TRUE(Tag(1)->activeSelf());
    EXPECT_NEAR(Anchor(1).x, 1.0f - LevelTargetMarkers::kEdgeMargin, 1e-4f);
    EXPECT_FLOAT_EQ(Anchor(1).y, LevelTargetMarkers::kRightSlots[0]);
    EXPECT_EQ(Label(1), "50 m >");
    ASSERT_TRUE(Tag(2)->activeSelf());
    EXPECT_NEAR(Anchor(2).x, LevelTargetMarkers::kEdgeMargin, 1e-4f);
    EXPECT_FLOAT_EQ(Anchor(2).y, LevelTargetMarkers::kLeftSlots[0]);
    EXPECT_EQ(Label(2), "< 30 m");

    // A broken target loses its tag; turning round brings the first one's in.
    markers->targets[1]->SetActive(false);
    // After the half turn the first target lies straight behind, which counts as the right side,
    // hence the arrow in its label.
    Camera::main()->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(Tag(1)->activeSelf());
    EXPECT_TRUE(Tag(0)->activeSelf());
    EXPECT_EQ(Label(0), "50 m >");

    // While the city is not in play nothing is tagged.
    world->SetActive(false);
    Frames(1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Tag(i)->activeSelf()) << i;
}

TEST_F(LevelTargetMarkersHud, ASideShowsItsNearestThreeOneUnderAnother) {
    // Four targets lie to the right at about 90, 30, 70 and 50 m and one to the left, which makes
    // one more on the right than there are slots.
    Targets(
        {{90.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, {70.0f, 0.0f, 1.0f}, {50.0f, 0.0f, -1.0f}, {-60.0f, 0.0f, 0.0f}});
    EXPECT_FALSE(Tag(0)->activeSelf()) << "the farthest on the right waits for a free slot";
    // Target indices from nearest to farthest: 30, 50 and 70 m. The list order differs from the
    // distance order, so slots given out by index would fail.
    const std::size_t order[] = {1, 3, 2};
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_TRUE(Tag(order[k])->activeSelf()) << k;
        EXPECT_FLOAT_EQ(Anchor(order[k]).y, LevelTargetMarkers::kRightSlots[k]) << k;
    }
    // The left side fills its own slots, so this target gets the first one although the right is
    // full.
    EXPECT_FLOAT_EQ(Anchor(4).y, LevelTargetMarkers::kLeftSlots[0]);
    // Removing the nearest frees a slot: the target at 50 m moves up to the first and the one at
    // 90 m finally gets a tag.
    markers->targets[1]->SetActive(false);
    Frames(1);
    EXPECT_TRUE(Tag(0)->activeSelf());
    EXPECT_FLOAT_EQ(Anchor(3).y, LevelTargetMarkers::kRightSlots[0]);
}

}  // namespace
}  // namespace qv::test
