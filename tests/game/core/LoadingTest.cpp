/*
 * Drives the Loading component inside a running engine and checks its bar, its percentage text and
 * the moment the next scene opens. The fixture registers a screen scene and a next scene, opens
 * the first and keeps a pointer to the component. The cases then advance simulated time and read
 * the widgets or the active scene's name. The component belongs to the screen scene, so once the
 * next scene has opened the cases look only at the scene name.
 */
#include <gtest/gtest.h>

#include "game/core/Loading.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiFactory.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

constexpr const char* kScreenScene = "GameLoadingScreen";
constexpr const char* kNextScene = "GameLoadingNext";

// A canvas whose "Loading" panel (slider and percentage text) opens kNextScene.
class GameLoading : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Get().RegisterScene(kScreenScene, [](Scene&) {
            qv::Canvas* canvas = UiFactory::Canvas("Canvas");
            RectTransform* panel = UiFactory::Panel(canvas, "Loading", UiPlace::Fill());
            auto* loading = panel->gameObject()->AddComponent<Loading>();
            loading->loadingSlider = UiFactory::Slider(panel, "Bar", UiPlace::Centered({600, 40}));
            loading->loadingText = UiFactory::Text(panel, "Percent", UiPlace::Centered({200, 60}, {0, 80}), "");
            loading->loadingscene = kNextScene;
        });
        Engine::Get().RegisterScene(kNextScene, [](Scene&) { GameObject::Create("Marker"); });
        ASSERT_TRUE(Engine::Get().LoadSceneNow(kScreenScene));
        loading = FindObjectOfType<Loading>();
        ASSERT_NE(loading, nullptr);
    }

    std::string Shown() const { return loading->loadingText->text(); }
    static std::string Open() { return SceneManager::GetActiveScene()->name(); }

    Loading* loading = nullptr;
};

TEST_F(GameLoading, TheBarRunsLinearlyForSevenSecondsThenTheNextSceneOpens) {
    EXPECT_EQ(Shown(), "0%");
    EXPECT_EQ(loading->loadingSlider->value(), 0.0f);

    Seconds(3.5);
    EXPECT_EQ(Shown(), "50%");
    EXPECT_EQ(loading->percent, "50");
    EXPECT_NEAR(loading->loadingSlider->value(), 0.5f, 1e-4f);

    // That makes 6.95 s in all. 6.95 / 7 is 99.3 %, shown as 99, so the scene must not have
    // changed yet.
    Seconds(3.45);
    EXPECT_EQ(Open(), kScreenScene);
    EXPECT_EQ(Shown(), "99%");

    Seconds(0.1);
    EXPECT_EQ(Open(), kNextScene);
}

TEST_F(GameLoading, ShowingTheScreenAgainRestartsTheBarAndKeepsTheFirstSchedule) {
    Seconds(3.0);
    GameObject* panel = loading->gameObject();
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Shown(), "0%");

    Seconds(1.0);
    EXPECT_EQ(Shown(), "14%") << "one second into the new showing";

    // 3.0 + 1.0 + 3.1 is 7.1 s since the first showing but only 4.1 s since the second.
    Seconds(3.1);
    EXPECT_EQ(Open(), kNextScene) << "the first showing's call opens the scene at 7 s";
}

TEST_F(GameLoading, AnUnknownSceneLeavesTheScreenOpenAndIsTriedOnlyOnce) {
    loading->loadingscene = "NoSuchScene";
    Seconds(3.0);
    loading->gameObject()->SetActive(false);
    loading->gameObject()->SetActive(true);

    // 7.1 s after the first showing, so its call has run and failed once.
    Seconds(4.1);
    EXPECT_EQ(Open(), kScreenScene);
    EXPECT_EQ(Log::CountContaining("Scene 'NoSuchScene' couldn't be loaded"), 1u);

    // Now 8.1 s after the second showing, past the point where its own call would have logged
    // again.
    Seconds(4.0);
    EXPECT_EQ(Log::CountContaining("Scene 'NoSuchScene' couldn't be loaded"), 1u)
        << "the second showing's pending call was cancelled by the first";
}

}  // namespace
}  // namespace qv
