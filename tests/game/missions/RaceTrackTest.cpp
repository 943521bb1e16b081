/*
 * Drives a race track gate by gate without physics and checks its lights, lap times and drawn
 * line. Build must run first in tests that use the fixture's track, since it fills the pointers
 * the helpers follow. Pass enters the detector of the gate that waypointCounter names, and the
 * track's handler moves that counter on, so repeated calls walk round the loop. Lap is built on
 * Pass and lets game time run after the first gate. The last test looks only at the planned gate
 * places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Qorvan_GameManager.h"
#include "game/missions/RaceTrackBuilder.h"
#include "game/missions/TrackManager.h"
#include "game/scenes/GamePlayScene.h"
#include "game/world/CityPlanner.h"
#include "game/world/CitySettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/services/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Format.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

/// A straight track of `gates` gates 20 m apart along z, built as the city builds it,
/// with its labels on a HUD, and a hero tagged "Player" whose child collider drives
/// through.
class RaceTrackTest : public EngineTest {
protected:
    void Build(int gates) {
        std::vector<Vector3> places;
        // Three gates, for example, stand at z 0, 20 and 40, figures the curve test relies on.
        for (int i = 0; i < gates; ++i) places.push_back({0.0f, 0.0f, 20.0f * static_cast<float>(i)});
        hud = UiFactory::Canvas("HUD")->gameObject();
        track = RaceTrackBuilder::Build(places, hud);
        // Runs one frame so that the track's first update is done before a test looks at its
        // gates.
        Frames(1);
        hero = GameObject::Create("Hero");
        hero->SetTag("Player");
        // The collider sits on an untagged child, so the track has to look up the hierarchy to
        // find the "Player" tag.
        GameObject* body = GameObject::Create("Body", hero->transform());
        heroBox = body->AddComponent<BoxCollider>();
    }
    // There is no range check here, so the index must lie between 0 and the number of gates less
    // one.
    GameObject* Gate(int i) const { return track->waypointArray[static_cast<std::size_t>(i)].Get(); }
    // Finds the child by name and uses it unchecked, so renaming the builder's parts breaks these
    // helpers.
    static bool DetectorOn(GameObject* gate) { return gate->transform()->Find("Detector")->gameObject()->activeSelf(); }
    // Reads the glow from the material the pipes hold. Neighbouring gates show different colours
    // at once, which works only if they do not share one material.
    static Color PipeColour(GameObject* gate) {
        return gate->transform()
            ->Find("NeonPipes")
            ->gameObject()
            ->GetComponent<Renderer>()
            ->sharedMaterial()
            ->GetColor("_EmissionColor");
    }
    // Looks at the first light of the group and takes it as standing for the rest.
    static Color LightColour(GameObject* gate) {
        return gate->transform()->Find("lights")->GetChild(0)->gameObject()->GetComponent<Light>()->color();
    }
    /// The hero's body enters the live gate's detector.
    void Pass() {
        // The gate is looked up before the handler is called, because that call moves the counter
        // on.
        GameObject* gate = Gate(track->waypointCounter);
        gate->transform()->Find("Detector")->gameObject()->GetComponent<WaypointDetector>()->OnTriggerEnter(*heroBox);
    }
    /// Passes every gate of one lap, `seconds` of game time spread between the first and last.
    void Lap(double seconds) {
        // Expects the counter at 0 and brings it back there. On four gates, Lap(20.0) passes gate
        // 0, lets 20 s go by and passes gates 1 to 3 at once, so the whole time falls inside the
        // lap.
        const int gates = static_cast<int>(track->waypointArray.size());
        for (int i = 0; i < gates; ++i) {
            Pass();
            if (i == 0) Seconds(seconds);
        }
    }

    GameObject* hud = nullptr;
    TrackManager* track = nullptr;
    GameObject* hero = nullptr;
    BoxCollider* heroBox = nullptr;
};

TEST_F(RaceTrackTest, TheLiveGateGlowsTheNextOneWarnsAndPassingMovesBothOn) {
    Build(8);
    ASSERT_EQ(track->waypointArray.size(), 8u);
    EXPECT_TRUE(DetectorOn(Gate(0)));
    // Exactly one detector may be on; otherwise a driver could skip ahead or count a gate twice.
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(DetectorOn(Gate(i))) << i;
    EXPECT_EQ(PipeColour(Gate(0)), track->activeWaypointColor);
    EXPECT_EQ(LightColour(Gate(0)), track->activeWaypointColor);
    // The next gate is lit as a warning while its detector is still off, so colour and detection
    // are separate states.
    EXPECT_EQ(PipeColour(Gate(1)), track->nextWaypointColor);

    Pass();
    EXPECT_EQ(track->waypointCounter, 1);
    EXPECT_FALSE(DetectorOn(Gate(0)));
    EXPECT_EQ(PipeColour(Gate(0)), track->inactiveWaypointColor);
    EXPECT_EQ(LightColour(Gate(0)), track->inactiveWaypointColor);
    EXPECT_TRUE(DetectorOn(Gate(1)));
    EXPECT_EQ(PipeColour(Gate(1)), track->activeWaypointColor);
    EXPECT_EQ(PipeColour(Gate(2)), track->nextWaypointColor);

    // Six passes take the counter from 1 to 7, the last gate, and the one after them wraps it to
    // 0.
    for (int i = 1; i < 7; ++i) Pass();
    EXPECT_EQ(track->waypointCounter, 7);
    EXPECT_EQ(PipeColour(Gate(0)), track->nextWaypointColor) << "after the last gate comes the first";
    Pass();
    EXPECT_EQ(track->waypointCounter, 0);
    EXPECT_TRUE(DetectorOn(Gate(0)));
}

TEST_F(RaceTrackTest, OnlyThePlayersBodyAdvancesTheTrack) {
    Build(3);
    GameObject* car = GameObject::Create("Car");
    car->SetTag("Vehicle");
    GameObject* wheel = GameObject::Create("Wheel", car->transform());
    auto* wheelBox = wheel->AddComponent<BoxCollider>();
    auto* detector = Gate(0)->transform()->Find("Detector")->gameObject()->GetComponent<WaypointDetector>();
    // The wheel's parent is tagged "Vehicle", so looking up the hierarchy must end in a refusal
    // here.
    detector->OnTriggerEnter(*wheelBox);
    EXPECT_EQ(track->waypointCounter, 0);
    GameObject* walker = GameObject::Create("Walker");
    walker->SetTag("Human");
    detector->OnTriggerEnter(*walker->AddComponent<BoxCollider>());
    EXPECT_EQ(track->waypointCounter, 0);
    // The hero stands under a group object and his collider is on a limb.
    GameObject* group = GameObject::Create("Players");
    // With an untagged object above the hero, looking at the topmost parent alone would miss him;
    // the search must find the tag on the way up.
    hero->transform()->SetParent(group->transform());
    Pass();
    EXPECT_EQ(track->waypointCounter, 1);
}

TEST_F(RaceTrackTest, TheFirstLapIsTheBestAFasterOneReplacesItAnEqualOneDoesNot) {
    Build(4);
    GameObject* panel = track->lapPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf()) << "no lap times before the first lap";
    // 999 stands for no lap yet, so the first lap of 20 s beats it without a special case.
    EXPECT_EQ(track->bestLapTime, 999.0f);

    Lap(20.0);
    EXPECT_TRUE(panel->activeSelf());
    const float first = track->bestLapTime;
    EXPECT_NEAR(first, 20.0f, 0.05f);
    EXPECT_EQ(track->bestLapTime_UI->text(), TrackManager::LapText(first));
    EXPECT_EQ(track->lapTime, first) << "the finished lap's time stays until the next lap starts";
    // Time passes with the counter back at gate 0, where no lap is running, so the lap time must
    // not change by even a fraction.
    Seconds(1.0);
    EXPECT_EQ(track->lapTime, first) << "the clock stopped at the last gate";

    Lap(25.0);
    EXPECT_EQ(track->bestLapTime, first) << "a slower lap";
    // An exactly equal lap is staged by hand, since frame steps might not reproduce the same time.
    // LapTimerMethod runs once with the counter on the last gate and once with it back at 0, the
    // change that marks the end of a lap.
    track->lapTime = first;
    track->waypointCounter = static_cast<int>(track->waypointArray.size()) - 1;
    track->LapTimerMethod();
    track->waypointCounter = 0;
    track->LapTimerMethod();
    EXPECT_EQ(track->bestLapTime, first);

    // Below the 20 s best, so both the stored time and its label must change.
    Lap(12.0);
    EXPECT_NEAR(track->bestLapTime, 12.0f, 0.05f);
    EXPECT_EQ(track->bestLapTime_UI->text(), TrackManager::LapText(track->bestLapTime));
}

TEST_F(RaceTrackTest, LapTimesShowTwoDecimalsInThePlayersNumberFormat) {
    EXPECT_EQ(TrackManager::LapText(12.0f + 1.0f / 3.0f), "12.33 sec");
    EXPECT_EQ(TrackManager::LapText(0.0f), "0.00 sec");
    // Shows rounding rather than cutting: 61.006 becomes 61.01, not 61.00.
    EXPECT_EQ(TrackManager::LapText(61.006f), "61.01 sec");
    // The second entry is the decimal mark, so the same time now reads 12,33.
    Format::SetCulture({".", ","});
    EXPECT_EQ(TrackManager::LapText(12.0f + 1.0f / 3.0f), "12,33 sec");
    // The culture is global, so it is put back before other tests format numbers.
    Format::SetCulture({});
}

TEST_F(RaceTrackTest, ASingleGateTrackCannotBePassedAndAnEmptyTrackSwitchesOff) {
    Build(1);
    EXPECT_FALSE(DetectorOn(Gate(0))) << "the gate after the live one is the live one, switched off again";

    GameObject* empty = GameObject::Create("Empty_Track");
    auto* lone = empty->AddComponent<TrackManager>();
    // No frame has run since the component was added, so a track without gates switches itself off
    // as it is created.
    EXPECT_FALSE(empty->activeSelf());
    // Neither a gate nor a track entry exists here, and the call must return without moving the
    // counter.
    lone->PassedThroughThisPoint(nullptr);
    EXPECT_EQ(lone->waypointCounter, 0);
}

TEST_F(RaceTrackTest, ADetectorWithoutTrackOrSoundSaysSoAndCarriesOn) {
    // This gate has no track above it and no sound child, the two things the detector looks for.
    GameObject* gate = GameObject::Create("Stray_Gate");
    GameObject* detector = GameObject::Create("Detector", gate->transform());
    detector->AddComponent<BoxCollider>();
    auto* lost = detector->AddComponent<WaypointDetector>();
    EXPECT_TRUE(Log::Contains("Did not found TrackManager by name, try checking your track manager name. ->"));
    EXPECT_TRUE(Log::Contains("Did not found sound gameobject. -> "));
    // Nothing in this test marks the collider as a trigger; the detector does that itself, even
    // when its track is not found.
    EXPECT_TRUE(detector->GetComponent<BoxCollider>()->isTrigger());
    GameObject* hero = GameObject::Create("Hero");
    hero->SetTag("Player");
    // There is nothing to compare afterwards: the test passes if entering a detector without a
    // track returns normally.
    lost->OnTriggerEnter(*hero->AddComponent<BoxCollider>());
}

TEST_F(RaceTrackTest, TheTrackLineIsTheQuadraticCurveThroughEachGatesAnchors) {
    Build(3);
    Frames(1);
    auto* line = track->GetComponent<WaypointRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positions.size(), 15u) << "five samples per gate";
    EXPECT_EQ(track->GetComponent<LineRenderer>()->positionCount(), 15);
    // Gate 1's curve runs from its own place (z 20) to the next gate (z 40) through the midpoint.
    const Vector3 p0 = line->startingPoints[1]->transform()->position();
    const Vector3 pm = line->middlePoints[1]->transform()->position();
    const Vector3 p1 = line->endingPoints[1]->transform()->position();
    // Index 7 is 5 * 1 + 2, sample 2 of gate 1, so t is 0.4. The three weights are 0.36, 0.48 and
    // 0.16 and add up to 1; with z at 20, 30 and 40 the point lies at 28.
    const float t = 2.0f / 5.0f;
    const Vector3 expected = p0 * ((1 - t) * (1 - t)) + pm * (2 * (1 - t) * t) + p1 * (t * t);
    EXPECT_NEAR((line->positions[7] - expected).Magnitude(), 0.0f, 1e-4f);
    // Index 5 is gate 1's first sample, where t is 0 and the curve gives its starting point.
    EXPECT_EQ(line->positions[5], p0);

    // The builder keeps every gate's lights and sound at the track's settings.
    track->lightRange = 22.0f;
    // Both settings change after the track was built, so the next frame has to carry them to the
    // gates again.
    track->waypointSound = 0.35f;
    Frames(1);
    EXPECT_EQ(Gate(2)->transform()->Find("lights")->GetChild(1)->gameObject()->GetComponent<Light>()->range(), 22.0f);
    EXPECT_EQ(Gate(2)->transform()->Find("sound")->gameObject()->GetComponent<AudioSource>()->volume(), 0.35f);
}

TEST(RaceTrackPlaces, TheCityTrackIsALoopOfEightGatesOneARoad) {
    const CityLayout layout = CityPlanner::Plan(CitySettings{}, GamePlayScene::kCitySeed);
    const std::vector<Vector3> gates = RaceTrackBuilder::GatePlaces(layout, layout.bounds.center());
    ASSERT_EQ(gates.size(), 8u);
    for (std::size_t i = 0; i < gates.size(); ++i) {
        // The remainder closes the loop: gate 7 is measured against gate 0, so the last stretch
        // must be long enough too.
        const Vector3 step = gates[(i + 1) % gates.size()] - gates[i];
        EXPECT_GT(step.Magnitude(), 20.0f) << i;
        // Each gate stands on a road's centre line.
        bool onRoad = false;
        for (const CityRoad& road : layout.roads) {
            // The 0.5 lerp is the middle of the road's length, so a gate must stand within 0.5 of
            // a road's midpoint, not just anywhere along it.
            onRoad = onRoad || (Vector3::Lerp(road.start, road.end, 0.5f) - gates[i]).Magnitude() < 0.5f;
        }
        EXPECT_TRUE(onRoad) << i;
    }
}

}  // namespace
}  // namespace qv::test
