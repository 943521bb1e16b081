/*
 * Feeds pointer presses, moves and releases into the event system and checks which element
 * receives them. A press picks the topmost element under the point, and that element keeps the
 * pointer until release, cancellation, hiding or a scroll drag takes it away. Clicks, held
 * controls and raw drag handlers are all built on that ownership. The fixture places two
 * overlapping buttons on a 1280 by 720 screen, so the same few points serve to test stacking,
 * blocking and release. Each pointer id is tracked separately, which the two-finger tests rely on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace qv {
namespace {

// The screen size is passed with each pointer call, so both values must match the layout that the
// hard-coded points assume.
constexpr float kW = 1280.0f;
constexpr float kH = 720.0f;

// A touch pad as game code writes one: raw pointer events, no graphic.
class PadProbe : public Component, public IPointerDownHandler, public IDragHandler {
public:
    // The count rises before the throw, but lastPointer is set only when the handler completes.
    void OnPointerDown(PointerEventData& data) override {
        ++downs;
        if (throwOnDown) throw std::runtime_error("pad broke");
        lastPointer = data.pointerId;
    }
    // Stores the per-move delta, not the distance from the press, so a test can check each step
    // alone.
    void OnDrag(PointerEventData& data) override { drags.push_back(data.delta); }
    int downs = 0;
    int lastPointer = -1;
    bool throwOnDown = false;
    std::vector<Vector2> drags;
};

// Counts clicks through a callback that holds this object's address, so a Clicks must stay in
// place for as long as the watched button may fire.
struct Clicks {
    int count = 0;
    void Watch(Button* b) {
        b->onClick += [this] { ++count; };
    }
};

class UiPointer : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        hud = UiFactory::Canvas("HUD");
        // A covers x 540..740, y 310..410; B overlaps its right half and beyond.
        a = UiFactory::Button(hud, "A", UiPlace::Centered({200, 100}), "A");
        b = UiFactory::Button(hud, "B", UiPlace::Centered({200, 100}, {100, 0}), "B");
        aClicks.Watch(a);
        bClicks.Watch(b);
    }
    // Press and release at one point with no move between, the shortest sequence that makes a
    // click.
    static void Tap(Vector2 p, int id = 0) {
        UiEventSystem::PointerDown(id, p, kW, kH);
        UiEventSystem::PointerUp(id, p, kW, kH);
    }

    Canvas* hud = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    Clicks aClicks, bClicks;
    // B covers x 640 to 840, so the two buttons share 640 to 740. The three points fall left of,
    // inside and right of that band.
    const Vector2 onlyA{560, 360};
    const Vector2 overlap{700, 360};
    const Vector2 onlyB{820, 360};
};

TEST_F(UiPointer, TopMostElementTakesThePointer) {
    EXPECT_EQ(UiEventSystem::Raycast(onlyA, kW, kH), a->gameObject());
    EXPECT_EQ(UiEventSystem::Raycast(overlap, kW, kH), b->gameObject()) << "the later sibling is drawn on top";
    EXPECT_EQ(UiEventSystem::Raycast({5, 5}, kW, kH), nullptr);
    // The left and top edges belong to the rectangle, so x 540 hits and 539.9 misses.
    EXPECT_EQ(UiEventSystem::Raycast({540, 310}, kW, kH), a->gameObject()) << "top-left edge is inside";
    EXPECT_EQ(UiEventSystem::Raycast({539.9f, 310}, kW, kH), nullptr);

    // Labels do not take the pointer, so the button under its own caption gets it.
    const std::vector<GameObject*> stack = UiEventSystem::ElementsAt(overlap, kW, kH);
    ASSERT_EQ(stack.size(), 2u);
    // The list runs from topmost to bottommost, and its first entry agrees with what Raycast
    // returned for the same point.
    EXPECT_EQ(stack[0], b->gameObject());
    EXPECT_EQ(stack[1], a->gameObject());

    Tap(overlap);
    EXPECT_EQ(bClicks.count, 1);
    EXPECT_EQ(aClicks.count, 0);

    // A caption that opts in covers what is under it.
    Text* caption = UiFactory::Text(hud, "Caption", UiPlace::Centered({50, 50}, {60, 0}), "!");
    // The caption spans x 675 to 725 and so covers the overlap point. It takes the pointer only
    // because this flag is turned on.
    caption->raycastTarget = true;
    EXPECT_EQ(UiEventSystem::Raycast(overlap, kW, kH), caption->gameObject());
}

TEST_F(UiPointer, ButtonThatCannotBeUsedBlocksWithoutFiring) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*disable)(Button*);
    };
    const Case cases[] = {
        {"not interactable", [](Button* x) { x->interactable = false; }},
        {"component disabled", [](Button* x) { x->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        c.disable(b);
        EXPECT_FALSE(b->IsInteractable()) << c.what;
        // An unusable button stays a target. If it dropped out of the hit test, the tap would fall
        // through to A.
        EXPECT_EQ(UiEventSystem::Raycast(overlap, kW, kH), b->gameObject()) << c.what;
        Tap(overlap);
        EXPECT_EQ(bClicks.count, 0) << c.what;
        EXPECT_EQ(aClicks.count, 0) << c.what << ": the button below must not get the tap";
        EXPECT_FALSE(b->Click()) << c.what;
        EXPECT_EQ(b->CurrentTint(), b->disabledColor) << c.what;
        // Both switches are restored after each row, so the next row tests its own cause alone and
        // the final click finds a working button.
        b->interactable = true;
        b->SetEnabled(true);
    }
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(bClicks.count, 1);
}

TEST_F(UiPointer, InactivePanelsAndMaskedElementsAreIgnored) {
    RectTransform* popup = UiFactory::Panel(hud, "Popup", {0, 0}, {1, 1});
    // The button covers x 440 to 840 and y 210 to 510, so it hides A at the test point while the
    // panel is active.
    Button* ok = UiFactory::Button(popup, "Ok", UiPlace::Centered({400, 300}));
    Clicks okClicks;
    okClicks.Watch(ok);
    EXPECT_EQ(UiEventSystem::Raycast(onlyA, kW, kH), ok->gameObject());
    // Deactivating the panel also removes its child button from hit testing, and A is reachable
    // again.
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(UiEventSystem::Raycast(onlyA, kW, kH), a->gameObject());
    Tap(onlyA);
    EXPECT_EQ(okClicks.count, 0);
    EXPECT_EQ(aClicks.count, 1);

    // A button scrolled out of a clipped viewport is not there for the pointer.
    ScrollRect* list =
        UiFactory::ScrollView(hud, "List", UiPlace::At(UiAnchor::TopLeft, {0, 0}, {300, 200}), {300, 600});
    Button* row = UiFactory::Button(list->content, "Row", UiPlace::At(UiAnchor::TopLeft, {0, -400}, {300, 100}));
    // The row lies at y 400 to 500 while the window ends at 200, so y 450 is inside the row but
    // clipped away.
    EXPECT_NE(UiEventSystem::Raycast({100, 450}, kW, kH), row->gameObject());
    // Scrolling up by 350 moves the row to y 50 to 150, inside the window, where the same button
    // can be hit.
    list->content->anchoredPosition.y = 350;
    EXPECT_EQ(UiEventSystem::Raycast({100, 100}, kW, kH), row->gameObject());
}

TEST_F(UiPointer, CanvasesStackBySortingOrderThenSceneOrder) {
    Canvas* popup = UiFactory::Canvas("Popup", 10);
    Button* cover = UiFactory::Button(popup, "Cover", UiPlace::Fill());
    Canvas* later = UiFactory::Canvas("Later", 0);
    // Both new buttons fill their canvases, so each raycast below shows which canvas is on top and
    // not a difference in layout.
    Button* under = UiFactory::Button(later, "Under", UiPlace::Fill());

    EXPECT_EQ(UiEventSystem::Raycast(onlyA, kW, kH), cover->gameObject());
    // Below order 0 the popup falls behind both other canvases, which leaves the tie between HUD
    // and Later to decide the hit.
    popup->sortingOrder = -1;
    EXPECT_EQ(UiEventSystem::Raycast(onlyA, kW, kH), under->gameObject())
        << "HUD and Later share order 0; Later comes later in the scene";
    // A disabled canvas takes its elements out of the hit test without deactivating the objects.
    later->SetEnabled(false);
    EXPECT_EQ(UiEventSystem::Raycast(onlyA, kW, kH), a->gameObject());
    later->SetEnabled(true);
    later->renderMode = CanvasRenderMode::WorldSpace;
    EXPECT_EQ(UiEventSystem::Raycast(onlyA, kW, kH), a->gameObject()) << "world-space canvases take no pointer";
}

TEST_F(UiPointer, ClickNeedsUpOverTheButtonThatGotTheDown) {
    int aUps = 0;
    // Watches the release separately from the click, because a release away from the button must
    // raise this event but no click.
    a->onPointerUp += [&] { ++aUps; };

    UiEventSystem::PointerDown(0, onlyA, kW, kH);
    EXPECT_TRUE(a->isPressed());
    EXPECT_EQ(a->CurrentTint(), a->pressedColor);
    UiEventSystem::PointerUp(0, onlyB, kW, kH);
    EXPECT_EQ(aClicks.count + bClicks.count, 0) << "released over another button";
    EXPECT_EQ(aUps, 1) << "the held button hears the release wherever it happens";
    EXPECT_FALSE(a->isPressed());

    UiEventSystem::PointerDown(0, onlyA, kW, kH);
    UiEventSystem::PointerUp(0, {5, 5}, kW, kH);
    EXPECT_EQ(aClicks.count, 0) << "released over nothing";

    UiEventSystem::PointerDown(0, onlyA, kW, kH);
    // Only the element under the final release matters for the click; leaving the button on the
    // way does not cancel the press.
    UiEventSystem::PointerMove(0, onlyB, kW, kH);
    UiEventSystem::PointerMove(0, onlyA, kW, kH);
    UiEventSystem::PointerUp(0, onlyA, kW, kH);
    EXPECT_EQ(aClicks.count, 1) << "wandering off and back still clicks";

    UiEventSystem::PointerDown(0, onlyA, kW, kH);
    // Cancelling ends the press at once, so the later release with the same id has nothing to
    // complete.
    UiEventSystem::PointerCancel(0);
    UiEventSystem::PointerUp(0, onlyA, kW, kH);
    EXPECT_EQ(aClicks.count, 1) << "a cancelled touch never clicks";
    EXPECT_FALSE(a->isPressed());

    EXPECT_FALSE(UiEventSystem::PointerDown(3, {5, 5}, kW, kH)) << "nothing under the point: the game may take it";
}

TEST_F(UiPointer, HeldPedalFollowsEveryFingerAndLetsGoWhenHidden) {
    float throttle = 0.0f;
    // The callback gets 1 while the button is held and 0 once it is let go, like an analogue axis.
    a->BindHold([&](float v) { throttle = v; }, 1.0f, 0.0f);

    UiEventSystem::PointerDown(1, onlyA, kW, kH);
    EXPECT_EQ(throttle, 1.0f);
    UiEventSystem::PointerDown(2, onlyA, kW, kH);
    // The hold lasts until the last finger leaves, but clicks are judged per finger. This release
    // over the pedal counts as a click even though finger 2 keeps it down.
    UiEventSystem::PointerUp(1, onlyA, kW, kH);
    EXPECT_EQ(throttle, 1.0f) << "a second finger still holds the pedal";
    UiEventSystem::PointerUp(2, {5, 5}, kW, kH);
    EXPECT_EQ(throttle, 0.0f);
    EXPECT_EQ(aClicks.count, 1) << "finger 1 came up over the pedal";

    // Pressing two different buttons at once with two fingers.
    bool braking = false;
    // This form of BindHold passes a bool instead of two chosen values.
    b->BindHold([&](bool held) { braking = held; });
    UiEventSystem::PointerDown(1, onlyA, kW, kH);
    UiEventSystem::PointerDown(2, onlyB, kW, kH);
    EXPECT_EQ(throttle, 1.0f);
    EXPECT_TRUE(braking);
    // The control canvas is hidden while both are held: neither may stay stuck.
    hud->gameObject()->SetActive(false);
    EXPECT_EQ(throttle, 0.0f);
    EXPECT_FALSE(braking);
    hud->gameObject()->SetActive(true);
    // The fingers lift only after the canvas is back. Their presses ended with the hiding, so
    // nothing is clicked or released a second time.
    UiEventSystem::PointerUp(1, onlyA, kW, kH);
    UiEventSystem::PointerUp(2, onlyB, kW, kH);
    EXPECT_EQ(throttle, 0.0f);
    EXPECT_EQ(aClicks.count, 1) << "a press that was cut off by hiding does not click later";

    // Destroying a held button (scene unload) releases quietly.
    int ups = 0;
    b->onPointerUp += [&] { ++ups; };
    UiEventSystem::PointerDown(2, onlyB, kW, kH);
    // Unlike hiding, destruction raises no release event. The following PointerUp names a finger
    // whose button no longer exists and must be harmless.
    Engine::Get().DestroyImmediate(b->gameObject());
    EXPECT_EQ(ups, 0);
    UiEventSystem::PointerUp(2, onlyB, kW, kH);
}

TEST_F(UiPointer, TouchButtonHoldsItsControlLikeAKey) {
    // TouchControls is used through static calls, so its state would carry over between tests. It
    // is reset here and again at the end.
    TouchControls::Reset();
    Canvas* canvas = UiFactory::Canvas("Other");
    UiFactory::TouchButton(hud, "Jump_Button", UiPlace::At(UiAnchor::BottomLeft, {0, 0}, {100, 100}), "Jump", "J");
    // The button sits in the bottom-left corner, y 620 to 720, and this is its centre.
    const Vector2 onJump{50, 670};
    UiEventSystem::PointerDown(0, onJump, kW, kH);
    // The pressed state becomes readable at the start of a frame. GetButtonDown is true for that
    // first frame only, while GetButton stays true until release.
    TouchControls::BeginFrame();
    EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
    TouchControls::BeginFrame();
    EXPECT_TRUE(TouchControls::GetButton("Jump")) << "held while the finger stays";
    EXPECT_FALSE(TouchControls::GetButtonDown("Jump"));
    EXPECT_TRUE(TouchControls::IsButtonOffered("Jump"));
    hud->gameObject()->SetActive(false);
    // The release caused by hiding is also seen through a frame step, as one GetButtonUp.
    TouchControls::BeginFrame();
    EXPECT_TRUE(TouchControls::GetButtonUp("Jump")) << "hiding the controls lets go";
    EXPECT_FALSE(TouchControls::GetButton("Jump"));
    EXPECT_FALSE(TouchControls::IsButtonOffered("Jump")) << "keys leave a hidden button alone";
    EXPECT_TRUE(TouchControls::IsButtonOffered("Fire")) << "a control with no button on screen";

    // A second button for the same control, shown: the control is offered again;
    // once both are gone it counts as having no button at all.
    Button* other =
        UiFactory::TouchButton(canvas, "Jump_Again", UiPlace::At(UiAnchor::TopLeft, {0, 0}, {50, 50}), "Jump");
    EXPECT_TRUE(TouchControls::IsButtonOffered("Jump"));
    // Both Jump buttons now exist but are hidden, which is different from having none: the control
    // is not offered until both are destroyed.
    other->gameObject()->SetActive(false);
    EXPECT_FALSE(TouchControls::IsButtonOffered("Jump"));
    Engine::Get().DestroyImmediate(other->gameObject());
    Engine::Get().DestroyImmediate(hud->gameObject());
    EXPECT_TRUE(TouchControls::IsButtonOffered("Jump"));
    TouchControls::Reset();
}

TEST_F(UiPointer, SwipeAcrossButtonsInAScrollViewScrollsInsteadOfClicking) {
    ScrollRect* strip = UiFactory::ScrollView(hud, "Strip", UiPlace::At(UiAnchor::BottomLeft, {0, 0}, {400, 200}),
                                              {1200, 200}, true, false);
    // The item is inside the scrolling content, so one press could become either a click on it or
    // a drag of the strip.
    Button* item = UiFactory::Button(strip->content, "Item", UiPlace::At(UiAnchor::TopLeft, {0, 0}, {200, 200}));
    Clicks itemClicks;
    itemClicks.Watch(item);
    int itemUps = 0;
    item->onPointerUp += [&] { ++itemUps; };
    const Vector2 onItem{100, 620};

    // A small wobble is still a tap.
    UiEventSystem::PointerDown(0, onItem, kW, kH);
    // A move of (4, 3) is 5 pixels long, short enough for the button to keep the press and the
    // strip to stay at 0.
    UiEventSystem::PointerMove(0, onItem + Vector2{4, 3}, kW, kH);
    UiEventSystem::PointerUp(0, onItem + Vector2{4, 3}, kW, kH);
    EXPECT_EQ(itemClicks.count, 1);
    EXPECT_EQ(strip->horizontalNormalizedPosition(), 0.0f);

    UiEventSystem::PointerDown(0, onItem, kW, kH);
    UiEventSystem::PointerMove(0, onItem + Vector2{-30, 0}, kW, kH);
    EXPECT_FALSE(item->isPressed()) << "the drag took the pointer from the button";
    // One release came from the tap above and one from the drag taking over. The real release
    // further down adds no third.
    EXPECT_EQ(itemUps, 2);
    // The pointer stays over the item, whose left edge is at 0 before scrolling, so position alone
    // would not rule out a click.
    UiEventSystem::PointerMove(0, onItem + Vector2{-80, 0}, kW, kH);
    UiEventSystem::PointerUp(0, onItem + Vector2{-80, 0}, kW, kH);
    EXPECT_EQ(itemClicks.count, 1) << "released over the same item after a swipe: no purchase";
    // The whole 80 pixels count, including the part moved before the drag was recognised: 80 / 800
    // = 0.1.
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 80.0f / 800.0f, 1e-4f);
    EXPECT_EQ(itemUps, 2);
}

TEST_F(UiPointer, RawHandlersGetDragsAndAThrowingOneIsReported) {
    // The pad covers x 980 to 1280 over the full height and has no image or text, only the handler
    // component.
    RectTransform* padRect = UiFactory::Element(hud, "LookPad", UiPlace::At(UiAnchor::Right, {}, {300, 720}));
    auto* pad = padRect->gameObject()->AddComponent<PadProbe>();
    const Vector2 onPad{1100, 360};
    EXPECT_EQ(UiEventSystem::Raycast(onPad, kW, kH), pad->gameObject())
        << "a handler takes the pointer without a graphic";

    UiEventSystem::PointerDown(5, onPad, kW, kH);
    EXPECT_EQ(pad->lastPointer, 5);
    UiEventSystem::PointerMove(5, onPad + Vector2{2, 0}, kW, kH);
    // Offsets here are from the press point, while recorded deltas are from the previous move: (2,
    // 0) to (2, -6) gives (0, -6).
    UiEventSystem::PointerMove(5, onPad + Vector2{2, -6}, kW, kH);
    UiEventSystem::PointerUp(5, onPad, kW, kH);
    ASSERT_EQ(pad->drags.size(), 2u) << "a pad's own drag starts on the first move";
    EXPECT_EQ(pad->drags[0], (Vector2{2, 0}));
    EXPECT_EQ(pad->drags[1], (Vector2{0, -6}));

    pad->throwOnDown = true;
    // The engine's counter may already be above zero, so only the increase is checked.
    const int errorsBefore = Engine::Get().errorCount();
    EXPECT_NO_THROW(UiEventSystem::PointerDown(6, onPad, kW, kH));
    EXPECT_EQ(Engine::Get().errorCount(), errorsBefore + 1);
    // Ends the pointer whose press handler threw, before the ordinary tap shows that other
    // elements still respond.
    UiEventSystem::PointerUp(6, onPad, kW, kH);
    pad->throwOnDown = false;
    Tap(onlyA);
    EXPECT_EQ(aClicks.count, 1) << "routing goes on after a handler failed";
}

}  // namespace
}  // namespace qv
