/*
 * Calls the press handlers of two shake components and counts the running shakes on two cameras 50
 * units apart. The test never hands the cameras to the buttons, so the count per camera shows
 * which ones a press reached: both without a point, only the near one with a point.
 */
#include <gtest/gtest.h>

#include "game/combat/Shake.h"
#include "game/combat/ShakeButton.h"
#include "platform/shake/CameraShaker.h"
#include "tests/game/combat/CombatFixture.h"

namespace qv::test {
namespace {

class CameraShake : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        for (float x : {0.0f, 50.0f}) {
            GameObject* pivot = GameObject::Create("Pivot");
            pivot->transform()->SetPosition({x, 0.0f, 0.0f});
            shakers.push_back(pivot->AddComponent<CameraShaker>());
        }
    }
    std::vector<int> Shaking() const {
        std::vector<int> out;
        for (CameraShaker* s : shakers) out.push_back(s->activeShakeCount());
        return out;
    }
    std::vector<CameraShaker*> shakers;
};

TEST_F(CameraShake, ShakeShakesEveryCameraOnce) {
    auto* shake = GameObject::Create("Button")->AddComponent<Shake>();
    shake->shakePreset.duration = 0.3f;
    shake->UIShakeOnce();
    EXPECT_EQ(Shaking(), (std::vector<int>{1, 1}));
    shake->UIShakeOnce();
    EXPECT_EQ(Shaking(), (std::vector<int>{2, 2})) << "each press is a shake of its own";
    // Both shakes last 0.3 s, so 0.4 s is past the end of each.
    Seconds(0.4);
    EXPECT_EQ(Shaking(), (std::vector<int>{0, 0}));
}

TEST_F(CameraShake, ShakeButtonShakesFromItsPointWhenItHasOne) {
    struct Case {
        const char* name;
        bool fromPoint;
        std::vector<int> shaking;
    };
    for (const Case& c : {Case{"everywhere", false, {1, 1}}, Case{"from a point", true, {1, 0}}}) {
        SCOPED_TRACE(c.name);
        // Both cases share the cameras; without this the second would still count the shake of the
        // first.
        for (CameraShaker* s : shakers) s->StopAll();
        auto* button = GameObject::Create("Button")->AddComponent<ShakeButton>();
        button->fromPositionDistance = 20.0f;
        if (c.fromPoint) {
            GameObject* point = GameObject::Create("Blast");
            // From x = 5 the first camera is 5 units away and the second 45, so a distance of 20
            // takes in only the first.
            point->transform()->SetPosition({5.0f, 0.0f, 0.0f});
            button->fromPosition = point;
        }
        button->UIShakeOnce();
        EXPECT_EQ(Shaking(), c.shaking);
    }
}

}  // namespace
}  // namespace qv::test
