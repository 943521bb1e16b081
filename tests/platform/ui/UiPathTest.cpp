/*
 * Builds a small object tree and checks that UiPath turns objects into path strings and back
 * again. The fixture creates the tree anew for each test, and the expected strings depend on
 * creation order, because indices count siblings. One test pins the exact text of paths; the other
 * round-trips the whole tree, then tries shorthand and malformed paths.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiPath.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace qv {
namespace {

class UiPathNames : public UiTest {
protected:
    void SetUp() override {
        // Must run first: it resets the engine, and leftover roots would shift indices such as the
        // "[2]" expected for unnamedRoot.
        UiTest::SetUp();
        GameObject::Create("Canvas");
        canvas2 = GameObject::Create("Canvas");
        unnamedRoot = GameObject::Create("");
        GameObject* list = GameObject::Create("List", canvas2->transform());
        for (int i = 0; i < 3; ++i) rows[i] = GameObject::Create("Row", list->transform());
        unnamed = GameObject::Create("", list->transform());
        title = GameObject::Create("Title", list->transform());
        // Holds the separators, brackets and backslash of the path syntax, so its path must escape
        // them.
        odd = GameObject::Create("Left/Right [x]\\", title->transform());
        GameObject::Create("Icon", rows[2]->transform())->SetActive(false);
    }
    GameObject* canvas2 = nullptr;
    GameObject* unnamedRoot = nullptr;
    GameObject* rows[3] = {};
    GameObject* unnamed = nullptr;
    GameObject* title = nullptr;
    GameObject* odd = nullptr;
};

TEST_F(UiPathNames, PathsNameRepeatsAndBlanksByIndex) {
    EXPECT_EQ(UiPath::Of(rows[2]), "Canvas[1]/List/Row[2]");
    EXPECT_EQ(UiPath::Of(title), "Canvas[1]/List/Title");
    EXPECT_EQ(UiPath::Of(unnamed), "Canvas[1]/List/[3]") << "a blank name is its child index";
    EXPECT_EQ(UiPath::Of(unnamedRoot), "[2]");
    EXPECT_EQ(UiPath::Of(odd), "Canvas[1]/List/Title/Left\\/Right \\[x\\]\\\\");
    EXPECT_EQ(UiPath::Of(nullptr), "");
}

TEST_F(UiPathNames, EveryObjectResolvesBackToItself) {
    int checked = 0;
    Engine::Get().ForEachObject(
        [&](GameObject& o) {
            EXPECT_EQ(UiPath::Resolve(UiPath::Of(&o)), &o) << UiPath::Of(&o);
            ++checked;
        },
        true);
    // Three roots, List, its five children, odd and the inactive Icon make 11; the count also
    // catches a walk that skips objects.
    EXPECT_EQ(checked, 11) << "inactive objects resolve too";

    EXPECT_EQ(UiPath::Resolve("Canvas/List"), nullptr) << "the first Canvas has no List";
    EXPECT_EQ(UiPath::Resolve("Canvas[1]/List/Row"), rows[0]) << "a bare shared name is the first of them";
    // An index alone also selects a named child: List is child 0, and Title follows three Rows and
    // the blank object, so it is 4.
    EXPECT_EQ(UiPath::Resolve("Canvas[1]/[0]/[4]"), title);
    EXPECT_EQ(UiPath::Resolve("Canvas[1]/List/Row[2]/Icon")->name(), "Icon");
    for (const char* bad : {"", "Nope", "Canvas[5]", "Canvas[1]/", "/Canvas", "Canvas[x]", "Canvas[1]x/List",
                            "Canvas[1]/List/Row]", "Canvas\\", "Canvas[-1]", "Canvas[1]//List"}) {
        EXPECT_EQ(UiPath::Resolve(bad), nullptr) << bad;
    }
}

}  // namespace
}  // namespace qv
