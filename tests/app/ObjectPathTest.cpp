/*
 * Checks that text paths lead to the right game objects and that the path generated for an object
 * leads back to it. The fixture resets the engine, registers two scene builders and loads the
 * second scene on top of the first, so that duplicate names, an inactive branch and a slash inside
 * a name are present together. The builders fill the fixture's pointers during loading, and the
 * tests compare resolved objects with those pointers.
 */
#include <gtest/gtest.h>

#include "app/runner/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace qv {
namespace {

class PathMarker : public Component {};

// Canvas/{Item, Item, "", Hidden(inactive)/Leaf, "Odd/Name"} and a tagged Player, plus
// an additive second scene with its own Canvas and a root named like a search.
class RunnerObjectPath : public testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Registering doesn't build anything yet: the pointers stay null until LoadSceneNow runs
        // the builder. Creation order matters, because the indexes in the expected paths count
        // siblings in this order.
        Engine::Get().RegisterScene("RunnerPathMain", [this](Scene&) {
            canvas = GameObject::Create("Canvas");
            firstItem = GameObject::Create("Item", canvas->transform());
            secondItem = GameObject::Create("Item", canvas->transform());
            unnamed = GameObject::Create("", canvas->transform());
            hidden = GameObject::Create("Hidden", canvas->transform());
            leaf = GameObject::Create("Leaf", hidden->transform());
            hidden->SetActive(false);
            odd = GameObject::Create("Odd/Name", canvas->transform());
            player = GameObject::Create("Player");
            player->SetTag("Player");
            player->AddComponent<PathMarker>();
        });
        Engine::Get().RegisterScene("RunnerPathExtra", [this](Scene&) {
            extra = GameObject::Create("Canvas");
            searchLike = GameObject::Create("tag:Boss");
        });
        ASSERT_TRUE(Engine::Get().LoadSceneNow("RunnerPathMain"));
        ASSERT_TRUE(Engine::Get().LoadSceneNow("RunnerPathExtra", LoadSceneMode::Additive));
    }
    void TearDown() override { Engine::Reset(); }

    GameObject* canvas = nullptr;
    GameObject* firstItem = nullptr;
    GameObject* secondItem = nullptr;
    GameObject* unnamed = nullptr;
    GameObject* hidden = nullptr;
    GameObject* leaf = nullptr;
    GameObject* odd = nullptr;
    GameObject* player = nullptr;
    GameObject* extra = nullptr;
    GameObject* searchLike = nullptr;
};

TEST_F(RunnerObjectPath, ResolvesNamesIndexesAndSearches) {
    struct Case {
        const char* query;
        GameObject* expected;
    };
    // Indexes start at 0. After a name, [k] counts siblings of that name, so Canvas/Item[1] is the
    // second Item; alone it counts siblings of whatever name, so Canvas/[2] is the third child.
    // Roots are counted across both scenes, which makes Canvas[1] the extra scene's root.
    const Case cases[] = {
        {"Canvas", canvas},
        {"Canvas/Item", firstItem},
        {"Canvas/Item[1]", secondItem},
        {"Canvas/[2]", unnamed},
        {"Canvas/Hidden/Leaf", leaf},
        {"Canvas[1]", extra},
        {"[1]", player},
        {"tag:Player", player},
        {"find:Item", firstItem},
        {"type:PathMarker", player},
        {"Canvas/Odd\\/Name", odd},
    };
    for (const Case& c : cases) EXPECT_EQ(ObjectPath::Resolve(c.query), c.expected) << c.query;
    // A plain path reaches Leaf through its inactive parent, but find:Leaf gives null.
    for (const char* missing : {"Canvas/Item[2]", "Canvas/[9]", "Nobody", "Canvas/Hidden/Nope", "find:Leaf",
                                "tag:Enemy", "type:Rigidbody", "Canvas//Item"}) {
        EXPECT_EQ(ObjectPath::Resolve(missing), nullptr) << missing;
    }
}

TEST_F(RunnerObjectPath, PathOfEveryObjectResolvesBackToIt) {
    for (GameObject* object : {canvas, firstItem, secondItem, unnamed, hidden, leaf, odd, player, extra, searchLike}) {
        const std::string path = ObjectPath::Of(object);
        EXPECT_EQ(ObjectPath::Validate(path), "") << path;
        EXPECT_EQ(ObjectPath::Resolve(path), object) << path;
    }
    // Canvas gets its [0] because the second scene has a root of the same name; Player has no
    // namesake and needs no index.
    EXPECT_EQ(ObjectPath::Of(secondItem), "Canvas[0]/Item[1]");
    EXPECT_EQ(ObjectPath::Of(odd), "Canvas[0]/Odd\\/Name");
    // The roots in order are Canvas, Player, Canvas and tag:Boss, which puts the last at index 3.
    // Its name written out would be read as a tag search.
    EXPECT_EQ(ObjectPath::Of(searchLike), "[3]") << "a root named like a search goes by its index";
    EXPECT_EQ(ObjectPath::Of(player), "Player");
}

}  // namespace
}  // namespace qv
