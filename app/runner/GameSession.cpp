#include "app/runner/GameSession.h"

#include <exception>
#include <filesystem>

#include "app/runner/DataDirectory.h"
#include "app/runner/GameErrors.h"
#include "game/core/GameSettings.h"
#include "game/services/CreateAdvertManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/Clock.h"
#include "platform/services/CurlWebClient.h"
#include "platform/services/FakeWebClient.h"
#include "platform/services/Log.h"
#include "platform/services/ManualClock.h"
#include "platform/services/Notices.h"
#include "platform/services/Reachability.h"
#include "platform/services/ReachabilityProbe.h"
#include "platform/services/WebRequest.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiScreen.h"

namespace qv {

std::string GameSession::SceneNames() {
    std::string names;
    for (const std::string& name : Engine::Get().RegisteredScenes()) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

void GameSession::OpenAdverts(bool scripted) {
    // A script plays the game as a device with no advert fill would, so that no advert
    // stands in front of a run that does not expect one; `advert fill` turns them on.
    if (scripted) {
        AdMediationSdk::ScriptFill(false);
        Log::Info("adverts: no advert fills in a script run until the script says `advert fill`");
    }
    // The advert manager lives from the start of a launch and survives every scene,
    // whichever scene the run opens with.
    CreateAdvertManager();
}

GameSession::GameSession(Options options) : m_options(std::move(options)) {}

GameSession::~GameSession() {
    if (!m_openedFiles) return;
    Prefs::UseMemory();
    GameSettings::Reset();
    NavMesh::SetCacheDirectory("");
    Log::OpenFile("");
    AnalyticsSdk::OpenFile("");
    WebRequest::Use(nullptr);
    if (m_clock) Clock::UseSystem();
    WebRequest::Use(nullptr);
    ReachabilityProbe::Reset();
    Reachability::Reset();
}

void GameSession::UseWebClient() {
    if (!m_options.headless && m_options.scriptPath.empty() && !m_options.frames) {
        WebRequest::Use(std::make_shared<CurlWebClient>());
        return;
    }
    // Scripts and headless runs replay frame for frame, so they never wait on the real web:
    // the probe address answers 200 unless the run is offline (--offline, `set online false`).
    auto web = std::make_shared<FakeWebClient>();
    WebResponse online;
    online.status = 200;
    web->SetResponse(GameSettings::Get().probeUrl, online);
    WebRequest::Use(std::move(web));
}

RunOutcome GameSession::Start() {
    const std::string scene = m_options.scene.empty() ? std::string(kDefaultStartScene) : m_options.scene;
    if (!Engine::Get().IsSceneRegistered(scene)) {
        const std::string message = m_options.scene.empty()
                                        ? "the start scene '" + scene +
                                              "' is not in this build; pass --scene NAME (scenes: " + SceneNames() + ")"
                                        : "no scene named '" + scene + "' in this build (scenes: " + SceneNames() + ")";
        return RunOutcome::Fail(ExitCode::BadInput, 0, message);
    }

    m_dataDir = m_options.dataDir.empty() ? DataDirectory::Default() : m_options.dataDir;
    if (m_dataDir.empty()) {
        return RunOutcome::Fail(ExitCode::BadInput, 0,
                                "can't tell where your data directory is (HOME is not set); pass --data-dir DIR");
    }
    if (const std::string problem = DataDirectory::Create(m_dataDir); !problem.empty()) {
        return RunOutcome::Fail(
            ExitCode::BadInput, 0,
            "can't use the data directory " + m_dataDir + " (" + problem + "); pass --data-dir DIR");
    }
    m_openedFiles = true;
    const std::filesystem::path dir(m_dataDir);
    const std::string logPath = (dir / "qorvan.log").string();
    if (!Log::OpenFile(logPath))
        Log::Warning("can't write the log file " + logPath + "; the log goes to the console only");
    Log::Info(std::string("qorvan ") + QORVAN_VERSION + (m_options.headless ? " headless" : "") + ", data in " +
              m_dataDir + ", start scene " + scene);
    Prefs::OpenFile((dir / "progress.db").string());
    for (const std::string& problem : GameSettings::Load((dir / GameSettings::kFileName).string())) {
        Notices::Post(problem);
    }
    AnalyticsSdk::OpenFile((dir / kAnalyticsFileName).string());
    // The city's walk mesh is kept beside the progress, so later runs load it instead of building it.
    NavMesh::SetCacheDirectory(m_dataDir);

    Random::InitState(m_options.seed.value_or(RandomStream::kDefaultSeed));
    if (m_options.clockTicks) {
        m_clock = std::make_shared<ManualClock>(*m_options.clockTicks, 0);
        Clock::Use(m_clock);
    }
    UiScreen::SetSize(static_cast<float>(m_options.width), static_cast<float>(m_options.height));
    Reachability::Set(m_options.offline ? NetworkReachability::NotReachable : Reachability::kDefault);
    UseWebClient();
    // Asked once at launch, so the first question about being online has an answer.
    ReachabilityProbe::Start(GameSettings::Get().probeUrl, {});

    GameErrors errors;
    std::string thrown;
    try {
        OpenAdverts(!m_options.scriptPath.empty());
        Engine::Get().LoadSceneNow(scene);
    } catch (const std::exception& ex) {
        thrown = ex.what();
    } catch (...) {
        thrown = "unknown exception";
    }
    std::string raised;
    if (errors.Raised(raised) && thrown.empty()) thrown = raised;
    if (!thrown.empty()) {
        return RunOutcome::Fail(ExitCode::GameError, 0,
                                "scene '" + scene + "': the game raised an error while opening it: " + thrown);
    }
    return {};
}

}  // namespace qv
