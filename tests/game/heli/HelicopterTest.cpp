/*
 * Checks what Helicopter::Build and Helicopter::BuildControls put together: a parked body with
 * flight and rotors off, an exit point, one boarding trigger and hidden touch buttons. Most checks
 * read the fixture's helicopter after it has settled for a second. The boarding zone and the first
 * button are also used as in play, by moving a hero into the trigger and by sending pointer
 * events, with frames stepped in between so the engine can react.
 */
#include "game/heli/HeliControls.h"
#include "game/heli/Helicopter.h"
#include "game/world/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/game/heli/HeliFixture.h"

namespace qv::test {
namespace {

class HelicopterBuild : public HeliFixture {};

TEST_F(HelicopterBuild, ParksOnItsSkidsWithTheSeamsTheBoardingNeeds) {
    EXPECT_NEAR(heli->transform()->position().y, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(body->mass(), Helicopter::kParkedMass);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(flight->enabled());
    EXPECT_FALSE(propellers->enabled());
    // The lookup goes by interface type, so the components must be reachable without naming their
    // concrete classes.
    for (Component* seam :
         std::initializer_list<Component*>{heli->GetComponent<IDroneFlight>(), heli->GetComponent<IDronePropellers>(),
                                           heli->GetComponent<IPilotSeat>()}) {
        EXPECT_NE(seam, nullptr);
    }

    GameObject* exit = heli->GetChild(Helicopter::kExitPointChild);
    EXPECT_EQ(exit->name(), "Heli_Exit_Point");
    // Beside the cabin, on the ground, clear of the hull.
    EXPECT_NEAR(exit->transform()->position().y, 0.0f, 0.05f);
    // The sphere spans 0.5 to 1.5 above the exit point. Counting just the vehicle layer leaves out
    // the ground, and ignoring triggers leaves out the boarding zone.
    EXPECT_TRUE(Physics::OverlapSphere(exit->transform()->position() + Vector3(0.0f, 1.0f, 0.0f), 0.5f,
                                       LayerMask::Of({kLayerVehicle}), QueryTriggerInteraction::Ignore)
                    .empty());
}

TEST_F(HelicopterBuild, TheBoardingZoneIsATriggerTaggedEnter_HeliWhoseRootIsTheHelicopter) {
    std::vector<Collider*> zones;
    for (Collider* c : heli->GetComponentsInChildren<Collider>()) {
        if (c->isTrigger()) zones.push_back(c);
    }
    // Must stop here on a wrong count, since front() on an empty vector is undefined.
    ASSERT_EQ(zones.size(), 1u);
    Collider* zone = zones.front();
    EXPECT_TRUE(zone->CompareTag("Enter_Heli"));
    EXPECT_NE(zone->gameObject(), heli);
    EXPECT_EQ(zone->transform()->root(), heli->transform());

    // A hero walking up to it is seen by the zone.
    GameObject* hero = GameObject::Create("Hero");
    hero->SetTag("Player");
    hero->transform()->SetPosition({12.0f, 0.0f, 0.0f});
    hero->AddComponent<CapsuleCollider>()->SetCenter({0.0f, 1.0f, 0.0f});
    auto* heroBody = hero->AddComponent<Rigidbody>();
    // Kinematic, so gravity and contacts do not move the hero and its position is the one the test
    // sets.
    heroBody->SetIsKinematic(true);
    struct Seen : Component {
        int entered = 0;
        void OnTriggerEnter(Collider& other) override { entered += other.CompareTag("Enter_Heli") ? 1 : 0; }
    };
    auto* seen = hero->AddComponent<Seen>();
    Frames(2);
    // Twelve units away the hero is still outside, which proves that the later count comes from
    // the move.
    EXPECT_EQ(seen->entered, 0);
    hero->transform()->SetPosition(heli->GetChild(Helicopter::kExitPointChild)->transform()->position());
    Frames(2);
    // Exactly one: staying inside for the second frame must not count as another entry.
    EXPECT_EQ(seen->entered, 1);
}

TEST_F(HelicopterBuild, BuiltTurnedItStandsWhereAskedFacingThatWay) {
    GameObject* turned = Helicopter::Build(nullptr, {30.0f, 0.0f, -20.0f}, 90.0f);
    Seconds(1.0);
    EXPECT_LT(Vector3::Distance(turned->transform()->position(), {30.0f, 0.0f, -20.0f}), 0.05f);
    // A yaw of 90 degrees turns forward from +z to +x, which is Right.
    EXPECT_LT(Vector3::Angle(turned->transform()->forward(), Vector3::Right()), 1.0f);
}

TEST_F(HelicopterBuild, TheControlsAreHiddenTouchButtonsForEveryHelicopterControl) {
    Canvas* canvas = UiFactory::Canvas("HeliCanvas");
    const std::vector<GameObject*> buttons = Helicopter::BuildControls(canvas);
    // Stops on a wrong count, because the loop below indexes the seven names by button position.
    ASSERT_EQ(buttons.size(), 7u);
    const std::string_view names[] = {HeliControls::kUp,    HeliControls::kDown,    HeliControls::kLeft,
                                      HeliControls::kRight, HeliControls::kForward, HeliControls::kBack,
                                      HeliControls::kView};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->name(), names[i]);
        EXPECT_FALSE(buttons[i]->activeSelf());
        EXPECT_NE(buttons[i]->GetComponent<Button>(), nullptr);
    }

    // Shown and pressed, a button holds its control down.
    buttons[0]->SetActive(true);
    Frames(1);
    // The centre is worked out for the same 1280 by 720 screen that the pointer events are given;
    // differing sizes could make the press miss.
    const Vector2 at = buttons[0]->GetComponent<RectTransform>()->ComputeScreenRect(1280.0f, 720.0f).center();
    UiEventSystem::PointerDown(0, at, 1280.0f, 720.0f);
    Frames(1);
    EXPECT_TRUE(TouchControls::GetButton(HeliControls::kUp));
    EXPECT_FALSE(TouchControls::GetButton(HeliControls::kDown));
    UiEventSystem::PointerUp(0, at, 1280.0f, 720.0f);
    Frames(1);
    EXPECT_FALSE(TouchControls::GetButton(HeliControls::kUp));
}

}  // namespace
}  // namespace qv::test
