/*
 * Checks the shared building blocks of the menu screens: number formatting, the choice of canvas
 * scale, the widgets and the lit backdrop. The first two are plain functions tested with tables of
 * values. The rest build real widgets on an engine, let a frame pass so that layout, scaling and
 * navigation catch up, and then measure screen rectangles, colours or directions.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/menus/MenuCanvasScaler.h"
#include "game/menus/MenuLook.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/UiNavigation.h"
#include "platform/ui/UiScreen.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

TEST(MenuLookFormat, BalancesShowDigitGroupsOfThree) {
    // The ends of the int range are included because INT_MIN has no positive counterpart in an
    // int, so a formatter that just negates its input would overflow. The value 999 is the last
    // one without a separator.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1500, "1,500"},
        {1250000, "1,250,000"},
        {-1500, "-1,500"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(MenuLook::FormatDigitGroups(value), text) << value;
}

TEST(MenuCanvasScalerMatch, ScalesByTheTighterSideOfTheWindow) {
    struct Case {
        float width, height, match;
    };
    // A match of 1 scales by height and 0 by width. 1280x720 is 1.78 times as wide as high and
    // gives 1, while 1024x768 at 1.33 gives 0. A width of zero also gives 1, although its ratio
    // alone would point to 0.
    const Case cases[] = {
        {1280, 720, 1}, {1920, 1080, 1}, {2560, 1080, 1}, {1024, 768, 0}, {800, 1280, 0}, {0, 720, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuCanvasScaler::MatchFor(c.width, c.height), c.match) << c.width << "x" << c.height;
}

class MenuLookScreen : public EngineTest {
protected:
    // The screen size is static and the layout test changes it, so it is put back for the tests
    // that follow.
    void TearDown() override {
        UiScreen::Reset();
        EngineTest::TearDown();
    }
};

// The title bar and a bottom row of buttons stay whole on screen, wide or narrow.
TEST_F(MenuLookScreen, LayoutFitsWideAndPortraitWindows) {
    Canvas* canvas = MenuLook::MenuCanvas("Menu");
    MenuTitleBar bar = MenuLook::TitleBar(canvas, "QORVAN");
    ASSERT_TRUE(bar.cash && bar.diamond && bar.title);
    Button* back = MenuLook::BackButton(canvas, "Back", UiPlace::At(UiAnchor::BottomLeft, {30, 30}, {220, 90}), [] {});
    Button* next =
        MenuLook::PrimaryButton(canvas, "Next", UiPlace::At(UiAnchor::BottomRight, {-30, 30}, {300, 110}), "NEXT");
    for (const Vector2 size : {Vector2{1280, 720}, Vector2{800, 1280}, Vector2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        UiScreen::SetSize(size.x, size.y);
        // The canvas picks its scale for the new size during a frame; measuring at once could
        // still use the old scale.
        Frames(1);
        for (const Component* element :
             {static_cast<const Component*>(bar.title), static_cast<const Component*>(bar.cash),
              static_cast<const Component*>(bar.diamond), static_cast<const Component*>(back),
              static_cast<const Component*>(next)}) {
            const Rect r = element->GetComponent<RectTransform>()->ComputeScreenRect(size.x, size.y);
            EXPECT_GE(r.x, 0.0f) << element->name();
            EXPECT_GE(r.y, 0.0f) << element->name();
            // The small allowance covers float rounding when an edge lies exactly on the border
            // after scaling.
            EXPECT_LE(r.xMax(), size.x + 0.01f) << element->name();
            EXPECT_LE(r.yMax(), size.y + 0.01f) << element->name();
        }
        const Rect coins = bar.cash->GetComponent<RectTransform>()->ComputeScreenRect(size.x, size.y);
        const Rect gems = bar.diamond->GetComponent<RectTransform>()->ComputeScreenRect(size.x, size.y);
        EXPECT_LE(gems.xMax(), coins.x) << "the two balances side by side, not over each other";
    }
}

TEST_F(MenuLookScreen, ButtonsHaveTheirLooksAndTheBackKeyFindsTheBackButton) {
    Canvas* canvas = MenuLook::MenuCanvas("Menu");
    int backs = 0;
    Button* back =
        MenuLook::BackButton(canvas, "Back", UiPlace::At(UiAnchor::BottomLeft, {30, 30}, {220, 90}), [&] { ++backs; });
    Button* buy = MenuLook::PriceTag(canvas, "Buy", UiPlace::Centered({260, 90}), 12500);
    // The back key reaches its button through this navigation object, so it has to exist before
    // the key is pressed below.
    MenuLook::Navigation(GameObject::Create("Navigation"), buy);
    Frames(1);

    EXPECT_EQ(buy->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "12,500");
    MenuLook::SetPrice(buy, 1500000);
    EXPECT_EQ(buy->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "1,500,000");
    EXPECT_EQ(back->hint(), "") << "no key hint without bindings";
    EXPECT_EQ(back->control, std::string(UiNavigation::kBack));
    // A disabled button must differ in tint and also be partly transparent, so it stands out
    // whatever its own colour is.
    buy->interactable = false;
    EXPECT_NE(buy->CurrentTint(), buy->normalColor) << "a disabled button looks disabled";
    EXPECT_LT(buy->CurrentTint().a, 1.0f);
    buy->interactable = true;
    EXPECT_NE(buy->pressedColor, buy->normalColor);

    // A single frame with the control held is enough, and the handler must have run exactly once
    // by then.
    TouchControls::PressButton(std::string(UiNavigation::kBack));
    Frames(1);
    EXPECT_EQ(backs, 1);
}

TEST_F(MenuLookScreen, BackdropIsALitStageWithTheMainCamera) {
    const Vector3 stage{0.0f, 0.0f, 40.0f};
    MenuBackdrop backdrop = MenuLook::Backdrop(stage);
    ASSERT_NE(backdrop.camera, nullptr);
    Frames(1);
    EXPECT_EQ(Camera::main(), backdrop.camera);
    // The target is a point one unit above the stage origin. A dot product over 0.99 between unit
    // vectors allows the view to be off by about eight degrees at most.
    const Vector3 toStage = stage + Vector3{0.0f, 1.0f, 0.0f} - backdrop.camera->transform()->position();
    EXPECT_GT(Vector3::Dot(toStage.Normalized(), backdrop.camera->transform()->forward()), 0.99f)
        << "the camera looks at the podium";
    EXPECT_GT(backdrop.top.y, stage.y);
    EXPECT_GE(backdrop.root->GetComponentsInChildren<Light>().size(), 3u);
    ASSERT_NE(backdrop.podium, nullptr);
}

}  // namespace
}  // namespace qv::test
