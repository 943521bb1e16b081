/*
 * Kills bodies of different tags through their health component and checks what each death leaves
 * behind: health, bar, kill counts, death message, blast, ragdoll, material and delayed removal. A
 * case builds a body with the fixture's helpers or its own SetUp, lowers the health with
 * ApplyDamage and reads the public state back. The kill counters are statics that outlive a body,
 * so a loop that compares them resets them together with the engine. Delayed effects are checked
 * just before and just after they are due.
 */
#include <gtest/gtest.h>

#include "game/combat/DamageManager.h"
#include "game/combat/KillCounters.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/levelmanager.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"
#include "tests/game/combat/CombatFixture.h"

namespace qv::test {
namespace {

// A copy of the seven kill counters at one moment, so one comparison also proves that the counters
// not expected to move stayed put. Field order matters because expected values are written as bare
// lists: {1, 0, 0, 0, 0, 0, 1} means one civilian and one island kill.
struct Counts {
    int civilians, wrestlers, fightEnemy, bombBlast, bank, club, island;
    bool operator==(const Counts&) const = default;
};

// Must list the counters in the field order of Counts. The fields are all ints, so a swapped pair
// would still compile.
Counts Now() {
    return {KillCounters::civilians, KillCounters::wrestlers, KillCounters::fightEnemy, KillCounters::bombBlast,
            KillCounters::bank,      KillCounters::club,      KillCounters::island};
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Counts. Without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "{" << c.civilians << ", " << c.wrestlers << ", " << c.fightEnemy << ", " << c.bombBlast << ", "
              << c.bank << ", " << c.club << ", " << c.island << "}";
}

// One street fighter's death moves six counters at once, all but island.
constexpr Counts kOneFighter{1, 1, 1, 1, 1, 1, 0};

using FighterHealth = CombatTest;

// Blows of 20 take 100 down to 80, 60, 40, 20 and 0, so the death belongs to the fifth blow alone.
TEST_F(FighterHealth, FiveBlowsOfTwentyKillOnTheFifthAndLaterHitsDoNothing) {
    PersonBody f = MakeFighter();
    auto* fighter = f.object->GetComponent<StubFighter>();
    auto* controller = f.object->GetComponent<CharacterController>();
    ASSERT_EQ(f.health->HP, 100);
    ASSERT_TRUE(controller->enabled()) << "enable turns the controller back on";

    for (int blow = 1; blow <= 4; ++blow) {
        f.health->ApplyDamage(20);
        EXPECT_EQ(f.health->HP, 100 - 20 * blow);
        // The bar's x scale is health divided by full health: after the third blow (100 - 60) /
        // 100 = 0.4.
        EXPECT_FLOAT_EQ(f.bar->transform()->localScale().x, (100.0f - 20.0f * static_cast<float>(blow)) / 100.0f);
    }
    // Checked before the fifth blow, so a death that came one blow early could not pass for a
    // correct one.
    EXPECT_EQ(fighter->deaths, 0);
    EXPECT_EQ(Now(), (Counts{}));

    f.health->ApplyDamage(20);
    EXPECT_EQ(f.health->HP, 0);
    EXPECT_EQ(fighter->deaths, 1);
    EXPECT_EQ(Now(), kOneFighter);
    EXPECT_EQ(f.listener->heard, 1);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_FALSE(f.bar->parent()->activeSelf()) << "the bar's frame goes with the fighter";
    EXPECT_EQ(f.audio->clip(), fall) << "entry 1 of the death sounds";
    EXPECT_TRUE(f.audio->isPlaying());
    // The ragdoll check: the limb is handed to physics and its collider is switched on, while the
    // character controller is switched off.
    EXPECT_FALSE(f.limb->isKinematic());
    EXPECT_TRUE(f.limbCollider->enabled());
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(f.skin->sharedMaterial(), skinMaterial) << "no burnt look without blackcolour";

    // Further blows, packs and explosions on the body change nothing.
    f.health->ApplyDamage(20);
    // All three ways of delivering damage are tried on the dead body: a plain int, a pack passed
    // directly and a pack sent as a message.
    f.health->ApplyDamage(DamagePack{500, nullptr});
    f.object->SendMessage("ApplyDamage", DamagePack{50, nullptr});
    EXPECT_EQ(f.health->HP, 0);
    EXPECT_EQ(fighter->deaths, 1);
    EXPECT_EQ(Now(), kOneFighter);
    EXPECT_EQ(f.listener->heard, 1);
    // A lethal pack sets this flag, so its staying false shows that packs reaching a dead body are
    // dropped before they can change it.
    EXPECT_FALSE(f.health->blackcolour);

    // 4.9 s and then 5.1 s after the death bracket the 5 s delay with a tenth of a second to spare
    // on each side.
    Seconds(4.9);
    EXPECT_TRUE(f.object->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(f.object->activeSelf()) << "the body is hidden 5 s after its death";
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

// Health is not clamped at zero: 100 - 150 leaves -50, and the bar's scale becomes -50 / 100 =
// -0.5.
TEST_F(FighterHealth, AnOverkillLeavesHealthNegativeAndKillsOnce) {
    struct Case {
        const char* form;
        bool pack;
    };
    for (const Case c : {Case{"int", false}, Case{"pack", true}, Case{"message", true}}) {
        SCOPED_TRACE(c.form);
        // Each form needs a fresh world and fresh counters. Without the counter reset the second
        // pass would see two deaths and fail the comparison with kOneFighter.
        Engine::Reset();
        KillCounters::ResetAll();
        PersonBody f = MakeFighter();
        GameObject* shooter = GameObject::Create("Shooter");
        // The string_view makes this compare characters; == on two const char pointers would
        // compare addresses.
        if (std::string_view(c.form) == "int") {
            f.health->ApplyDamage(150);
        } else if (std::string_view(c.form) == "pack") {
            f.health->ApplyDamage(DamagePack{150, shooter});
        } else {
            f.object->SendMessage("ApplyDamage", DamagePack{150, shooter});
        }
        EXPECT_EQ(f.health->HP, -50);
        EXPECT_EQ(f.object->GetComponent<StubFighter>()->deaths, 1);
        EXPECT_EQ(Now(), kOneFighter);
        EXPECT_FLOAT_EQ(f.bar->transform()->localScale().x, -0.5f) << "the bar follows the health after the blow";
        // The plain int form carries no shooter, so LatestHit stays null there, while both pack
        // forms record who fired.
        EXPECT_EQ(f.health->LatestHit.Get(), c.pack ? shooter : nullptr);
        // Because the flag is set after the death has been handled, the skin checked below is
        // still the normal one. The flag takes effect at the body's next death.
        EXPECT_EQ(f.health->blackcolour, c.pack) << "a lethal pack sets blackcolour after the death";
        EXPECT_EQ(f.skin->sharedMaterial(), skinMaterial) << "this death is not yet burnt";
    }
}

TEST_F(FighterHealth, EnablingAgainAfterDeathRestoresHealthBarAndController) {
    PersonBody f = MakeFighter();
    auto* controller = f.object->GetComponent<CharacterController>();
    // A pack rather than an int, because a lethal pack is what leaves blackcolour set, and the
    // second death below relies on that for its burnt material.
    f.health->ApplyDamage(DamagePack{120, nullptr});
    Seconds(5.1);
    ASSERT_FALSE(f.object->activeSelf());

    f.object->SetActive(true);
    EXPECT_EQ(f.health->HP, 100);
    EXPECT_EQ(f.health->maxHP, 100);
    EXPECT_EQ(f.bar->transform()->localScale(), Vector3::One());
    EXPECT_TRUE(f.bar->parent()->activeSelf());
    EXPECT_TRUE(controller->enabled());

    // The second life takes damage and dies again, now with the burnt look.
    f.health->ApplyDamage(100);
    // Enabling does not reset the counters: the 2 is one death from each life.
    EXPECT_EQ(Now().fightEnemy, 2);
    EXPECT_EQ(f.skin->sharedMaterial(), burnt);
}

// The death's hide is due at 5 s and the body returns at 2 s. The check comes at 6 s, past the old
// deadline but only 4 s into the new life.
TEST_F(FighterHealth, AFighterBroughtBackBeforeItsHideStaysInPlay) {
    PersonBody f = MakeFighter();
    f.health->ApplyDamage(100);
    Seconds(2.0);
    // The body is still active 2 s after its death, so it has to be switched off first for
    // switching it on to count as a new enable.
    f.object->SetActive(false);
    f.object->SetActive(true);
    Seconds(4.0);
    EXPECT_TRUE(f.object->activeSelf()) << "the last life's hide must not hide the new one";
    EXPECT_EQ(f.health->HP, 100);
}

TEST_F(FighterHealth, IslandEnemyAdvancesOnlyItsOwnCountersAndTheCivilianCount) {
    PersonBody e = MakePerson("Islander", "Enemy", [this](PersonBody& b) {
        b.object->AddComponent<StubFighter>()->deathSoundClips = {hurt, fall};
    });
    // Set after the body was enabled and different from the usual 100, so a blow of 40 kills only
    // if this value is the one in use.
    e.health->HP = 40;
    e.health->ApplyDamage(40);
    EXPECT_EQ(Now(), (Counts{1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(e.object->GetComponent<StubFighter>()->deaths, 1);
    EXPECT_FALSE(e.limb->isKinematic());
    EXPECT_EQ(e.health->HP, 0) << "island enemies keep the health the scene gave them";
}

TEST_F(FighterHealth, TheBarFollowsHealthForStreetFightersAndIslandEnemiesAlike) {
    for (const char* tag : {"Enemyfighter", "Enemy"}) {
        SCOPED_TRACE(tag);
        PersonBody b = MakePerson(std::string("Body_") + tag, tag, [this](PersonBody& p) {
            p.object->AddComponent<StubFighter>()->deathSoundClips = {hurt, fall};
            // A stale scale makes the check for a full bar meaningful: the 1.0 must have been
            // written by the enable and cannot be a scale nobody touched.
            p.bar->transform()->SetLocalScale({0.3f, 1.0f, 1.0f});  // as a last life left it
        });
        EXPECT_FLOAT_EQ(b.bar->transform()->localScale().x, 1.0f) << "full on enable";
        // Three blows take 100 to 40, which puts the bar at 0.4. The blow of 40 after that brings
        // both to zero.
        b.health->ApplyDamage(20);
        b.health->ApplyDamage(20);
        b.health->ApplyDamage(20);
        EXPECT_EQ(b.health->HP, 40);
        EXPECT_FLOAT_EQ(b.bar->transform()->localScale().x, 0.4f);
        b.health->ApplyDamage(40);
        EXPECT_FLOAT_EQ(b.bar->transform()->localScale().x, 0.0f);
        EXPECT_FALSE(b.bar->parent()->activeSelf()) << "the bar's frame goes with the body";
    }
}

// This body has no bar, animator, limbs, audio or fighter script. Its death must cope with each
// missing part without an engine error, and still move the counters and hide the body after 5 s.
TEST_F(FighterHealth, AFighterMissingItsPartsStillDiesAndCounts) {
    Engine::Get().BeginBatch();
    GameObject* bare = GameObject::Create("Bare");
    bare->SetTag("Enemyfighter");
    auto* health = bare->AddComponent<DamageManager>();
    Engine::Get().EndBatch();
    health->ApplyDamage(100);
    EXPECT_EQ(Now(), kOneFighter);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
    Seconds(5.1);
    EXPECT_FALSE(bare->activeSelf());
}

using OtherBodies = CombatTest;

// For these three tags a death moves the civilians counter and no other, so an untagged body is
// counted just like a pedestrian or a dinosaur.
TEST_F(OtherBodies, EveryTagFeedsTheCiviliansCountAndOnlyItsOwn) {
    struct Case {
        const char* tag;
        Counts after;
    };
    for (const Case c : {Case{"Dino", {1, 0, 0, 0, 0, 0, 0}}, Case{"Untagged", {1, 0, 0, 0, 0, 0, 0}},
                         Case{"Human", {1, 0, 0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.tag);
        Engine::Reset();
        KillCounters::ResetAll();
        PersonBody b = MakePerson("Body", c.tag, [](PersonBody&) {});
        b.health->ApplyDamage(100);
        EXPECT_EQ(Now(), c.after);
        EXPECT_EQ(b.listener->heard, std::string_view(c.tag) == "Human" ? 0 : 1)
            << "a pedestrian is hidden before the message, and hidden objects hear nothing";
    }
}

TEST_F(OtherBodies, ADinosaurPlaysDie) {
    PersonBody d = MakePerson("Rex", "Dino", [](PersonBody&) {});
    d.health->ApplyDamage(100);
    // A dinosaur's death is an animation state in place of a ragdoll, so its limbs stay kinematic,
    // and the body is still active right after the blow.
    EXPECT_TRUE(d.animator->GetCurrentAnimatorStateInfo().IsName("die"));
    EXPECT_TRUE(d.object->activeSelf());
    EXPECT_TRUE(d.limb->isKinematic()) << "no ragdoll for dinosaurs";
}

TEST_F(OtherBodies, TheDeathEffectComesFromThePoolWhenItPoolsTheTemplate) {
    class StubPool : public IWeaponPool {
    public:
        bool pools = true;
        int asked = 0;
        // Registering in Pool is the only link between this stub and the health component, which
        // is never handed the pool directly.
        void Awake() override { Pool = this; }
        GameObject* Spawn(const Prefab&, const Vector3&, const Quaternion&) override {
            ++asked;
            // Null tells the caller that the pool does not hold this template, and the death must
            // then create the effect itself. The pooled object's different name keeps it out of
            // what Blasts counts.
            return pools ? GameObject::Create("Pooled") : nullptr;
        }
    };
    for (bool pools : {true, false}) {
        SCOPED_TRACE(pools);
        Engine::Reset();
        // The pool has to be created after the engine reset, in the new world, and before the
        // death that asks for it.
        auto* pool = GameObject::Create("Pool")->AddComponent<StubPool>();
        pool->pools = pools;
        PersonBody b = MakePerson("Body", "Dino", [](PersonBody&) {});
        b.object->transform()->SetPosition({3.0f, 0.0f, -2.0f});
        b.health->ApplyDamage(100);
        EXPECT_EQ(pool->asked, 1);
        EXPECT_EQ(Blasts(), pools ? 0 : 1);
        if (!pools) {
            // The effect made without the pool must appear where the body stands, so the body was
            // moved away from the origin first.
            EXPECT_EQ(GameObject::Find("Blast")->transform()->position(), Vector3(3.0f, 0.0f, -2.0f));
        }
    }
}

class Pedestrian : public CombatTest {
protected:
    PersonBody MakePedestrian() {
        // The ground is built into the navigation mesh before the walker is made, so there is a
        // mesh for its agent to stand on.
        NavMesh::AddBox({0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f}, Quaternion::Identity());
        // EXPECT and not ASSERT, because this method returns a value: GoogleTest's fatal
        // assertions expand to a bare return, which would not compile here.
        EXPECT_TRUE(NavMesh::Build());
        return MakePerson("Walker", "Human", [this](PersonBody& b) {
            auto* walker = b.object->AddComponent<StubPedestrian>();
            walker->walker = b.object->AddComponent<NavMeshAgent>();
            walker->deathSoundClips = {hurt, fall};
        });
    }
};

TEST_F(Pedestrian, FallsAsARagdollStopsWalkingAndVanishesAtOnceWithItsCry) {
    PersonBody p = MakePedestrian();
    // Gives the agent a frame to settle on the mesh. The assertion after it makes sure the later
    // check for a stopped agent is about one that could walk.
    Frames(1);
    auto* agent = p.object->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());

    p.health->ApplyDamage(100);
    EXPECT_FALSE(p.object->activeSelf());
    EXPECT_FALSE(p.limb->isKinematic());
    EXPECT_TRUE(p.limbCollider->enabled());
    EXPECT_TRUE(agent->isStopped());
    EXPECT_EQ(agent->speed(), 0.0f);
    EXPECT_FALSE(p.animator->enabled());
    EXPECT_EQ(Now(), (Counts{1, 0, 0, 0, 0, 0, 0}));

    GameObject* cry = GameObject::Find("Walker death sound");
    ASSERT_NE(cry, nullptr) << "the cry must outlive the hidden body";
    auto* source = cry->GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    // The Ref turns false once the object is destroyed, whereas the raw pointer would dangle and
    // must not be read after the wait.
    const Ref<GameObject> cryRef(cry);
    Seconds(fall->length() + 0.3);
    EXPECT_FALSE(cryRef) << "the cry's source is cleared away once it has played";
}

// The first death comes from a pack and the second from a plain int, so the burnt skin of the
// second can come only from the flag the first one left.
TEST_F(Pedestrian, ALethalPackBurnsOnlyTheNextDeathOfTheSameBody) {
    PersonBody p = MakePedestrian();
    GameObject* shooter = GameObject::Create("Shooter");
    p.health->ApplyDamage(DamagePack{250, shooter});
    EXPECT_EQ(p.skin->sharedMaterial(), skinMaterial);
    EXPECT_TRUE(p.health->blackcolour);
    EXPECT_EQ(p.health->LatestHit.Get(), shooter);

    p.object->SetActive(true);
    EXPECT_EQ(p.health->HP, -150) << "a pedestrian's health is the spawner's business";
    // Enabling did not refill the health: it is still 100 - 250 = -150. The second life therefore
    // has to be given its health by hand.
    p.health->HP = 100;
    p.health->ApplyDamage(100);
    EXPECT_EQ(p.skin->sharedMaterial(), burnt);
    EXPECT_TRUE(p.health->blackcolour) << "blackcolour stays set";
}

// Sets up a hero with a level manager, a fail panel that starts hidden and a health slider inside
// a hidden frame. The panel hangs under the hub, so it goes when the hub is destroyed.
class HeroHealth : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Prefs::UseMemory();
        Engine::Get().BeginBatch();
        GameObject* hub = GameObject::Create("Hub");
        level = hub->AddComponent<levelmanager>();
        auto* game = hub->AddComponent<Qorvan_GameManager>();
        game->SetEnabled(false);  // only its failure panel takes part here
        failpanel = GameObject::Create("FailPanel", hub->transform());
        failpanel->SetActive(false);
        game->failpanel = failpanel;

        GameObject* hud = GameObject::Create("HealthFrame");
        // Starts hidden so that the enable case can tell that enabling the hero is what brings the
        // frame up.
        hud->SetActive(false);
        slider = GameObject::Create("HealthBar", hud->transform())->AddComponent<Slider>();
        slider->maxValue = 1000.0f;
        // 300 is deliberately not the hero's health, so a reading of 1000 after the enable proves
        // the slider was written.
        slider->SetValue(300.0f);
        Engine::Get().EndBatch();

        hero = MakePerson("Hero", "Player", [this](PersonBody& b) { input = b.object->AddComponent<StubHeroInput>(); });
        hero.health->healthbar = slider->gameObject();
        // The hero was already enabled inside MakePerson, before it had a health bar. Switching it
        // off and on runs the enable again with the slider connected.
        hero.object->SetActive(false);
        hero.object->SetActive(true);
    }

    levelmanager* level = nullptr;
    GameObject* failpanel = nullptr;
    Slider* slider = nullptr;
    PersonBody hero;
    StubHeroInput* input = nullptr;
};

TEST_F(HeroHealth, EnableGivesAThousandAndShowsItOnTheSlider) {
    EXPECT_EQ(hero.health->HP, 1000);
    EXPECT_EQ(hero.health->maxHP, 1000);
    EXPECT_FLOAT_EQ(slider->value(), 1000.0f);
    EXPECT_TRUE(slider->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(HeroHealth, TheTwentiethPunchOfFiftyKillsTheHeroAndFailsTheLevel) {
    // Nineteen punches take 19 x 50 = 950 from 1000, leaving 50 for the twentieth.
    for (int punch = 1; punch <= 19; ++punch) hero.health->ApplyDamage(50);
    EXPECT_EQ(hero.health->HP, 50);
    EXPECT_FLOAT_EQ(slider->value(), 50.0f);
    EXPECT_TRUE(input->enabled());
    EXPECT_EQ(Now().civilians, 0);

    hero.health->ApplyDamage(50);
    EXPECT_EQ(hero.health->HP, 0);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(hero.animator->GetCurrentAnimatorStateInfo().IsName("dead"));
    EXPECT_FALSE(input->enabled());
    EXPECT_EQ(Now(), (Counts{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(hero.listener->heard, 1);
    EXPECT_TRUE(hero.limb->isKinematic()) << "the hero does not fall as a ragdoll";

    // The lost level is allowed one frame to reach the fail panel, so the panel is checked only
    // after it.
    Frames(1);
    EXPECT_TRUE(failpanel->activeSelf()) << "the level is lost";

    // A punch on the dead hero must not count a second death.
    hero.health->ApplyDamage(50);
    EXPECT_EQ(Now().civilians, 1);
}

TEST_F(HeroHealth, WithoutALevelManagerTheHeroStillDies) {
    // This removes the whole hub: the level manager, the game manager and the fail panel below it.
    // Neither level nor failpanel may be used after this line.
    Engine::Get().DestroyImmediate(level->gameObject());
    hero.health->ApplyDamage(1000);
    Frames(1);
    EXPECT_FALSE(input->enabled());
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

/// A car: its root carries the body, the traffic state and the driving parts, a
/// child the health component (tagged "Vehicle" like the root).
class VehicleWreck : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        weapons = GameObject::Create("Weapons")->AddComponent<StubWeapons>();
        weapons->launcher = weapons->gameObject()->AddComponent<StubLauncher>();

        Engine::Get().BeginBatch();
        // Parked with others under a container, as the city keeps its cars.
        cars = GameObject::Create("Vehicles");
        GameObject::Create("OtherCar", cars->transform())->SetTag("Vehicle");
        root = GameObject::Create("Car", cars->transform());
        root->SetTag("Vehicle");
        // Turning the car tells its own forward from the world's: the shove must show up along x,
        // not z.
        root->transform()->SetRotation(Quaternion::Euler({0.0f, 90.0f, 0.0f}));  // facing +x
        body = root->AddComponent<Rigidbody>();
        // Differs from the 1000 a wreck gets, so the cases can see whether the mass was changed.
        body->SetMass(1500.0f);
        root->AddComponent<BoxCollider>();
        traffic = root->AddComponent<StubVehicleState>();
        traffic->vehicleStatus = VehicleStatus::AI;
        traffic->vehicleSpeed = 12.0f;
        driving = root->AddComponent<StubDriving>();
        driving->driving = true;
        for (Ref<GameObject>* handle : {&driving->handleTrigger, &driving->handleTrigger1}) {
            GameObject* h = GameObject::Create("Handle", root->transform());
            h->SetTag("Enter_Heli");
            *handle = h;
        }
        centre = root->AddComponent<StubCentre>();
        shell = GameObject::Create("Shell", root->transform())->AddComponent<MeshRenderer>();
        shell->SetSharedMaterial(skinMaterial);
        seat = GameObject::Create("Driver", root->transform())->AddComponent<SkinnedMeshRenderer>();
        seat->SetSharedMaterial(skinMaterial);

        // The health sits on a child, while the body, traffic state and driving parts sit on the
        // root. A death therefore has to work upwards from here, yet stop at the car and not reach
        // the container above it.
        GameObject* child = GameObject::Create("Health", root->transform());
        child->SetTag("Vehicle");
        health = child->AddComponent<DamageManager>();
        health->deadcfx = {burnt};
        health->Effect = blast;
        listener = child->AddComponent<DeathListener>();
        Engine::Get().EndBatch();
    }

    StubWeapons* weapons = nullptr;
    GameObject* cars = nullptr;
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    StubVehicleState* traffic = nullptr;
    StubDriving* driving = nullptr;
    StubCentre* centre = nullptr;
    MeshRenderer* shell = nullptr;
    SkinnedMeshRenderer* seat = nullptr;
    DamageManager* health = nullptr;
    DeathListener* listener = nullptr;
};

TEST_F(VehicleWreck, AWreckIsHeavyShovedBurntUnenterableAndGoneAfterTwoSeconds) {
    health->ApplyDamage(100);
    EXPECT_EQ(body->mass(), 1000.0f);
    EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::EmptyOff);
    EXPECT_EQ(traffic->vehicleSpeed, 0.0f);
    EXPECT_FALSE(driving->driving);
    EXPECT_TRUE(driving->handleTrigger->CompareTag("Untagged"));
    EXPECT_TRUE(driving->handleTrigger1->CompareTag("Untagged"));
    EXPECT_EQ(centre->centre, Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(shell->sharedMaterial(), burnt);
    EXPECT_EQ(seat->sharedMaterial(), burnt);
    EXPECT_EQ(weapons->launcher->unlocks, 1);
    EXPECT_EQ(Now(), (Counts{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(Blasts(), 1);

    // 1,500,000 N forward and 600,000 N up on 1000 kg for one 0.02 s step.
    OnePhysicsStep();
    // 1,500,000 / 1000 x 0.02 = 30 along x and 600,000 / 1000 x 0.02 = 12 upwards. The mass must
    // already be 1000 when the push acts: at 1500 the speeds would be 20 and 8.
    EXPECT_TRUE(Vector3::Approximately(body->velocity(), {30.0f, 12.0f, 0.0f}, 0.05f))
        << body->velocity().x << ", " << body->velocity().y << ", " << body->velocity().z;
    // A push that acted again in this step would double the velocity to 60 and 24.
    OnePhysicsStep();
    EXPECT_TRUE(Vector3::Approximately(body->velocity(), {30.0f, 12.0f, 0.0f}, 0.05f)) << "pushed once only";

    const Ref<GameObject> car(root);
    // Together with the two physics steps this stays just under 2 s. The next wait goes just past
    // it.
    Seconds(1.8);
    EXPECT_TRUE(car && car->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(car) << "the wreck is destroyed 2 s after it died";
    EXPECT_TRUE(cars->activeSelf());
    EXPECT_EQ(cars->childCount(), 1) << "only the wreck goes, not the cars parked beside it";
}

// Dead skips the health check in ApplyDamage, so each call counts and sends its message again. The
// second call at 1 s does not restart the removal: the car is gone at 2.1 s, only 1.1 s after it.
TEST_F(VehicleWreck, KickingAWreckAgainDiesAgainWithoutTouchingItsHealth) {
    health->Dead();
    Seconds(1.0);
    health->Dead();
    EXPECT_EQ(health->HP, 100) << "a direct death leaves the health alone";
    EXPECT_EQ(Now().civilians, 2) << "each direct death counts";
    EXPECT_EQ(listener->heard, 2);
    const Ref<GameObject> car(root);
    Seconds(1.1);
    EXPECT_FALSE(car) << "removed 2 s after the first death";
}

TEST_F(VehicleWreck, AVehicleTheHeroDrivesIsNotWreckedButItsDeathStillCounts) {
    // This status alone separates the case from an ordinary wreck. The count, message and blast
    // still happen, but the mass, handles, paint and removal are left alone.
    traffic->vehicleStatus = VehicleStatus::Player;
    health->ApplyDamage(100);
    EXPECT_EQ(Now().civilians, 1);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_EQ(body->mass(), 1500.0f);
    EXPECT_TRUE(driving->driving);
    EXPECT_TRUE(driving->handleTrigger->CompareTag("Enter_Heli"));
    EXPECT_EQ(shell->sharedMaterial(), skinMaterial);
    EXPECT_EQ(weapons->launcher->unlocks, 0);
    const Ref<GameObject> car(root);
    // Half a second past the 2 s after which a wreck would be gone.
    Seconds(2.5);
    EXPECT_TRUE(car && car->activeSelf());
    EXPECT_FALSE(health->wrecked());
}

TEST_F(VehicleWreck, AVehicleWithoutItsTrafficAndWeaponPartsStillWrecks) {
    // The parts are removed after SetUp, so the death must notice their absence when it runs. The
    // body stays, and its new mass shows that the wrecking still went through.
    Engine::Get().DestroyImmediate(traffic);
    Engine::Get().DestroyImmediate(driving);
    Engine::Get().DestroyImmediate(weapons->gameObject());
    health->ApplyDamage(100);
    EXPECT_EQ(body->mass(), 1000.0f);
    const Ref<GameObject> car(root);
    Seconds(2.1);
    EXPECT_FALSE(car);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

}  // namespace
}  // namespace qv::test
