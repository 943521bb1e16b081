/*
 * Exercises three toggles in one group, then a fourth that starts outside it. Switching one on
 * makes the group switch the previous one off, and the group refuses to let the last one go off
 * unless that is allowed. Changes are logged as an index with a plus or minus, so the tests check
 * the order of notifications as well as the final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace qv {
namespace {

class UiToggle : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* menu = UiFactory::Canvas("Menu");
        group = menu->gameObject()->AddComponent<ToggleGroup>();
        const char* names[] = {"Low", "Mid", "High"};
        for (int i = 0; i < 3; ++i) {
            // Rows are 100 units apart and 50 high, so toggle 1 covers y 100 to 150 on screen.
            // Only the first starts on, which gives the group one active member from the start.
            Toggle* t = UiFactory::Toggle(menu, names[i], UiPlace::At(UiAnchor::TopLeft, {0, -100.0f * i}, {300, 50}),
                                          names[i], i == 0, group);
            t->onValueChanged += [this, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); };
            toggles.push_back(t);
        }
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(UiToggle, GroupKeepsExactlyOneOn) {
    EXPECT_EQ(group->ActiveToggle(), toggles[0]);
    // Tap the middle toggle's label, right of its box.
    UiEventSystem::PointerDown(0, {200, 125}, 1280, 720);
    UiEventSystem::PointerUp(0, {200, 125}, 1280, 720);
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->graphic->enabled()) << "the check mark shows the state";
    EXPECT_FALSE(toggles[0]->graphic->enabled());

    log.clear();
    EXPECT_FALSE(toggles[1]->Click()) << "the one that is on stays on";
    // Setting the state from code obeys the group's rule just as a click does: no change and no
    // event.
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(log.empty());

    group->allowSwitchOff = true;
    EXPECT_TRUE(toggles[1]->Click());
    EXPECT_EQ(group->ActiveToggle(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"1-"}));

    log.clear();
    // The group still learns of a silent change. Toggle 2 logs no "2+", yet it is switched off,
    // with an event, as soon as toggle 0 goes on.
    toggles[2]->SetIsOnWithoutNotify(true);
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"2-", "0+"}));

    toggles[0]->interactable = false;
    EXPECT_FALSE(toggles[0]->Click());
    EXPECT_TRUE(toggles[0]->isOn());
}

TEST_F(UiToggle, JoiningOrLeavingAGroup) {
    // Its parent is a group member, but no group is passed, so it does not join through the
    // hierarchy.
    Toggle* loose = UiFactory::Toggle(toggles[0], "Loose", UiPlace::Centered({50, 50}), {}, true);
    log.clear();
    EXPECT_TRUE(loose->Click());
    EXPECT_FALSE(loose->isOn()) << "without a group a click just flips it";
    loose->SetIsOn(true);
    loose->SetGroup(group);
    EXPECT_FALSE(toggles[0]->isOn()) << "an 'on' toggle joining a group turns the others off";
    EXPECT_EQ(group->ActiveToggle(), loose);

    // Destroying the active member removes it from the group, and the group does not pick a
    // replacement.
    Engine::Get().DestroyImmediate(loose->gameObject());
    EXPECT_EQ(group->Toggles().size(), 3u);
    EXPECT_EQ(group->ActiveToggle(), nullptr);
    toggles[1]->SetGroup(nullptr);
    EXPECT_EQ(group->Toggles().size(), 2u);
}

}  // namespace
}  // namespace qv
