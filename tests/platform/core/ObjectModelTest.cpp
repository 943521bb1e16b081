/*
 * Covers how objects, components and transforms are found, linked and removed, plus the two ways
 * they signal each other: messages sent by name and typed events. Small local components stand in
 * for game code, one with handlers and one that is empty and exists only to be searched for. Most
 * tests need no frames, because searches, messages, reparenting and instantiation act within the
 * call; frames are run where a destroyed object must be gone or an update must have happened.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

// Message arguments are matched by type, so the sender has to pass this very struct for the
// handler to run.
struct DamagePackStub {
    float damage = 0;
};

class Health : public Component {
public:
    float hp = 100;
    int deaths = 0;
    // Handlers are registered in the constructor, by name, so they are in place before any hook of
    // the component runs. One takes an argument and the other none.
    Health() {
        ReceiveMessage("ApplyDamage", &Health::ApplyDamage);
        ReceiveMessage("OnDead", &Health::OnDead);
    }
    void ApplyDamage(const DamagePackStub& pack) { hp -= pack.damage; }
    void OnDead() { ++deaths; }
};

class Marker : public Component {};

class CoreObjects : public EngineTest {};

TEST_F(CoreObjects, ComponentsInChildrenIncludeSelfAndSkipInactiveUnlessAsked) {
    auto* root = GameObject::Create("Root");
    root->AddComponent<Marker>();
    auto* a = GameObject::Create("A", root->transform());
    a->AddComponent<Marker>();
    auto* hidden = GameObject::Create("Hidden", root->transform());
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    auto* deep = GameObject::Create("Deep", a->transform());
    auto* deepMarker = deep->AddComponent<Marker>();

    // Root, A and Deep make three; the hidden object is counted only when inactive ones are asked
    // for, giving four.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 3u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 4u);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), root->GetComponent<Marker>());
    // The upward search begins at the object itself, so Deep's own marker wins over the one on A.
    EXPECT_EQ(deep->GetComponentInParent<Marker>(), deepMarker);
    // The starting object gets no exception: being inactive, it hides its own marker unless the
    // flag is passed.
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(hidden->GetComponentInChildren<Marker>(true), nullptr);
}

TEST_F(CoreObjects, FindByTagTypeAndNameSeeActiveObjectsOnly) {
    auto* cam = GameObject::Create("Cam");
    cam->SetTag("MainCamera");
    // Shares the camera's tag but is inactive, so a search that ignored active state would count
    // it as a match once the other camera is switched off.
    auto* off = GameObject::Create("OffCam");
    off->SetTag("MainCamera");
    off->SetActive(false);
    for (int i = 0; i < 3; ++i) GameObject::Create("E" + std::to_string(i))->SetTag("Enemy");
    GameObject::Create("Boss")->AddComponent<Marker>();

    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), cam);
    EXPECT_EQ(GameObject::CountWithTag("Enemy"), 3);
    cam->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), nullptr);
    EXPECT_EQ(GameObject::Find("OffCam"), nullptr);
    EXPECT_EQ(GameObject::Find("Boss"), FindObjectOfType<Marker>()->gameObject());
    EXPECT_EQ(Engine::Get().FindComponentByTypeName("Marker")->gameObject()->name(), "Boss");

    auto* e0 = GameObject::Find("E0");
    // Changing the tag must take the object out of the old group at once, with no frame in
    // between: three enemies become two.
    e0->SetTag("Untagged");
    EXPECT_EQ(GameObject::CountWithTag("Enemy"), 2);
    Destroy(GameObject::Find("E1"));
    // The destroyed enemy leaves the count only after the frame ends.
    Frames(1);
    EXPECT_EQ(GameObject::CountWithTag("Enemy"), 1);
}

TEST_F(CoreObjects, MessagesReachEveryHandlerWithOrWithoutArgument) {
    auto* o = GameObject::Create("Fighter");
    auto* h1 = o->AddComponent<Health>();
    // Two components of the same type on one object: each gets the message, so each drops from 100
    // to 70 by itself.
    auto* h2 = o->AddComponent<Health>();
    o->AddComponent<Marker>();
    o->SendMessage("ApplyDamage", DamagePackStub{30});
    o->SendMessage("OnDead");
    // Nothing handles this name, and sending it is allowed.
    o->SendMessage("NobodyListens", 5);
    EXPECT_FLOAT_EQ(h1->hp, 70);
    EXPECT_FLOAT_EQ(h2->hp, 70);
    EXPECT_EQ(h1->deaths, 1);

    // The name matches but the type does not, so the handler is skipped, health stays at 70, and
    // the mismatch is logged.
    o->SendMessage("ApplyDamage", std::string("wrong"));
    EXPECT_FLOAT_EQ(h1->hp, 70);
    EXPECT_TRUE(Log::Contains("wrong kind of argument"));

    o->SetActive(false);
    o->SendMessage("OnDead");
    EXPECT_EQ(h1->deaths, 1) << "inactive objects receive no messages";
}

TEST_F(CoreObjects, EventsCallListenersInOrderAndAllowUnsubscribeDuringInvoke) {
    Event<int> onHit;
    std::vector<int> seen;
    // Declared ahead of the first listener because that lambda captures it by reference. The real
    // token is stored only after the second listener subscribes, which is still before any Invoke.
    Event<int>::Token second = 0;
    onHit += [&](int v) {
        seen.push_back(v);
        onHit.Unsubscribe(second);
    };
    second = onHit.Subscribe([&](int v) { seen.push_back(v * 10); });
    onHit.Invoke(1);
    onHit.Invoke(2);
    // The first Invoke gives 1 and then 10, as a listener removed in the middle of a pass still
    // gets that pass. The second gives only 2, and unsubscribing the same token again does no
    // harm.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST_F(CoreObjects, TransformHierarchyKeepsWorldPoseAndReadsEulerIn0To360) {
    auto* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    auto* child = GameObject::Create("C");
    child->transform()->SetPosition({10, 0, 5});
    // Reparenting keeps the world pose and works out a new local one.
    child->transform()->SetParent(parent->transform());
    EXPECT_TRUE(Vector3::Approximately(child->transform()->position(), {10, 0, 5}, 1e-4f));
    // The world offset from the parent is (0, 0, 5). Under a 90 degree turn about y, the parent's
    // x axis points along world -z, so the same offset reads as -5 on local x.
    EXPECT_TRUE(Vector3::Approximately(child->transform()->localPosition(), {-5, 0, 0}, 1e-4f));

    parent->transform()->SetPosition({0, 0, 0});
    EXPECT_TRUE(Vector3::Approximately(child->transform()->position(), {0, 0, 5}, 1e-4f))
        << "moving the parent moves the child";

    child->transform()->SetEulerAngles({-3, 0, 0});
    const Vector3 e = child->transform()->eulerAngles();
    // Negative angles are read back in the 0 to 360 range: -3 becomes 357.
    EXPECT_NEAR(e.x, 357.0f, 1e-3f);
    EXPECT_EQ(parent->transform()->GetChild(0), child->transform());
    // An index past the last child gives null.
    EXPECT_EQ(parent->transform()->GetChild(1), nullptr);
    EXPECT_EQ(child->transform()->root(), parent->transform());

    // Only a difference between two stamps is checked; the value itself carries no promise here.
    const std::uint64_t stamp = child->transform()->changeStamp();
    parent->transform()->Translate({1, 0, 0}, Space::World);
    EXPECT_NE(child->transform()->changeStamp(), stamp) << "a parent move marks the child changed";

    // Detaching keeps the world pose too: (0, 0, 5) plus the parent's move of 1 along x.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_TRUE(Vector3::Approximately(child->transform()->position(), {1, 0, 5}, 1e-4f));
}

TEST_F(CoreObjects, ReparentingUnderInactiveParentDisablesAndBack) {
    auto* hiddenParent = GameObject::Create("Hidden");
    hiddenParent->SetActive(false);
    auto* o = GameObject::Create("O");
    auto* p = o->AddComponent<Probe>();
    // Removes the entries from waking, so the list holds only what reparenting causes. The probe
    // keeps its default id, "p".
    Calls().clear();
    o->transform()->SetParent(hiddenParent->transform());
    EXPECT_FALSE(p->isActiveAndEnabled());
    o->transform()->SetParent(nullptr);
    EXPECT_TRUE(p->isActiveAndEnabled());
    // Both moves act within the SetParent call, and neither wakes the probe again.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(CoreObjects, InstantiatedCopyKeepsTemplateActiveStateAndPose) {
    const Prefab hiddenTemplate{"Car", [] {
                                    auto* car = GameObject::Create("Car");
                                    GameObject::Create("Wheel", car->transform());
                                    // Switched off as the last step of the template; a copy must
                                    // come out inactive too and not be activated by Instantiate.
                                    car->SetActive(false);
                                    return car;
                                }};
    GameObject* a = Instantiate(hiddenTemplate, {0, 3, 0}, Quaternion::Euler(0, 90, 0));
    GameObject* b = Instantiate(hiddenTemplate, {5, 3, 0}, Quaternion::Identity());
    ASSERT_NE(a, b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_TRUE(Vector3::Approximately(a->transform()->position(), {0, 3, 0}));
    // A prefab without a builder gives null.
    EXPECT_EQ(Instantiate(Prefab{}), nullptr);
}

TEST_F(CoreObjects, AddAndRemoveComponentsAtRunTime) {
    auto* o = GameObject::Create("O");
    Frames(1);
    auto* p = o->AddComponent<Probe>();
    EXPECT_TRUE(p->isActiveAndEnabled()) << "added to a live object: awake and enabled at once";
    Frames(1);
    // A component added between frames starts and updates in the next one, so exactly one update
    // is seen.
    EXPECT_EQ(p->updates, 1);
    Ref<Probe> ref(p);
    // Destroys only the component. Its object stays usable and simply no longer finds it.
    Destroy(p);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
}

}  // namespace
}  // namespace qv::test
