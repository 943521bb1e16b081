/*
 * Exercises the list of watched transforms that have moved since it was last taken. The tests add
 * watches, move objects, then drain the list through one helper and compare the result with the
 * moves they made. The list belongs to Transform as a whole, not to one object, so each test
 * drains it once after creating its objects and only later moves count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

class TransformWatch : public EngineTest {
protected:
    static std::vector<Transform*> Changed() {
        std::vector<Transform*> changed;
        Transform::TakeWatchedChanges(changed);
        return changed;
    }
};

TEST_F(TransformWatch, WatchedTransformsAreListedOncePerChangeIncludingAnAncestorsMove) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* other = GameObject::Create("other");
    Changed();
    child->transform()->AddWatch();
    other->transform()->AddWatch();

    EXPECT_TRUE(Changed().empty()) << "nothing moved";
    // The child is affected three times, twice through its parent and once by its own rotation,
    // yet may take only one entry.
    root->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    root->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    child->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    EXPECT_EQ(Changed(), std::vector<Transform*>{child->transform()}) << "listed once; the root is not watched";
    EXPECT_TRUE(Changed().empty()) << "taking the list empties it";

    other->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    child->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(Changed(), (std::vector<Transform*>{other->transform(), child->transform()}))
        << "in the order they moved";
}

TEST_F(TransformWatch, UnwatchedAndDestroyedTransformsLeaveTheList) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Changed();
    a->transform()->AddWatch();
    // Watches are counted: after two adds, the first RemoveWatch leaves the pending entry in place
    // and the second takes it out.
    a->transform()->AddWatch();
    b->transform()->AddWatch();
    a->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    b->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    a->transform()->RemoveWatch();
    EXPECT_EQ(Changed().size(), 2u) << "still watched once";

    a->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    a->transform()->RemoveWatch();
    b->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    // Destroyed with its change still pending; the list holds raw pointers, so an entry left
    // behind would dangle.
    Engine::Get().DestroyImmediate(b);
    EXPECT_TRUE(Changed().empty()) << "neither an unwatched nor a destroyed transform stays listed";
    a->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Changed().empty());
}

}  // namespace
}  // namespace qv::test
