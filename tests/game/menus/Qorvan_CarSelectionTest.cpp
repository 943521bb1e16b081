/*
 * Tests the garage screen in its real scene: stored prices and the chosen car, paging, buying,
 * doors and lights, the orbiting camera, painting and the layout of the buttons. A case writes any
 * preferences it needs, calls Open() to load the scene and let it start, and then drives the
 * screen through its handlers or through simulated pointer input. Results are read back from the
 * store as well as from the scene, because a later visit and the summoned cars rebuild their state
 * from the same keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/core/ProgressKeys.h"
#include "game/menus/CarSelectionScene.h"
#include "game/menus/Qorvan_CarSelection.h"
#include "game/powers/PowerEffects.h"
#include "game/vehicles/CarModel.h"
#include "game/vehicles/CarPaint.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiScreen.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

namespace Keys = ProgressKeys;

// Pointer events and the picker's rectangle are both worked out for this window size. If they
// differed, a press aimed at the picker would land somewhere else.
constexpr float kW = 1280.0f;
constexpr float kH = 720.0f;

// Key of one car's stored price. A stored price of 0 means the car is owned, and a missing key
// reads as 0 too.
std::string Price(int car) { return std::string(Keys::kCostCarz) + std::to_string(car); }

// The real garage scene, on a store that starts empty (a fresh install) unless a
// case writes keys before Open().
class CarSelection : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        CarSelectionScene::Register();
    }
    void TearDown() override {
        Prefs::UseMemory();
        EngineTest::TearDown();
    }

    // Can be called again within a test to stand for a later visit. The screen pointer is fetched
    // anew each time because loading the scene creates a new component.
    void Open() {
        ASSERT_TRUE(Engine::Get().LoadSceneNow(CarSelectionScene::kName));
        screen = Qorvan_CarSelection::ins.Get();
        ASSERT_NE(screen, nullptr);
        Frames(1);
    }
    int Count() const { return static_cast<int>(screen->vehicleSetting.size()); }
    // An empty reference counts as not active. Only the object's own flag is read, so a hidden
    // parent makes no difference.
    bool Active(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
    Material& Body(int car) { return *screen->vehicleSetting[static_cast<std::size_t>(car)].bodyMat; }
    Material& Rims(int car) { return *screen->vehicleSetting[static_cast<std::size_t>(car)].ringMat; }
    Rect PickerRect(Vector2 size = {kW, kH}) const {
        return screen->colorPicker->GetComponent<RectTransform>()->ComputeScreenRect(size.x, size.y);
    }
    // Presses the picker's square at hue `h`, full saturation, then the top of the
    // brightness bar, so the pick is the pure hue.
    void PickHue(float h) {
        const ColorPicker::Layout layout = ColorPicker::Layout::Of(PickerRect());
        const Vector2 points[] = {layout.SquarePoint(h, 1.0f), {layout.bar.center().x, layout.bar.y}};
        for (const Vector2& at : points) {
            ASSERT_TRUE(UiEventSystem::PointerDown(0, at, kW, kH));
            // The press is held for one frame before the release, so that a picker reading its
            // press once a frame cannot miss it.
            Frames(1);
            UiEventSystem::PointerUp(0, at, kW, kH);
            Frames(1);
        }
    }

    Qorvan_CarSelection* screen = nullptr;
};

// The first-time flag decides whether prices are written. The screen sets it to 1, and from then
// on a 0 written by a purchase must survive each new opening.
TEST_F(CarSelection, PricesAreSeededOnceAndBoughtCarsStayOwned) {
    struct Case {
        const char* what;
        int flagBefore;
        int price2Before;
        int price2After;
    };
    // Car 2 starts at 0 in all three rows, and only the flag differs. With 1 the zero stays and
    // the car is owned; with 0 or -4 the list price is written over it.
    const Case cases[] = {
        {"fresh install", 0, 0, CarSelectionScene::kPrices[2]},
        {"seeded before, car 2 bought", 1, 0, 0},
        {"negative flag: seeded again", -4, 0, CarSelectionScene::kPrices[2]},
    };
    for (const Case& c : cases) {
        Prefs::UseMemory();
        // A fresh install has no keys at all, so for that row nothing is written, not even a zero.
        if (c.flagBefore != 0) Prefs::SetInt(Keys::kFirstTimeCar, c.flagBefore);
        if (c.flagBefore != 0) Prefs::SetInt(Price(2), c.price2Before);
        Open();
        EXPECT_EQ(Prefs::GetInt(Keys::kFirstTimeCar), 1) << c.what;
        EXPECT_EQ(Prefs::GetInt(Price(2)), c.price2After) << c.what;
        EXPECT_EQ(Prefs::GetInt(Keys::kCarz), 0) << c.what;
        // Car 0 comes with the game: on show, owned, ready to select.
        EXPECT_TRUE(Active(screen->Select_Button)) << c.what;
        EXPECT_FALSE(Active(screen->buybutton)) << c.what;
        EXPECT_EQ(screen->carNameUI->text(), CarModel::Styles()[0].name) << c.what;
    }
    ASSERT_EQ(Count(), CarModel::Count());
    // The last row above seeded the store again, so every car now has its list price to compare
    // with.
    for (int n = 0; n < Count(); ++n) EXPECT_EQ(Prefs::GetInt(Price(n)), CarSelectionScene::kPrices[n]);
}

TEST_F(CarSelection, PagingWrapsBothWaysAndShowsOnlyTheCarOnShow) {
    Open();
    const int last = Count() - 1;
    // One step back from car 0 must wrap to the last car instead of reaching -1.
    screen->PreviousVehicle();
    EXPECT_EQ(screen->currentVehicleNumber, last);
    EXPECT_EQ(screen->i, last);
    for (int n = 0; n < Count(); ++n) EXPECT_EQ(Active(screen->vehicleSetting[n].vehicle), n == last) << n;
    // A locked car: its price and the buy button; the choice stays.
    EXPECT_TRUE(Active(screen->buybutton));
    EXPECT_FALSE(Active(screen->Select_Button));
    EXPECT_EQ(screen->guncost->text(), "40,000");
    EXPECT_EQ(Prefs::GetInt(Keys::kCarz), 0);
    // The first bar follows the car on show, even though that car is locked and not the chosen
    // one.
    EXPECT_EQ(screen->specs[0]->value(), static_cast<float>(screen->Damage[static_cast<std::size_t>(last)]));

    screen->NextVehicle();
    EXPECT_EQ(screen->currentVehicleNumber, 0);
    EXPECT_EQ(screen->i, 0);
    EXPECT_TRUE(Active(screen->vehicleSetting[0].vehicle));
    EXPECT_FALSE(Active(screen->vehicleSetting[static_cast<std::size_t>(last)].vehicle));
    EXPECT_TRUE(Active(screen->Particles));
    // Paging sets off the particles for a limited time; the extra tenth of a second takes the
    // check past the end of it.
    Seconds(Qorvan_CarSelection::kParticlesSeconds + 0.1);
    EXPECT_FALSE(Active(screen->Particles));
}

TEST_F(CarSelection, BuyingAtExactlyThePriceAndARefusedPurchase) {
    Open();
    screen->NextVehicle();
    const int price = CarSelectionScene::kPrices[1];

    // One coin short, the purchase must leave cash, price and chosen car as they were and only
    // open the pop-up.
    Prefs::SetInt(Keys::kCash, price - 1);
    screen->buygun();
    EXPECT_TRUE(Active(screen->Buy_PoPUP));
    EXPECT_FALSE(Active(screen->Select_Button));
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), price - 1);
    EXPECT_EQ(Prefs::GetInt(Price(1)), price);
    EXPECT_EQ(Prefs::GetInt(Keys::kCarz), 0);
    EXPECT_TRUE(Log::Contains("Don't have enough money!!!"));
    // Closing the pop-up shows the select and the buy button at once.
    screen->Skip();
    EXPECT_FALSE(Active(screen->Buy_PoPUP));
    EXPECT_TRUE(Active(screen->Select_Button));
    EXPECT_TRUE(Active(screen->buybutton));
    EXPECT_TRUE(screen->colorPicker->enabled());

    // Cash equal to the price is enough. The balance drops to 0, the stored price becomes 0 to
    // mark the car as owned, and car 1 becomes the chosen one.
    Prefs::SetInt(Keys::kCash, price);
    screen->buygun();
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 0);
    EXPECT_EQ(Prefs::GetInt(Price(1)), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::kCarz), 1);
    EXPECT_TRUE(Active(screen->Select_Button));
    EXPECT_FALSE(Active(screen->buybutton));
    EXPECT_EQ(screen->guncost->text(), "");
}

TEST_F(CarSelection, EditedChoicesAndPricesNeverCrashOrGiveACarAway) {
    // With the flag already at 1 the prices are not seeded, so the edited -500 is still in the
    // store when car 2 comes on show.
    Prefs::SetInt(Keys::kFirstTimeCar, 1);
    Prefs::SetInt(Keys::kCarz, -3);
    Prefs::SetInt(Price(2), -500);
    Open();
    EXPECT_TRUE(Log::Contains("the stored car -3 is not in the garage"));
    // A choice outside the garage falls back to car 0, and the store is corrected along with the
    // screen.
    EXPECT_EQ(screen->currentVehicleNumber, 0);
    EXPECT_EQ(Prefs::GetInt(Keys::kCarz), 0);

    screen->NextVehicle();
    screen->NextVehicle();
    EXPECT_TRUE(Log::Contains("the stored price of car 2 is -500"));
    EXPECT_EQ(Prefs::GetInt(Price(2)), CarSelectionScene::kPrices[2]);
    EXPECT_TRUE(Active(screen->buybutton));
    // There is no cash here. Against the edited price 0 would have been enough, as 0 is more than
    // -500, but the restored list price makes the purchase fail.
    screen->buygun();
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 0);
    EXPECT_EQ(Prefs::GetInt(Price(2)), CarSelectionScene::kPrices[2]);
    // Car 1 has no stored price (only car 2's was written), so it counts as owned and stays the choice.
    EXPECT_EQ(Prefs::GetInt(Keys::kCarz), 1);

    // A fresh store and a number past the last car check the upper end of the range, after -3
    // checked the lower one.
    Prefs::UseMemory();
    Prefs::SetInt(Keys::kCarz, 9);
    Open();
    EXPECT_TRUE(Log::Contains("the stored car 9 is not in the garage"));
}

TEST_F(CarSelection, DoorsEaseOpenAndShutAndLightsFollowTheirMode) {
    Open();
    Transform* left = screen->vehicleSetting[0].leftDoor->transform();
    Transform* right = screen->vehicleSetting[0].rightDoor->transform();
    const float open = screen->vehicleSetting[0].doorAxle_y;
    // Euler angles come back between 0 and 360, so a door turned 5 degrees the other way reads
    // 355. Taking off 360 above 180 gives -5, which can be compared with the mirrored door.
    auto yaw = [](Transform* t) {
        const float y = t->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    };
    screen->CarDoors();
    Frames(1);
    // One frame moves a twelfth of the way: a swing, not a jump.
    EXPECT_GT(yaw(left), 1.0f);
    // A twelfth is about 0.08 of the full angle, well under the 0.2 allowed here, while a door
    // that jumped open would be far above it.
    EXPECT_LT(yaw(left), open * 0.2f);
    EXPECT_LT(yaw(right), -1.0f);
    Seconds(2.0);
    EXPECT_NEAR(yaw(left), open, 0.5f);
    EXPECT_NEAR(yaw(right), -open, 0.5f);
    screen->CarDoors();
    Frames(1);
    // After one closing frame eleven twelfths of the angle remain, about 0.92, so the door must
    // still be above 0.8.
    EXPECT_GT(yaw(left), open * 0.8f);
    Seconds(2.0);
    EXPECT_NEAR(yaw(left), 0.0f, 0.5f);
    EXPECT_EQ(screen->DoorsMode, 0);

    EXPECT_FALSE(Active(screen->vehicleSetting[0].lights));
    screen->CarLights();
    // The handler changes only the mode, and the lights take it over in the next frame.
    Frames(1);
    EXPECT_TRUE(Active(screen->vehicleSetting[0].lights));
    screen->CarLights();
    Frames(1);
    EXPECT_FALSE(Active(screen->vehicleSetting[0].lights));
}

TEST_F(CarSelection, DraggingOrbitsTheCameraExceptWhilePressingThePicker) {
    Open();
    screen->Customize_Button_Func();
    // Gives the camera time to settle after the change of view, so that the idle turn measured
    // below is steady.
    Frames(30);
    const Vector3 centre = screen->vehicleRoot->transform()->position();
    // Angle of the camera around the car, seen from above and in degrees. Height plays no part, so
    // a camera that rises or sinks does not count as turning.
    auto heading = [&] {
        const Vector3 d = screen->transform()->position() - centre;
        return std::atan2(d.x, d.z) * 57.29578f;
    };
    // Adds up the turn frame by frame, since comparing only the first and last heading would lose
    // whole circles. A step from 179 to -179 reads as -358 and is corrected to 2. The sum is
    // returned without its sign, so the direction does not matter.
    auto turn = [&](int frames, bool drag) {
        float total = 0.0f;
        for (int f = 0; f < frames; ++f) {
            const float before = heading();
            // Pointer movement is fed in again before each frame, as a drag moves a little further
            // every frame.
            if (drag) Input::AddPointerDelta({30.0f, 0.0f});
            Frames(1);
            float step = heading() - before;
            if (step > 180.0f) step -= 360.0f;
            if (step < -180.0f) step += 360.0f;
            total += step;
        }
        return std::fabs(total);
    };
    // Untouched: the slow turn of its own, 0.1 degrees a frame once settled.
    const float idle = turn(30, false);
    EXPECT_NEAR(idle, 3.0f, 0.5f);

    // Dragging on open screen: the camera follows the pointer, and closes in.
    Input::SetPointerButton(0, true);
    const float dragged = turn(30, true);
    EXPECT_GT(dragged, idle * 5.0f);
    EXPECT_LT(Camera::main()->fieldOfView(), Qorvan_CarSelection::kRestFov);
    Input::SetPointerButton(0, false);
    // Lets the speed of the drag die away, or it would be counted in the next measurement.
    Frames(60);

    // The same drag inside the picker paints instead, and the camera keeps its slow turn.
    const ColorPicker::Layout layout = ColorPicker::Layout::Of(PickerRect());
    const Vector2 at = layout.SquarePoint(0.5f, 0.5f);
    ASSERT_TRUE(UiEventSystem::PointerDown(0, at, kW, kH));
    // The press is given to both the UI and the raw input. The camera therefore sees the same held
    // button as before, and only the picker's press flag can keep it from following.
    Input::SetPointerButton(0, true);
    EXPECT_TRUE(screen->colorPicker->pressFlag());
    const float onPicker = turn(30, true);
    EXPECT_NEAR(onPicker, idle, 0.5f);
    UiEventSystem::PointerUp(0, at, kW, kH);
    Input::SetPointerButton(0, false);
    Frames(1);
    EXPECT_FALSE(screen->colorPicker->pressFlag());
}

TEST_F(CarSelection, OnlyTheHighlightedTargetIsPaintedAndThePaintIsStored) {
    Open();
    const Color bodyBefore = Body(0).color();
    const Color rimsBefore = Rims(0).color();
    Frames(5);
    // Opening the screen and choosing a target paints nothing by itself.
    EXPECT_EQ(Body(0).color().ToColor32(), bodyBefore.ToColor32());
    EXPECT_EQ(Prefs::GetString(CarPaint::Key(CarPaint::Target::Body, 0)), "");

    screen->Customize_Button_Func();
    // Hues run from 0 to 1, with red at 0, green at a third and blue at two thirds, so the stored
    // texts can be told in advance.
    PickHue(1.0f / 3.0f);
    const Color32 green = Color::Green().ToColor32();
    EXPECT_EQ(Body(0).color().ToColor32(), green);
    EXPECT_EQ(Rims(0).color().ToColor32(), rimsBefore.ToColor32());
    EXPECT_EQ(Prefs::GetString(CarPaint::Key(CarPaint::Target::Body, 0)), "#00FF00FF");

    Image* wheelFrame = screen->Customize_Panel->transform()->Find("Wheel_Active")->gameObject()->GetComponent<Image>();
    screen->ActiveWheelColor(wheelFrame);
    // The picker still holds green at this point, so these frames would show rims that took the
    // old colour just by being chosen.
    Frames(2);
    EXPECT_EQ(Rims(0).color().ToColor32(), rimsBefore.ToColor32()) << "choosing the target repaints nothing";
    PickHue(2.0f / 3.0f);
    EXPECT_EQ(Rims(0).color().ToColor32(), Color::Blue().ToColor32());
    EXPECT_EQ(Body(0).color().ToColor32(), green);
    EXPECT_EQ(Prefs::GetString(CarPaint::Key(CarPaint::Target::Rims, 0)), "#0000FFFF");

    // Paging with the wheel highlight chosen turns both highlights off: nothing is painted.
    screen->NextVehicle();
    screen->PreviousVehicle();
    // The panel and the picker are switched on directly and not through the button, so the
    // highlights stay off as paging left them.
    screen->Customize_Panel->SetActive(true);
    screen->colorPicker->SetEnabled(true);
    const Color32 body1 = Body(1).color().ToColor32();
    // Red has not been used so far, so a car that took this pick by mistake would show it.
    PickHue(0.0f);
    EXPECT_EQ(Body(0).color().ToColor32(), green);
    EXPECT_EQ(Rims(0).color().ToColor32(), Color::Blue().ToColor32());
    EXPECT_EQ(Body(1).color().ToColor32(), body1);

    // A later visit shows the stored paint.
    Open();
    EXPECT_EQ(Body(0).color().ToColor32(), green);
    EXPECT_EQ(Rims(0).color().ToColor32(), Color::Blue().ToColor32());
}

TEST_F(CarSelection, ButtonsStayOnScreenAndApartAtEveryWindowShape) {
    Open();
    screen->Customize_Button_Func();
    const Vector2 sizes[] = {{1280, 720}, {800, 1280}, {1920, 1080}, {1024, 768}, {720, 1600}};
    for (const Vector2 size : sizes) {
        UiScreen::SetSize(size.x, size.y);
        Frames(1);
        std::vector<std::pair<std::string, Rect>> shown;
        Engine::Get().ForEachObject([&](GameObject& o) {
            // Buttons on hidden panels are left out, as they can share a place with others without
            // being on screen together.
            if (o.activeInHierarchy() && o.GetComponent<Button>()) {
                shown.emplace_back(o.name(), o.GetComponent<RectTransform>()->ComputeScreenRect(size.x, size.y));
            }
        });
        // The picker is added by hand because the search above collects only objects with a
        // Button.
        shown.emplace_back("Color_Picker", PickerRect(size));
        // With an empty list the checks below would pass without testing anything, so a minimum
        // number is required first.
        ASSERT_GE(shown.size(), 10u);
        for (std::size_t a = 0; a < shown.size(); ++a) {
            const Rect& r = shown[a].second;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= size.x + 0.5f && r.yMax() <= size.y + 0.5f)
                << shown[a].first << " leaves the " << size.x << "x" << size.y << " window";
            // Starting at a + 1 compares each pair once and never a button with itself.
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                const Rect both = Rect::Intersect(r, shown[b].second);
                // Buttons may touch: a shared edge gives an intersection with no width or no
                // height, which is not an overlap.
                EXPECT_TRUE(both.width <= 0.0f || both.height <= 0.0f)
                    << shown[a].first << " overlaps " << shown[b].first << " at " << size.x << "x" << size.y;
            }
        }
    }
}

TEST_F(CarSelection, TheSummonedCarWearsItsStoredPaint) {
    Prefs::SetString(CarPaint::Key(CarPaint::Target::Body, 2), "#112233FF");
    // Text that cannot be read as a colour must be reported under its key and leave the rims as
    // the car's style has them.
    Prefs::SetString(CarPaint::Key(CarPaint::Target::Rims, 3), "not a colour");
    const std::vector<Prefab> cars = PowerEffects::SummonedCars();
    ASSERT_EQ(static_cast<int>(cars.size()), CarModel::Count());
    auto bodyOf = [](GameObject* car) {
        return car->transform()->Find("Body")->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->color();
    };
    auto rimOf = [](GameObject* car) {
        return car->transform()->Find("Rim")->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->color();
    };
    // The paint is checked on the copy placed in the world, not on the prefab it was made from.
    GameObject* painted = Engine::Get().Instantiate(cars[2], Vector3::Zero(), Quaternion::Identity());
    EXPECT_EQ(bodyOf(painted).ToColor32(), Color32(0x11, 0x22, 0x33));
    GameObject* factory = Engine::Get().Instantiate(cars[3], Vector3::Zero(), Quaternion::Identity());
    EXPECT_EQ(rimOf(factory).ToColor32(), CarModel::Styles()[3].rims.ToColor32());
    EXPECT_TRUE(Log::Contains("car paint 'carrims3' is not a colour"));
    // Each summoned car has paint of its own: the other cars keep theirs.
    GameObject* other = Engine::Get().Instantiate(cars[0], Vector3::Zero(), Quaternion::Identity());
    EXPECT_EQ(bodyOf(other).ToColor32(), CarModel::Styles()[0].body.ToColor32());
}

}  // namespace
}  // namespace qv
