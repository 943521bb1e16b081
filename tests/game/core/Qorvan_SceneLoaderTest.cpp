/*
 * Plays a splash scene through to the scene behind it and checks when the video, the skip bar and
 * the loading screen are shown. RegisterSplash builds the canvas and the component, and the
 * fixture's Open loads that scene and finds the objects. From there either the video timer or
 * Skip_Button hides the video and shows the loading panel, whose Loading component opens the next
 * scene 7 s later. The last case repeats the skip through an automation script, with a small
 * driver that ticks the engine.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner/FrameDriver.h"
#include "app/runner/ScriptRunner.h"
#include "game/core/Loading.h"
#include "game/core/Qorvan_SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiFactory.h"
#include "tests/game/core/FakeAdvertManager.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

constexpr const char* kSplashScene = "GameVideoSplash";
constexpr const char* kNextScene = "GameSplashNext";
// Longer than the 10 s after which the skip bar appears, so there is a window of 2 s in which
// skipping comes before the video's own end.
constexpr float kVideoSeconds = 12.0f;

// Canvas/{Video, Loading (hidden loading screen opening kNextScene), Down_Bar/Skip}
// and the splash component, with the advert manager when asked for.
void RegisterSplash(bool withManager) {
    Engine::Get().RegisterScene(kSplashScene, [withManager](Scene&) {
        if (withManager) GameObject::Create("Ads")->AddComponent<test::FakeAdvertManager>();
        qv::Canvas* canvas = UiFactory::Canvas("Canvas");
        qv::Image* video = UiFactory::Image(canvas, "Video", UiPlace::Fill());
        RectTransform* loadingPanel = UiFactory::Panel(canvas, "Loading", UiPlace::Fill());
        auto* loading = loadingPanel->gameObject()->AddComponent<Loading>();
        loading->loadingSlider = UiFactory::Slider(loadingPanel, "Bar", UiPlace::Centered({600, 40}));
        loading->loadingText = UiFactory::Text(loadingPanel, "Percent", UiPlace::Centered({200, 60}, {0, 80}), "");
        loading->loadingscene = kNextScene;
        // Hidden until the splash shows it. The loading time counts from that showing, not from
        // the start of the scene.
        loadingPanel->gameObject()->SetActive(false);
        RectTransform* bar = UiFactory::Panel(canvas, "Down_Bar", {0, 0}, {1, 0}, {0, 0}, {0, 120});

        auto* splash = GameObject::Create("Splash")->AddComponent<Qorvan_SceneLoader>();
        splash->Video = video->gameObject();
        splash->Loading = loadingPanel->gameObject();
        splash->Down_Bar = bar->gameObject();
        splash->time = kVideoSeconds;
        // The handler holds a Ref and checks it before the call, so a click with no splash behind
        // it does nothing.
        UiFactory::Button(bar, "Skip", UiPlace::At(UiAnchor::Right, {-20, 0}, {200, 80}), "Skip",
                          [splash = Ref<Qorvan_SceneLoader>(splash)] {
                              if (splash) splash->Skip_Button();
                          });
    });
    Engine::Get().RegisterScene(kNextScene, [](Scene&) { GameObject::Create("Marker"); });
}

class GameSceneLoader : public test::EngineTest {
protected:
    // Must come first in a case, since the other helpers read through splash. Only splash is
    // asserted, because ads has nothing to find when withManager is false.
    void Open(bool withManager) {
        RegisterSplash(withManager);
        ASSERT_TRUE(Engine::Get().LoadSceneNow(kSplashScene));
        splash = FindObjectOfType<Qorvan_SceneLoader>();
        ads = FindObjectOfType<test::FakeAdvertManager>();
        ASSERT_NE(splash, nullptr);
    }
    bool VideoShown() const { return splash->Video->activeSelf(); }
    bool LoadingShown() const { return splash->Loading->activeSelf(); }
    bool BarShown() const { return splash->Down_Bar->activeSelf(); }
    std::string Percent() const { return splash->Loading->GetComponent<Loading>()->loadingText->text(); }
    static std::string Scene() { return SceneManager::GetActiveScene()->name(); }

    Qorvan_SceneLoader* splash = nullptr;
    test::FakeAdvertManager* ads = nullptr;
};

TEST_F(GameSceneLoader, TheVideoPlaysItsTimeThenTheLoadingScreenOpensTheNextScene) {
    Open(true);
    Frames(1);
    EXPECT_EQ(ads->calls, std::vector<std::string>{"HideBannerLovin"});
    EXPECT_FALSE(BarShown());

    Seconds(9.9);
    EXPECT_FALSE(BarShown());
    Seconds(0.2);
    EXPECT_TRUE(BarShown()) << "the skip bar appears after 10 s";
    EXPECT_TRUE(VideoShown());
    EXPECT_FALSE(LoadingShown());

    // Adds 1.95 s, which brings the total just past the 12 s of the video.
    Seconds(kVideoSeconds - 10.1 + 0.05);
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(LoadingShown());
    EXPECT_EQ(Scene(), kSplashScene);

    // The panel was shown slightly before this point, so one full duration more is enough to pass
    // its end.
    Seconds(Loading::kDuration);
    EXPECT_EQ(Scene(), kNextScene);
}

TEST_F(GameSceneLoader, SkippingSwitchesAtOnceAndTheTimerLaterChangesNothing) {
    Open(false);
    Seconds(10.5);
    ASSERT_TRUE(BarShown());
    splash->Skip_Button();
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(splash->IsInvoking(&Qorvan_SceneLoader::Scene_Loader));

    // This reaches 13 s, past the video's end at 12 s. 2.5 / 7 is 35.7 %, rounded to 36. A restart
    // at 12 s would show 14 % instead.
    Seconds(2.5);
    EXPECT_EQ(Percent(), "36%") << "the loading screen was not restarted at the video's end";
    splash->Skip_Button();
    // 3.0 / 7 rounds to 43 %, while a restart by the second skip would show only 7 %.
    Seconds(0.5);
    EXPECT_EQ(Percent(), "43%") << "a second skip does not restart it either";

    // 6.9 s after the first skip, still short of 7. The next 0.2 s crosses it.
    Seconds(3.9);
    EXPECT_EQ(Scene(), kSplashScene);
    Seconds(0.2);
    EXPECT_EQ(Scene(), kNextScene) << "7 s after the skip";
}

TEST_F(GameSceneLoader, WithoutALoadingScreenTheSplashSaysWhatIsMissing) {
    Open(false);
    // Removed after the scene has opened, so the missing panel is noticed when the video time runs
    // out. The video then stays on screen and the log names the splash object.
    splash->Loading = nullptr;
    Seconds(kVideoSeconds + 0.1);
    EXPECT_TRUE(VideoShown());
    EXPECT_TRUE(Log::Contains("Qorvan_SceneLoader 'Splash': no loading screen is set"));
}

// Ticks the engine the way the headless program does.
class TickDriver : public FrameDriver {
public:
    // Reports success on every frame, so the driver does not end the run and the script's own
    // steps decide when it is over.
    bool RunFrame() override {
        Engine::Get().Tick(test::kFrame);
        return true;
    }
    std::string stopReason() const override { return {}; }
    double frameTime() const override { return test::kFrame; }
    Vector2 screenSize() const override { return {1280.0f, 720.0f}; }
    bool CanScreenshot() const override { return false; }
    // There is no window to capture, so the request fails with a reason in error. The script below
    // does not ask for a screenshot.
    bool Screenshot(const std::string&, std::string& error) override {
        error = "no window";
        return false;
    }
};

TEST_F(GameSceneLoader, AnAutomationScriptCanSkipTheSplash) {
    Open(true);
    // The click goes through the Skip button's handler rather than calling Skip_Button directly.
    // After it, 3.5 s is half of 7 s and shows 50 %, and 3.6 s more makes 7.1 s, when the next
    // scene must be open.
    const Script script = Script::Parse(R"(expect scene GameVideoSplash
frames 1
expect inactive Canvas/Down_Bar
wait 10.1
expect active Canvas/Down_Bar
click Canvas/Down_Bar/Skip
expect inactive Canvas/Video
expect active Canvas/Loading
wait 3.5
expect text Canvas/Loading/Percent 50%
wait 3.6
expect scene GameSplashNext
)");
    ASSERT_TRUE(script.ok());
    TickDriver driver;
    std::ostringstream out;
    ScriptRunner runner(script, driver, out);
    const RunOutcome outcome = runner.Run();
    EXPECT_EQ(outcome.code, ExitCode::Success) << outcome.message << "\n" << out.str();
}

}  // namespace
}  // namespace qv
