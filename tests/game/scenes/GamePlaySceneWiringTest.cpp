/*
 * Checks that components which look up a peer through an interface really find one in the gameplay
 * scene. The fixture loads the scene, fires the gun and collects the scene's components; the main
 * test then runs every recorded seam over that collection and compares the outcome with the
 * waiting list. A second test plays the kick whose trail depends on such a seam. The last test
 * needs no engine: it scans the game's sources as text, so that a lookup which bypasses the
 * record, and would be invisible to the scene test, is reported by file and line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/scenes/GameScenes.h"
#include "game/services/CreateAdvertManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// Seams of the gameplay scene whose peer comes with a later feature; one line why each.
// A seam found in the scene must leave this list, and one not in the scene can't be on it.
const std::map<std::string, std::string> kWaiting = {
    {"kickhit -> IVehicleState", "traffic cars: their traffic state comes with AI traffic"},
    {"kickhit -> IVehicleDriving", "cars the hero can get into come with vehicle entry"},
    {"kickhit -> IVehicleCentre", "a car's driving model comes with drivable cars"},
    {"kickhit -> IPedestrian", "pedestrians walk the streets with AI traffic"},
    {"DamageManager -> IVehicleState", "traffic cars: their traffic state comes with AI traffic"},
    {"DamageManager -> IVehicleDriving", "cars the hero can get into come with vehicle entry"},
    {"DamageManager -> IVehicleCentre", "a car's driving model comes with drivable cars"},
    {"DamageManager -> IPedestrian", "pedestrians walk the streets with AI traffic"},
    {"DamageManager -> IObjectPool",
     "no body is handed out by the weapon system's pool yet (the health never reads it)"},
    {"Qorvan_GameManager -> ITrafficCameras", "the traffic registry comes with AI traffic"},
    {"Qorvan_GameManager -> IMapPlayer", "the HUD map that follows the hero comes with the map and navigation"},
    {"Abilities_on_Video -> IRewardedVideo", "rewarded videos come with adverts"},
};

// The real gameplay scene, in the city, after a shot from the hero's gun (which is
// when the weapon system first pools its effects).
class GamePlayWiring : public EngineTest {
protected:
    // The order matters: the stores and the progress key are set before the scene loads, and the
    // components are collected after the shot, because effects pooled by that first shot would
    // otherwise be absent from the collection.
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Reachability::Reset();
        Log::SetEcho(false);
        RegisterGameScenes();
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
        // The advert manager comes from the first scene of a launch and survives into the city.
        CreateAdvertManager();
        // One frame lets the advert manager start before the scene load it has to survive.
        Frames(1);
        ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
        Frames(3);
        Hold("Shooton", 1);
        Hold("gunshoot", 20);
        Hold("Shooton", 1);
        Engine::Get().ForEachObject(
            [this](GameObject& object) {
                for (const auto& c : object.components()) all.push_back(c.get());
            },
            true);
    }
    // The time scale is global state, so it is put back to normal speed before the next test runs.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    // Keeps the button down for the given number of frames, then runs two more after the release
    // so that the game can react to it. Hold("gunshoot", 20) therefore takes 22 frames.
    static void Hold(const std::string& button, int frames) {
        TouchControls::PressButton(button);
        Frames(frames);
        TouchControls::ReleaseButton(button);
        Frames(2);
    }

    bool HasPeer(const GameObject& object, const PeerSeam& seam) const {
        const auto& cs = object.components();
        return std::any_of(cs.begin(), cs.end(), [&](const auto& c) { return seam.isPeer(*c); });
    }

    /// Whether the scene gives the seam its peer, with what is missing when not.
    bool Found(const PeerSeam& seam, const std::vector<Component*>& consumers, std::string& missing) const {
        // What counts as found depends on where the seam expects its peer. The reason for a
        // failure is written to `missing`, which means something only when the result is false,
        // since some branches fill it before they know the answer.
        switch (seam.where) {
            // Every consumer needs a peer on its own object; the first one without it decides the
            // result and is named in the message.
            case PeerWhere::Own:
                for (const Component* c : consumers) {
                    if (!HasPeer(*c->gameObject(), seam)) {
                        missing = "nothing beside " + c->gameObject()->name();
                        return false;
                    }
                }
                return true;
            // One consumer with a peer beside it is enough here, because the others are allowed to
            // go without.
            case PeerWhere::OwnForSome:
                missing = "beside none of them";
                return std::any_of(consumers.begin(), consumers.end(),
                                   [&](const Component* c) { return HasPeer(*c->gameObject(), seam); });
            case PeerWhere::Elsewhere:
                missing = "nowhere in the scene";
                return std::any_of(all.begin(), all.end(), [&](const Component* c) { return seam.isPeer(*c); });
            // A published peer is reached through a static pointer, so being in the scene is not
            // enough. With a peer present but none awake the seam passes, as nothing could have
            // published itself yet; once one is active and enabled, published() must be true as
            // well. With no peer at all it fails.
            case PeerWhere::Published: {
                bool present = false;
                bool awake = false;
                for (const Component* c : all) {
                    if (!seam.isPeer(*c)) continue;
                    present = true;
                    awake = awake || c->isActiveAndEnabled();
                }
                missing = present ? "not published though one is awake" : "nowhere in the scene";
                return present && (!awake || seam.published());
            }
        }
        return false;
    }

    // Plain pointers to components that the scene's objects own. They are valid only while those
    // objects live, so a test that loads another scene or destroys objects must not go on using
    // them.
    std::vector<Component*> all;
};

// Works in both directions: a seam off the waiting list must find its peer, and a seam on it must
// not. An entry therefore has to be removed in the same change that wires its peer, or this test
// fails.
TEST_F(GamePlayWiring, EverySeamTheScenesComponentsLookUpFindsItsPeer) {
    std::set<std::string> waitingSeen;
    std::ostringstream waiting;
    int seamsInScene = 0;
    for (const PeerSeam& seam : PeerSeams::All()) {
        std::vector<Component*> consumers;
        for (Component* c : all) {
            if (seam.isConsumer(*c)) consumers.push_back(c);
        }
        // A seam nobody in the scene looks up is neither counted nor marked as seen. If it is on
        // the waiting list, the loop over kWaiting below reports it as a stale entry.
        if (consumers.empty()) continue;
        ++seamsInScene;
        const std::string name = seam.Name();
        std::string missing;
        const bool found = Found(seam, consumers, missing);
        if (auto it = kWaiting.find(name); it != kWaiting.end()) {
            waitingSeen.insert(name);
            EXPECT_FALSE(found) << name << " is wired now: take it off the waiting list";
            if (!found) waiting << "  " << name << ": " << it->second << "\n";
        } else {
            EXPECT_TRUE(found) << name << ": " << missing;
        }
    }
    for (const auto& [name, why] : kWaiting) {
        EXPECT_TRUE(waitingSeen.count(name))
            << name << " is on the waiting list but no component of the scene looks it up";
    }
    // Without this, an empty record or an empty scene would pass when the waiting list is empty
    // too.
    EXPECT_GT(seamsInScene, 0);
    std::cout << "Seams of the gameplay scene waiting for a later feature:\n" << waiting.str();
}

TEST_F(GamePlayWiring, TheSuperKickFindsItsTrail) {
    // The seam that sat dead: the kick's trail and foot sparks.
    const auto& seams = PeerSeams::All();
    EXPECT_TRUE(std::any_of(seams.begin(), seams.end(), [](const PeerSeam& s) {
        return s.Name() == "ThirdPersonCharacter -> IAttackTrail" && s.where == PeerWhere::Own;
    })) << "the kick's lookup is recorded";
    GameObject* foot = GameObject::Find("FootSparks");
    ASSERT_EQ(foot, nullptr) << "hidden until a kick";
    // Three frames held and two after the release: the trail and sparks have to exist still when
    // they are looked up next.
    Hold("superkick", 3);
    foot = GameObject::Find("FootSparks");
    ASSERT_NE(foot, nullptr);
    GameObject* trail = GameObject::Find("StrikeTrail");
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->parent()->name(), "RightFootTip");
}

// Every lookup of a peer interface in the game's code goes through the recording
// lookups, so the scene test above sees every seam.
TEST(PeerLookups, NoPeerIsLookedUpAroundTheRecord) {
    namespace fs = std::filesystem;
    const fs::path game = fs::path(QORVAN_TEST_DIR).parent_path() / "game";
    ASSERT_TRUE(fs::is_directory(game)) << game;
    // All texts are read before anything is checked, because an interface declared in one file may
    // be looked up in another that the directory walk reaches earlier.
    std::map<fs::path, std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sources[entry.path()] = text.str();
    }

    // The interfaces and their static pointers, as their headers declare them.
    std::set<std::string> interfaces;
    std::vector<std::string> slots;
    // These patterns match the exact layout of a declaration, single spaces and opening brace
    // included. An interface written differently is not collected, and lookups of it are then not
    // checked. `static inline Ref<IHeroButtons> ins;` gives the slot "IHeroButtons::ins".
    const std::regex declared(R"(class (I[A-Z]\w*) : public Component \{)");
    const std::regex slot(R"(static inline Ref<(I[A-Z]\w*)> (\w+);)");
    for (const auto& [path, text] : sources) {
        for (std::sregex_iterator m(text.begin(), text.end(), declared), end; m != end; ++m) interfaces.insert((*m)[1]);
        for (std::sregex_iterator m(text.begin(), text.end(), slot), end; m != end; ++m) {
            slots.push_back((*m)[1].str() + "::" + (*m)[2].str());
        }
    }
    // One known interface and one known slot prove that the patterns still match; if they matched
    // nothing, the checks below would pass without testing anything.
    ASSERT_TRUE(interfaces.count("IAttackTrail"));
    ASSERT_TRUE(std::find(slots.begin(), slots.end(), "IHeroButtons::ins") != slots.end());

    const std::regex lookup(
        R"(\b(GetComponent|GetComponents|GetComponentInChildren|GetComponentsInChildren|GetComponentInParent|FindObjectOfType|FindObjectsOfType)\s*<\s*(I[A-Z]\w*)\s*>)");
    for (const auto& [path, text] : sources) {
        // Exempt from both checks; the comparison is by file name alone, whatever the folder.
        if (path.filename() == "PeerSeams.h") continue;
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            const std::size_t code = line.find_first_not_of(" \t");
            // Skips blank lines and lines that are wholly a // comment. Text after code on the
            // same line is still searched.
            if (code == std::string::npos || line.compare(code, 2, "//") == 0) continue;
            const std::string where = path.lexically_relative(game).string() + ":" + std::to_string(number);
            for (std::sregex_iterator m(line.begin(), line.end(), lookup), end; m != end; ++m) {
                // The pattern accepts any name shaped like an interface, so the match counts only
                // if that name was collected above as a component interface.
                EXPECT_FALSE(interfaces.count((*m)[2])) << where << " looks up " << (*m)[2] << " directly: use Peers::";
            }
            for (const std::string& s : slots) {
                for (std::size_t at = line.find(s); at != std::string::npos; at = line.find(s, at + 1)) {
                    const std::size_t after = at + s.size();
                    // Accept whole names only: "IHeroButtons::ins" is also the beginning of
                    // "IHeroButtons::instance", where the next character is a letter, so that hit
                    // is passed over.
                    if (after < line.size() &&
                        (std::isalnum(static_cast<unsigned char>(line[after])) || line[after] == '_'))
                        continue;
                    // "Published<" is ten characters long, so the ten before the slot are
                    // compared. The `at >= 10` test comes first because the unsigned subtraction
                    // would wrap round near the start of a line.
                    const bool recorded = at >= 10 && line.compare(at - 10, 10, "Published<") == 0;
                    const std::size_t next = line.find_first_not_of(' ', after);
                    // A single '=' after the slot is the owner setting its pointer, which is
                    // allowed, also when the line ends right after it. `IHeroButtons::ins ==
                    // nullptr` has a second '=', so it counts as a read and fails.
                    const bool publishing = next != std::string::npos && line[next] == '=' &&
                                            (next + 1 >= line.size() || line[next + 1] != '=');
                    EXPECT_TRUE(recorded || publishing) << where << " reads " << s << " directly: use Peers::Published";
                }
            }
        }
    }
}

}  // namespace
}  // namespace qv::test
