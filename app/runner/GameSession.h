#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "app/runner/Options.h"
#include "app/runner/RunOutcome.h"
#include "game/core/SceneNames.h"

namespace qv {

class ManualClock;
class WebClient;

/// The scene the game opens when no --scene is given: the consent and splash scene,
/// which opens the main menu.
inline constexpr std::string_view kDefaultStartScene = SceneNames::kSplash;

/// One run of the game, headless or windowed: sets up the data directory, log file,
/// progress store, settings file, analytics file, random seed, wall clock, network state
/// and web client from the options, then makes the advert manager (no advert fills in a
/// script run until the script asks) and
/// opens the start scene. The scenes must be registered with the engine first. On
/// destruction it closes the log file and the progress store and puts the system
/// clock and the default network state back.
class GameSession {
public:
    explicit GameSession(Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Success, or why the game could not start (BadInput, GameError) with a message.
    RunOutcome Start();

    /// Makes the advert manager of a launch; a script run (`scripted`) gets no advert
    /// fill until its script says `advert fill`.
    static void OpenAdverts(bool scripted);

    /// The registered scene names, comma-separated ("none" when there are none), for messages.
    static std::string SceneNames();
    /// The analytics service's file in the data directory (one JSON object a line).
    static constexpr const char* kAnalyticsFileName = "analytics.jsonl";

    const std::string& dataDir() const { return m_dataDir; }
    /// The fixed wall clock of --clock; null when the system clock is in use.
    const std::shared_ptr<ManualClock>& clock() const { return m_clock; }

private:
    /// The web the game talks to: the real one for the window's own play, a stand-in for
    /// scripts and headless runs.
    void UseWebClient();
    Options m_options;
    std::string m_dataDir;
    std::shared_ptr<ManualClock> m_clock;
    bool m_openedFiles = false;
};

}  // namespace qv
