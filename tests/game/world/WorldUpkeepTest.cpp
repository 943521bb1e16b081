/*
 * Tests the slow background work of the world: streaming by distance, the day and night cycle,
 * street lamps, the far-object check and a small animation relay. Most of it runs on timers, so
 * the tests step simulated time to just before and just after a deadline and compare the two. The
 * day cycle publishes its progress as a global night level, which the lamps read, and the fixture
 * clears that level around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/traffic/AIContoller.h"
#include "game/world/AnimationController.h"
#include "game/world/DestroyGameObject.h"
#include "game/world/NightLights.h"
#include "game/world/StreetLamps.h"
#include "game/world/daynight.h"
#include "game/world/objopener2.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

class WorldUpkeep : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NightLights::level = 0.0f;
    }
    void TearDown() override {
        NightLights::level = 0.0f;
        EngineTest::TearDown();
    }
};

// The hero at the origin; road paths whose markers stand `x` metres east, city
// areas likewise, and a sleeping traffic root.
TEST_F(WorldUpkeep, StreamingSwitchesPathsAt70AndAreasAt200AndWakesTrafficAfterThreeSeconds) {
    GameObject* hero = GameObject::Create("Hero");
    GameObject* traffic = GameObject::Create("Traffic");
    // Traffic starts asleep because waking it after three seconds is one of the things under test.
    traffic->SetActive(false);
    auto* streaming = hero->AddComponent<objopener2>();
    streaming->ai = traffic;
    // One placed object with its distance from the hero, its kind, and whether it should be on
    // after the checks. The switched object is filled in when the scene is built.
    struct Placed {
        float x;
        bool path;
        bool active;
        GameObject* switched = nullptr;
    };
    // The pairs around 70 and 200 pin the limits: 69.9 m is on and 70 m is already off, and
    // likewise 199.9 m and 200 m for areas.
    std::vector<Placed> placed = {{69.9f, true, true}, {70.0f, true, false}, {10.0f, true, true},
                                  {199.9f, false, true}, {200.0f, false, false}, {350.0f, false, false}};
    for (Placed& p : placed) {
        if (p.path) {
            GameObject* path = GameObject::Create("Path_" + std::to_string(p.x));
            GameObject* marker = GameObject::Create("Marker", path->transform());
            // The path's own origin is far off: the marker's place is what counts.
            path->transform()->SetPosition({0.0f, 0.0f, 500.0f});
            // The marker is placed in world space after its parent has moved. In the other order,
            // moving the path would carry the marker 500 m away with it.
            marker->transform()->SetPosition({p.x, 0.0f, 0.0f});
            // Each object starts in the opposite of its expected state, so a check that never ran
            // cannot pass by luck. Those that start switched off also show that distance is
            // measured to inactive objects.
            path->SetActive(!p.active);
            streaming->paths.emplace_back(marker);
            p.switched = path;
        } else {
            GameObject* area = GameObject::Create("Area_" + std::to_string(p.x));
            // Areas have no marker, so their own origin is measured, here along z instead of x.
            area->transform()->SetPosition({0.0f, 0.0f, p.x});
            area->SetActive(!p.active);
            streaming->areaz.emplace_back(area);
            p.switched = area;
        }
    }
    streaming->paths.emplace_back();  // an empty slot is passed over

    Seconds(1.9);
    for (const Placed& p : placed) EXPECT_EQ(p.switched->activeSelf(), !p.active) << p.x << ": nothing yet";
    Seconds(0.2);
    for (const Placed& p : placed) {
        // At 2.1 s the areas have been switched, but the paths still show their reversed starting
        // state.
        EXPECT_EQ(p.switched->activeSelf(), p.path ? !p.active : p.active) << p.x << ": areas at 2 s";
    }
    // This brings the clock to 2.9 s, shortly before both the traffic and the first path check are
    // due.
    Seconds(0.8);
    EXPECT_FALSE(traffic->activeSelf()) << "traffic sleeps for the first 3 s";
    Seconds(0.2);
    EXPECT_TRUE(traffic->activeSelf());
    for (const Placed& p : placed) EXPECT_EQ(p.switched->activeSelf(), p.active) << p.x << ": paths at 3 s";

    // The checks go on every 2 s as the hero moves.
    hero->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    // The clock moves from 3.1 to 5.2 s, which covers the path check at 5 s. From x = 100 the
    // marker at 10 is now 90 m off and the one at 70 only 30 m.
    Seconds(2.1);
    EXPECT_FALSE(placed[2].switched->activeSelf()) << "the path 90 m behind goes";
    EXPECT_TRUE(placed[1].switched->activeSelf()) << "the path 30 m off comes";
}

// A day-night cycle as the city builds it.
class DayNight : public WorldUpkeep {
protected:
    void SetUp() override {
        WorldUpkeep::SetUp();
        sky = Material::SkyGradient(Color(0.2f, 0.4f, 0.8f), Color(0.8f, 0.85f, 0.9f), Color(0.4f, 0.4f, 0.4f));
        // The cycle's sky has to be the active skybox for its fog colour to be applied, as the
        // island test shows.
        RenderSettings::SetSkybox(sky);
        GameObject* sunObject = GameObject::Create("Sun");
        sun = sunObject->AddComponent<Light>();
        sun->SetType(LightType::Directional);
        GameObject* holder = GameObject::Create("DayNight");
        cycle = holder->AddComponent<daynight>();
        cycle->sky1 = sky;
        cycle->sun = sun;
        // The last number of a look is the sun's intensity, 1 by day and 0.1 by night, and the
        // colour before the two ambient-like entries' end is compared through the named fields in
        // the tests.
        cycle->dayLook = {Color(0.2f, 0.4f, 0.8f), Color(0.8f, 0.85f, 0.9f), Color(0.4f, 0.4f, 0.4f),
                          Color(0.8f, 0.8f, 0.9f), Color(0.4f, 0.4f, 0.4f), 1.0f};
        cycle->nightLook = {Color(0.0f, 0.0f, 0.1f), Color(0.1f, 0.1f, 0.2f), Color(0.0f, 0.0f, 0.0f),
                            Color(0.05f, 0.05f, 0.1f), Color(0.1f, 0.1f, 0.15f), 0.1f};
        auto* player = holder->AddComponent<Animation>();
        daynight::AddBlendClips(*player, *cycle);
        // The player stays disabled between blends; the cycle enables it for the length of one.
        player->SetEnabled(false);
        cycle->daynigthz = player;
        // One frame lets the components start, so the sky holds its daytime values before a test
        // reads them.
        Frames(1);
    }
    float Transition() const { return sky->GetFloat(daynight::kTransition); }
    float Fog() const { return sky->GetFloat(daynight::kFogIntensity); }

    std::shared_ptr<Material> sky;
    Light* sun = nullptr;
    daynight* cycle = nullptr;
};

TEST_F(DayNight, NightFallsAtFortySecondsAndDayComesBackAtAHundredEachBlendingForSevenSeconds) {
    EXPECT_EQ(Transition(), 0.0f);
    EXPECT_EQ(Fog(), 1.0f);
    // This stops shortly before the 40 s mark, and the 0.4 s step below crosses it.
    Seconds(39.8);
    EXPECT_FALSE(cycle->dnchk);
    EXPECT_EQ(Transition(), 0.0f);
    EXPECT_FALSE(NightLights::On());
    Seconds(0.4);
    EXPECT_TRUE(cycle->dnchk) << "the night blend runs at 40 s";
    EXPECT_TRUE(cycle->daynigthz->enabled());
    // The clock is now near 43.5 s, half-way through a blend that runs from 40 to 47 s.
    Seconds(3.25);
    EXPECT_NEAR(Transition(), 0.5f, 0.05f) << "half-way through the blend";
    // The two sky values are complements, so fog intensity falls exactly as the transition rises.
    EXPECT_NEAR(Fog(), 1.0f - Transition(), 1e-6f);
    Seconds(4.0);
    EXPECT_FALSE(cycle->dnchk) << "the blend is over after 7 s";
    EXPECT_FALSE(cycle->daynigthz->enabled());
    EXPECT_FLOAT_EQ(Transition(), 1.0f);
    EXPECT_FLOAT_EQ(Fog(), 0.0f);
    EXPECT_TRUE(NightLights::On());
    // Exact equality is intended here: a finished blend must land on the night look, not merely
    // close to it.
    EXPECT_EQ(RenderSettings::fogColor(), cycle->nightLook.fog);
    EXPECT_EQ(sky->GetColor("_SkyTopColor"), cycle->nightLook.top);
    EXPECT_FLOAT_EQ(sun->intensity(), 0.1f);

    // Some 47.5 s have passed, so waiting another 52.2 s ends just short of 100 s.
    Seconds(100.0 - 47.6 - 0.2);
    EXPECT_FALSE(cycle->dnchk) << "still night just before 100 s";
    EXPECT_TRUE(NightLights::On());
    Seconds(0.4);
    EXPECT_TRUE(cycle->dnchk) << "the day blend runs at 100 s";
    Seconds(7.0);
    EXPECT_FLOAT_EQ(Transition(), 0.0f);
    EXPECT_FLOAT_EQ(Fog(), 1.0f);
    EXPECT_FALSE(NightLights::On());
    EXPECT_EQ(RenderSettings::fogColor(), cycle->dayLook.fog);
    // The clock goes from about 107 to just over 160 s, which shows that the cycle repeats instead
    // of ending after one night.
    Seconds(53.0);
    EXPECT_TRUE(cycle->dnchk) << "and night again at 160 s";
}

TEST_F(DayNight, TheSkysTwoValuesFollowTheBlendValueOnlyWhileABlendRuns) {
    // The blend value is set by hand, with dnchk still false, to show that the flag gates the
    // writing.
    cycle->changingvalue = 0.3f;
    Frames(3);
    EXPECT_EQ(Transition(), 0.0f) << "no blend running: nothing written";
    // Raising the flag by hand leaves the animation player disabled, so nothing animates the value
    // the test has set.
    cycle->dnchk = true;
    cycle->fog = 1.0f;
    Frames(3);
    EXPECT_FLOAT_EQ(Transition(), 0.3f);
    EXPECT_FLOAT_EQ(Fog(), 0.7f);
    // The same value is passed on as the global night level, so lamps elsewhere follow the sky.
    EXPECT_FLOAT_EQ(NightLights::level, 0.3f);
    cycle->changingvalue = 0.8f;
    Frames(3);
    EXPECT_FLOAT_EQ(Transition(), 0.8f);
    EXPECT_FLOAT_EQ(Fog(), 0.2f);
    EXPECT_TRUE(NightLights::On());
}

TEST_F(DayNight, TheIslandsSkyKeepsItsOwnFogWhileTheCitysSkyDarkens) {
    const auto island = Material::SkyGradient(Color(0.1f, 0.1f, 0.3f), Color(0.9f, 0.5f, 0.3f), Color::Black());
    // Another sky becomes active, as on the island, with a fog colour of its own that the cycle
    // must leave alone.
    RenderSettings::SetSkybox(island);
    RenderSettings::SetFogColor(Color(0.9f, 0.5f, 0.3f));
    cycle->dnchk = true;
    cycle->changingvalue = 1.0f;
    Frames(3);
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.9f, 0.5f, 0.3f));
    EXPECT_TRUE(NightLights::On()) << "the city still falls dark for when it comes back";
    RenderSettings::SetSkybox(sky);
    // A single frame after the city's sky returns is enough to bring its night fog back, because
    // the cycle kept its progress meanwhile.
    Frames(1);
    EXPECT_EQ(RenderSettings::fogColor(), cycle->nightLook.fog);
}

TEST_F(WorldUpkeep, StreetLampsLightAtNightUnderTheLampsNearestTheView) {
    GameObject* view = GameObject::Create("View");
    // The view is given the main camera tag, and the lamps are chosen by their distance from it.
    view->SetTag("MainCamera");
    view->AddComponent<Camera>();
    auto glass = Material::Create(ShaderKind::Standard, "Glass");
    GameObject* holder = GameObject::Create("StreetLamps");
    auto* lamps = holder->AddComponent<StreetLamps>();
    lamps->glass = glass;
    // Twenty heads stand 30 m apart, from x = 0 to x = 570, far more than the pool of lights can
    // serve at once.
    for (int i = 0; i < 20; ++i) lamps->lampHeads.push_back({static_cast<float>(i) * 30.0f, 6.3f, 0.0f});
    Frames(2);
    EXPECT_FALSE(lamps->lit());
    // The glass material is shared, so a change of its glow shows on whatever uses it, while real
    // lights come from the small pool.
    EXPECT_EQ(glass->GetColor("_EmissionColor"), lamps->dayGlow);
    for (const auto& light : lamps->pool()) EXPECT_FALSE(light->gameObject()->activeSelf());

    // 0.5 is the lowest level that counts as night; the 0.49 further down must already switch the
    // lamps off.
    NightLights::level = 0.5f;
    view->transform()->SetPosition({300.0f, 2.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(lamps->lit());
    EXPECT_EQ(glass->GetColor("_EmissionColor"), lamps->litGlow);
    ASSERT_EQ(lamps->pool().size(), static_cast<std::size_t>(StreetLamps::kLitLamps));
    for (const auto& light : lamps->pool()) {
        ASSERT_TRUE(light->gameObject()->activeSelf());
        // At x = 300 the nearest heads are 300, 270, 330, 240 and 360, and the sixth is 210 or
        // 390, so none is more than 90 m away.
        EXPECT_LE(std::abs(light->transform()->position().x - 300.0f), 90.0f) << "one of the six nearest";
    }
    // The lights follow the view along the street.
    view->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    // The pool is given a little time to pick its heads again. From x = 0 the six nearest run from
    // 0 to 150.
    Seconds(0.6);
    for (const auto& light : lamps->pool()) EXPECT_LE(light->transform()->position().x, 150.0f);

    NightLights::level = 0.49f;
    Frames(1);
    EXPECT_FALSE(lamps->lit());
    EXPECT_EQ(glass->GetColor("_EmissionColor"), lamps->dayGlow);
    for (const auto& light : lamps->pool()) EXPECT_FALSE(light->gameObject()->activeSelf());
}

TEST_F(WorldUpkeep, TheFarObjectCheckCountsFarReadingsButClearsNothingAndStopsWithoutAPlayer) {
    GameObject* hero = GameObject::Create("Hero");
    GameObject* registry = GameObject::Create("Registry");
    registry->AddComponent<AIContoller>();
    // Adding the component above has to come first, since that is what sets the shared manager
    // used here.
    AIContoller::manager->player = hero;
    GameObject* car = GameObject::Create("Car");
    // The two cars stand at 300.5 m and 300 m, on either side of a strict comparison.
    car->transform()->SetPosition({0.0f, 0.0f, 300.5f});
    auto* check = car->AddComponent<DestroyGameObject>();
    GameObject* near = GameObject::Create("NearCar");
    near->transform()->SetPosition({0.0f, 0.0f, 300.0f});
    auto* nearCheck = near->AddComponent<DestroyGameObject>();
    const Ref<GameObject> carRef(car);
    Seconds(7.0);
    EXPECT_EQ(check->farReadings(), 4) << "at 0, 2, 4 and 6 s";
    EXPECT_EQ(nearCheck->farReadings(), 0) << "exactly 300 m is not far";
    EXPECT_TRUE(carRef) << "autodead clears nothing";
    EXPECT_TRUE(car->activeSelf());

    AIContoller::manager->player = Ref<GameObject>();
    // The clock goes from 7 to 11 s, past the check at 8 s. Without a player that check adds no
    // reading and ends the repetition.
    Seconds(4.0);
    EXPECT_EQ(check->farReadings(), 4) << "the check due at 8 s finds no player and stops";
    AIContoller::manager->player = hero;
    // Restoring the player does not revive the timer, so the count stays at four even after
    // several more intervals.
    Seconds(4.0);
    EXPECT_EQ(check->farReadings(), 4) << "and does not start again";

    check->SetEnabled(false);
    // Disabling the component must leave no pending timer call behind.
    EXPECT_FALSE(check->IsInvoking());
}

TEST_F(WorldUpkeep, TheAnimationRelayFiresGoAndBack) {
    auto controller = std::make_shared<AnimatorController>("Gate");
    controller->AddTrigger("go");
    controller->AddTrigger("back");
    controller->AddState("Shut", 1.0f, true);
    controller->AddState("Open", 1.0f, true);
    // A zero blend time makes the new state current at once, so two frames are enough before it is
    // read.
    controller->AddTransition("Shut", "Open").If("go").Duration(0.0f);
    controller->AddTransition("Open", "Shut").If("back").Duration(0.0f);
    GameObject* gate = GameObject::Create("Gate");
    gate->AddComponent<Animator>()->SetController(controller);
    auto* relay = gate->AddComponent<AnimationController>();
    Frames(2);
    // The relay itself sets the trigger; the controller moves only if its name matches the "go"
    // condition above.
    relay->go();
    Frames(2);
    EXPECT_TRUE(gate->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().IsName("Open"));
    relay->back();
    Frames(2);
    EXPECT_TRUE(gate->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().IsName("Shut"));
}

}  // namespace
}  // namespace qv::test
