/*
 * Checks moving a highlight between buttons by key, in two layers. The geometry tests pass plain
 * rectangles to the chooser and compare indices, with -1 for no choice. The screen tests build
 * real buttons with a pop-up above them, send key taps through the touch controls, and compare the
 * highlighted button and the names recorded by clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/time/Time.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiNavigation.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace qv {
namespace {

// The choice of the next button is pure geometry: a small menu laid out in pixels.
//
//   [0 Title-left]                 [1 Coins]
//          [2 Play, wide          ]
//   [3 Left]   [4 Middle]   [5 Right]
//                           [6 Lower right, a little off the column]
const std::vector<Rect> kMenu = {
    {20, 10, 200, 60},   {1060, 10, 200, 60}, {340, 200, 600, 120}, {100, 400, 200, 80},
    {540, 400, 200, 80}, {980, 400, 200, 80}, {1010, 560, 200, 80},
};

TEST(UiNavigationChoice, FollowsRowsAndColumnsBeforeJumpingAcross) {
    struct Case {
        int from;
        NavDirection direction;
        int expected;
    };
    // Sharing a row beats being closer: Right from 0 gives 1, 840 pixels away, not 2, which is 120
    // pixels to the right but 130 below. Yet Up from 3 gives 2, 80 pixels above and 40 aside, not
    // 0, which shares the column but is 330 above. Up from 2 is a tie, as 0 and 1 both lie 120
    // pixels aside, and 0 is expected. The menu has indices 0 to 6, so starting from -1 or 7 finds
    // nothing.
    const Case cases[] = {
        {4, NavDirection::Left, 3},   {4, NavDirection::Right, 5}, {3, NavDirection::Left, -1},
        {5, NavDirection::Right, -1}, {4, NavDirection::Up, 2},    {3, NavDirection::Up, 2},
        {2, NavDirection::Down, 4},   {2, NavDirection::Up, 0},    {5, NavDirection::Down, 6},
        {6, NavDirection::Up, 5},     {6, NavDirection::Down, -1}, {0, NavDirection::Right, 1},
        {1, NavDirection::Left, 0},   {0, NavDirection::Up, -1},   {-1, NavDirection::Down, -1},
        {7, NavDirection::Down, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiNavigation::Choose(kMenu, c.from, c.direction), c.expected)
            << "from " << c.from << " direction " << static_cast<int>(c.direction);
    }
}

TEST(UiNavigationChoice, SkipsEmptyRectsAndStartsTopLeft) {
    std::vector<Rect> rects = kMenu;
    rects[3] = {};
    // With 3 gone, nothing is left in the row of 4, so the choice falls to 0 in another row.
    // Button 2 is no candidate, as its span of 340 to 940 surrounds that of 4.
    EXPECT_EQ(UiNavigation::Choose(rects, 4, NavDirection::Left), 0) << "the gone button is passed over";
    EXPECT_EQ(UiNavigation::TopLeft(kMenu), 0);
    // Height decides first and the left edge second: the two at y 300 beat the one at 301, and of
    // those x 100 beats x 500.
    EXPECT_EQ(UiNavigation::TopLeft({{500, 300, 10, 10}, {100, 300, 10, 10}, {900, 301, 10, 10}}), 1);
    EXPECT_EQ(UiNavigation::TopLeft({}), -1);
}

class UiNavigationScreen : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = UiFactory::Canvas("Menu");
        left = Watched(UiFactory::Button(canvas, "Left", UiPlace::Centered({200, 80}, {-300, 0}), "L"));
        middle = Watched(UiFactory::Button(canvas, "Middle", UiPlace::Centered({200, 80}), "M"));
        right = Watched(UiFactory::Button(canvas, "Right", UiPlace::Centered({200, 80}, {300, 0}), "R"));
        back = Watched(UiFactory::Button(canvas, "Back", UiPlace::At(UiAnchor::TopLeft, {20, -20}, {150, 60}), "B"));
        back->gameObject()->AddComponent<UiBackButton>();
        // A pop-up over the whole screen with its own back button, hidden for now.
        popup = UiFactory::Image(canvas, "Popup", UiPlace::Fill(), {}, Color(0, 0, 0, 0.5f))->gameObject();
        no = Watched(UiFactory::Button(popup, "No", UiPlace::Centered({200, 80}, {0, -100}), "No"));
        no->gameObject()->AddComponent<UiBackButton>();
        // It must start hidden, or it would cover the buttons that the other tests move between.
        popup->SetActive(false);
        nav = GameObject::Create("Navigation")->AddComponent<UiNavigation>();
        nav->firstSelected = middle;
        Frame();
    }
    // Each click adds the button's name to the shared list, so tests can check both which buttons
    // fired and in what order.
    Button* Watched(Button* b) {
        b->onClick += [this, b] { clicked.push_back(b->name()); };
        return b;
    }
    static void Frame() { Engine::Get().Tick(1.0 / 60.0); }
    // A key bound to `control` goes down for a frame and comes up again.
    static void Tap(std::string_view control) {
        TouchControls::PressButton(std::string(control));
        Frame();
        TouchControls::ReleaseButton(std::string(control));
        Frame();
    }

    Button* left = nullptr;
    Button* middle = nullptr;
    Button* right = nullptr;
    Button* back = nullptr;
    Button* no = nullptr;
    GameObject* popup = nullptr;
    UiNavigation* nav = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(UiNavigationScreen, ControlsMoveTheHighlightAndSubmitClicksIt) {
    EXPECT_EQ(UiNavigation::CurrentFocus(), nullptr) << "no highlight until a key is used";
    Tap(UiNavigation::kRight);
    EXPECT_EQ(nav->focused(), middle) << "the first key only shows the highlight, on the screen's first button";
    Tap(UiNavigation::kRight);
    EXPECT_EQ(nav->focused(), right);
    Tap(UiNavigation::kRight);
    EXPECT_EQ(nav->focused(), right) << "nothing further right: the highlight stays";
    // Two steps are needed, from right to middle and from middle to left.
    Tap(UiNavigation::kLeft);
    Tap(UiNavigation::kLeft);
    EXPECT_EQ(nav->focused(), left);
    EXPECT_EQ(UiNavigation::CurrentFocus(), left);
    EXPECT_TRUE(clicked.empty());
    Tap(UiNavigation::kSubmit);
    EXPECT_EQ(clicked, std::vector<std::string>{"Left"});

    left->interactable = false;
    Frame();
    EXPECT_NE(nav->focused(), left) << "a button that can't be used loses the highlight";
    Tap(UiNavigation::kSubmit);
    // The second click shows that the highlight moved to another button. Had it merely vanished,
    // this submit would only have brought it back without clicking.
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_NE(clicked.back(), "Left");
}

TEST_F(UiNavigationScreen, APopupKeepsTheFocusAndTheBackKeyInsideIt) {
    Tap(UiNavigation::kSubmit);
    EXPECT_TRUE(clicked.empty()) << "submit without a highlight only shows it";
    EXPECT_EQ(nav->focused(), middle);

    popup->SetActive(true);
    // The highlight is moved during a tick, not by the activation itself, so a frame must pass
    // before it is read.
    Frame();
    EXPECT_EQ(nav->focused(), no) << "the covered buttons are out of reach; the highlight moves into the pop-up";
    const std::vector<Button*> reachable = UiNavigation::Reachable();
    ASSERT_EQ(reachable.size(), 1u);
    EXPECT_EQ(reachable[0], no);
    // The pop-up has a single button, so there is nowhere to go, and the highlight must not escape
    // to Left underneath.
    Tap(UiNavigation::kLeft);
    EXPECT_EQ(nav->focused(), no);
    Tap(UiNavigation::kBack);
    EXPECT_EQ(clicked, std::vector<std::string>{"No"}) << "the pop-up's back button, not the covered screen's";

    popup->SetActive(false);
    Frame();
    // The same key now reaches the screen's own back button, since the one in the pop-up is
    // inactive again.
    Tap(UiNavigation::kBack);
    EXPECT_EQ(clicked, (std::vector<std::string>{"No", "Back"}));
}

TEST_F(UiNavigationScreen, NavigationOnlyActsWhileItIsLive) {
    nav->SetEnabled(false);
    Tap(UiNavigation::kBack);
    Tap(UiNavigation::kSubmit);
    // A live component would have clicked Back on the first tap. The first submit would only have
    // shown the highlight, which this list can't reveal, so the focus is checked as well.
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(UiNavigation::CurrentFocus(), nullptr);
}

}  // namespace
}  // namespace qv
