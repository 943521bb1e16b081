/*
 * Plays a parsed script against the game and turns the first failure into a RunOutcome with an
 * exit code, a line and a message. Run lets Check refuse a bad script before anything plays, then
 * walks the commands by index, jumping at the ends of repeat blocks and handing the rest to
 * Execute. Execute acts on the game at once, or goes through RunFrames when game time has to pass,
 * and reports conditions through Expect. After each command that succeeds, Run also asks for game
 * errors and for a quit request. Some state outlives a command: the cars that a waiting check
 * remembers for a later gone-on check, and the manual clock once a script has moved the time.
 */
#include "app/runner/ScriptRunner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <vector>

#include "app/runner/AnalyticsExpect.h"
#include "app/runner/ApplicationPause.h"
#include "app/runner/GameSession.h"
#include "app/runner/ObjectPath.h"
#include "app/runner/ScreenshotFiles.h"
#include "app/runner/ScriptUi.h"
#include "app/runner/TextNumbers.h"
#include "game/services/IAdvertManager.h"
#include "game/traffic/AIVehicle.h"
#include "game/traffic/Node.h"
#include "game/traffic/TrafficCensus.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/ManualClock.h"
#include "platform/services/Notices.h"
#include "platform/services/Platform.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

// Absolute slack for the time-scale check, so a value that lost precision on the way still
// matches: for an expected 0.3, a scale of 0.30005 passes and 0.3002 fails.
constexpr double kTimeScaleTolerance = 0.0001;
// Frames one wait may run: far beyond any real run, well inside a 64-bit count.
constexpr double kMaxFrames = 1e12;
// The holder of the buttons a script presses by name.
const std::string kScriptHolder = "script";

// "line N: ..." becomes "line N (round K of M): ..." inside repeat blocks.
std::string InRound(const std::string& message, int line, const std::string& round) {
    const std::string prefix = "line " + std::to_string(line) + ":";
    if (round.empty() || !message.starts_with(prefix)) return message;
    return "line " + std::to_string(line) + " (" + round + "):" + message.substr(prefix.size());
}

std::string LinePrefix(int line) { return "line " + std::to_string(line) + ": "; }

// Always in quotes, so an empty or blank-edged text shows for what it is.
std::string InQuotes(std::string_view text) {
    // Quote leaves a plain word bare, so the quotes are added here only when it has not put them
    // on already; wrapping without the test would quote some texts twice.
    const std::string quoted = Script::Quote(text);
    return quoted.starts_with('"') ? quoted : "\"" + quoted + "\"";
}

std::string Point(const Vector3& p) {
    return TextNumbers::Fixed3(p.x) + " " + TextNumbers::Fixed3(p.y) + " " + TextNumbers::Fixed3(p.z);
}

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Describe(const GameObject& object, const std::string& path) {
    const Transform* t = object.transform();
    std::string line = "print " + Script::Quote(path) + " name=" + Script::Quote(object.name()) +
                       " tag=" + Script::Quote(object.tag()) + " layer=" + std::to_string(object.layer()) +
                       " active=" + Bool(object.activeInHierarchy()) + " self=" + Bool(object.activeSelf()) +
                       " pos=" + Point(t->position()) + " rot=" + Point(t->eulerAngles()) +
                       " scale=" + Point(t->localScale()) + " children=" + std::to_string(object.childCount());
    // Type names joined by commas; the word none stands in for an empty list so the field always
    // has a value.
    std::string components;
    for (const auto& c : object.components())
        components += (components.empty() ? "" : ",") + std::string(c->TypeName());
    line += " components=" + (components.empty() ? std::string("none") : components);
    // These two fields appear only when the object has such a value, so a missing field means
    // there is none, while text="" means there is a text and it is empty.
    if (const auto interactable = ScriptUi::ButtonInteractable(object)) line += " interactable=" + Bool(*interactable);
    if (const auto text = ScriptUi::TextOf(object)) line += " text=" + InQuotes(*text);
    return line;
}

// What a query found, in words, for an expect that wanted something else.
std::string Found(const GameObject* object) {
    // A null object is a valid argument here, so callers can pass the result of a lookup without
    // testing it first.
    if (!object) return "nothing there";
    return object->activeInHierarchy() ? "an active object" : "an inactive object";
}

AdFormat FormatOf(std::string_view word) {
    if (word == "banner") return AdFormat::Banner;
    if (word == "mrec") return AdFormat::MRec;
    if (word == "rewarded") return AdFormat::Rewarded;
    if (word == "appopen") return AdFormat::AppOpen;
    // Every word not matched above ends here, the empty one included, and so does "inter", the
    // word WordOf gives for this format.
    return AdFormat::Interstitial;
}

std::string WordOf(AdFormat format) {
    // These words must stay the same as those FormatOf reads, because ExpectAdvert compares them
    // with the word in the script.
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::MRec: return "mrec";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "appopen";
        default: return "inter";
    }
}

}  // namespace

ScriptRunner::ScriptRunner(const Script& script, FrameDriver& driver, std::ostream& out)
    : m_script(script), m_driver(driver), m_out(out) {}

RunOutcome ScriptRunner::Check() const {
    std::string message;
    int firstLine = 0;
    auto add = [&](int line, const std::string& text) {
        // Script lines count from 1, so 0 can mean that no problem has been added yet.
        if (firstLine == 0) firstLine = line;
        message += (message.empty() ? "" : "\n") + LinePrefix(line) + text;
    };
    for (const ScriptError& error : m_script.errors()) add(error.line, error.message);
    for (const ScriptCommand& command : m_script.commands()) {
        // A scene that is only expected is checked as well as one to load, so a misspelled name is
        // refused up front instead of failing after minutes of play.
        const bool namesScene =
            command.kind == ScriptCommandKind::Load || command.kind == ScriptCommandKind::ExpectScene;
        if (namesScene && !Engine::Get().IsSceneRegistered(command.target)) {
            add(command.line, "no scene named " + InQuotes(command.target) +
                                  " in this build (scenes: " + GameSession::SceneNames() + ")");
        }
        // Asked before the run so that a script does not play for a long time only to fail at its
        // screenshot. The name is looked at only when the driver can take one.
        if (command.kind == ScriptCommandKind::Screenshot) {
            if (!m_driver.CanScreenshot()) {
                add(command.line, "screenshot needs the windowed program; run without --headless");
            } else if (const std::string problem = ScreenshotFiles::CheckScriptName(command.target); !problem.empty()) {
                add(command.line, problem);
            }
        }
        // Keeps the frame count within what Execute can convert to a 64-bit integer. A wait of
        // 1000000 s at 0.02 s a frame is 50 million frames and passes; at 0.0000001 s a frame it
        // would be 1e13 and is refused.
        if (command.kind == ScriptCommandKind::Wait && command.number / m_driver.frameTime() > kMaxFrames) {
            add(command.line, "wait " + TextNumbers::Fixed3(command.number) +
                                  " is more frames than a run can play at "
                                  "a frame time of " +
                                  TextNumbers::Fixed3(m_driver.frameTime()) + " s");
        }
    }
    if (message.empty()) return {};
    return RunOutcome::Fail(ExitCode::BadInput, firstLine, message);
}

RunOutcome ScriptRunner::Run() {
    if (RunOutcome checked = Check(); !checked.ok()) return checked;
    // Each run gets a new GameErrors, taken after Check has passed; CheckGameErrors asks it after
    // every successful command and every frame.
    m_errors = GameErrors();
    const std::vector<ScriptCommand>& commands = m_script.commands();
    // Open repeat blocks, innermost last: the round being played of each.
    struct Round {
        // Index of the Repeat command, which gives both the place to jump back to and the number
        // of rounds wanted.
        std::size_t repeat;
        // The round being played, counted from 1.
        std::int64_t number;
    };
    std::vector<Round> rounds;
    // The loop has no step of its own: each branch must move the index, or the same command would
    // run forever.
    for (std::size_t at = 0; at < commands.size();) {
        const ScriptCommand& command = commands[at];
        if (command.kind == ScriptCommandKind::Repeat) {
            // Zero rounds skip past the matching End without opening a block, so that End is never
            // met without an entry in the stack.
            if (command.integer == 0) {
                at = command.jump + 1;
            } else {
                rounds.push_back({at, 1});
                ++at;
            }
            continue;
        }
        if (command.kind == ScriptCommandKind::End) {
            // An End is reached only by playing on from its own Repeat, so the innermost entry is
            // its block. For a repeat of 3 at index 4 with its End at index 7, the first two
            // arrivals here go back to index 5, and the third closes the block and goes on to 8.
            Round& round = rounds.back();
            if (round.number < commands[round.repeat].integer) {
                ++round.number;
                at = round.repeat + 1;
            } else {
                rounds.pop_back();
                ++at;
            }
            continue;
        }
        RunOutcome outcome;
        // Commands such as a load or a click call into the game directly, so what it throws ends
        // the script with a message and a line instead of ending the program.
        try {
            outcome = Execute(command);
        } catch (const std::exception& ex) {
            outcome = RunOutcome::Fail(ExitCode::GameError, command.line,
                                       LinePrefix(command.line) + "the game raised an error: " + ex.what());
        } catch (...) {
            outcome = RunOutcome::Fail(ExitCode::GameError, command.line,
                                       LinePrefix(command.line) + "the game raised an error: unknown exception");
        }
        // A command that failed keeps its own outcome; the game's errors are asked for only when
        // the command itself succeeded, which also covers commands that run no frames.
        if (outcome.ok()) outcome = CheckGameErrors(command);
        if (!outcome.ok()) {
            std::string where;
            // Outermost block first, so a failure in nested blocks reads like "round 2 of 3, round
            // 1 of 5".
            for (const Round& round : rounds) {
                where += (where.empty() ? "round " : ", round ") + std::to_string(round.number) + " of " +
                         std::to_string(commands[round.repeat].integer);
            }
            outcome.message = InRound(outcome.message, command.line, where);
            return outcome;
        }
        // A quit on the very last command is a normal end. Anywhere earlier it is reported as
        // Stopped, because the commands after it, and the checks among them, did not run.
        if (Platform::QuitRequested()) {
            m_out.flush();
            if (at + 1 == commands.size()) return {};
            return RunOutcome::Fail(
                ExitCode::Stopped, command.line,
                LinePrefix(command.line) + "the game quit here, before the end of the script (the player left it)");
        }
        ++at;
    }
    m_out.flush();
    return {};
}

// Gives a success when nothing was raised; otherwise the error text that Raised filled in becomes
// the message, under the line of the command that was running.
RunOutcome ScriptRunner::CheckGameErrors(const ScriptCommand& command) {
    std::string first;
    if (!m_errors.Raised(first)) return {};
    return RunOutcome::Fail(ExitCode::GameError, command.line,
                            LinePrefix(command.line) + "the game raised an error: " + first);
}

// A count of zero or less runs nothing and succeeds. Errors are looked for after each frame, so a
// long wait ends at the frame that raised one and not at the end of the wait. A driver that
// refuses a frame gives Stopped, with the driver's own reason.
RunOutcome ScriptRunner::RunFrames(const ScriptCommand& command, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (!m_driver.RunFrame()) {
            return RunOutcome::Fail(
                ExitCode::Stopped, command.line,
                LinePrefix(command.line) + "stopped before the end of the script: " + m_driver.stopReason());
        }
        if (RunOutcome errors = CheckGameErrors(command); !errors.ok()) return errors;
    }
    return {};
}

RunOutcome ScriptRunner::Expect(const ScriptCommand& command, bool holds, const std::string& expected,
                                const std::string& got) const {
    // Both texts are built by the caller before this test, even when the condition holds, so the
    // expressions that make them must be valid in the passing case too.
    if (holds) return {};
    return RunOutcome::Fail(ExitCode::ExpectFailed, command.line,
                            LinePrefix(command.line) + "expected " + expected + ", got " + got);
}

void ScriptRunner::AdvanceClock(double seconds) {
    // The first call installs the manual clock, started from the present time and offset so that
    // the switch itself causes no jump. Later calls move the same clock, so two advances of 3600 s
    // add up to 7200 s. A script that never advances the time leaves the current clock in place.
    if (!m_clock) {
        m_clock = std::make_shared<ManualClock>(Clock::UtcNowTicks(), Clock::UtcOffsetTicks());
        Clock::Use(m_clock);
    }
    m_clock->Advance(seconds);
}

RunOutcome ScriptRunner::Advert(const ScriptCommand& c) {
    const std::string& what = c.target;
    // Without a format word nothing is passed as the format, which is different from naming one:
    // FormatOf would have turned the empty word into Interstitial.
    if (what == "fill" || what == "fail") {
        AdMediationSdk::ScriptFill(what == "fill",
                                   c.text.empty() ? std::nullopt : std::optional<AdFormat>(FormatOf(c.text)));
    } else if (what == "latency") {
        AdMediationSdk::ScriptLatency(c.number);
    } else if (what == "revenue") {
        AdMediationSdk::ScriptRevenue(c.number);
    } else if (what == "init") {
        AdMediationSdk::ScriptInitNever(true);
    } else if (what == "close") {
        // Closing and finishing the countdown act on a full-screen advert that is showing; when
        // the call returns false, the command fails like an unmet expectation.
        return Expect(c, AdMediationSdk::ScriptClose(), "a full-screen advert to close", "none showing");
    } else if (what == "wait") {
        return Expect(c, AdMediationSdk::ScriptFinishCountdown(), "a full-screen advert whose countdown to run out",
                      "none showing");
    } else if (what == "show" || what == "hide") {
        // Looked up for each command and not kept, so no pointer is held across a scene change. A
        // run without a manager fails the line.
        IAdvertManager* ads = Engine::Get().FindObjectOfType<IAdvertManager>();
        if (!ads) return Expect(c, false, "the advert manager", "none in this run");
        const AdFormat format = FormatOf(c.text);
        const bool show = what == "show";
        switch (format) {
            case AdFormat::Banner: show ? ads->ShowBannerLovin() : ads->HideBannerLovin(); break;
            case AdFormat::MRec: show ? ads->ShowMRecAdsLovin() : ads->HideMRecAdsLovin(); break;
            case AdFormat::Rewarded:
                // The reward only writes a log line, which a later log check in the script can
                // look for.
                ads->ShowRewarded([] { Log::Info("script: the rewarded video paid its reward"); });
                break;
            case AdFormat::AppOpen: ads->ShowAppOpen(); break;
            case AdFormat::Interstitial: ads->ShowInterstitial(); break;
        }
    }
    return {};
}

RunOutcome ScriptRunner::ExpectAdvert(const ScriptCommand& c) const {
    if (c.target == "showing") {
        const auto showing = AdMediationSdk::Showing();
        // No advert becomes the word none, so one comparison serves both a script that names a
        // format and one that wants nothing showing.
        const std::string got = showing ? WordOf(showing->format) : "none";
        return Expect(c, got == c.text,
                      c.text == "none" ? "no full-screen advert" : "a full-screen advert of format " + c.text,
                      got == "none" ? "none showing" : got + " showing");
    }
    const auto& journal = AdMediationSdk::Journal();
    // An entry of any age counts, not just the latest, and the text may stand anywhere in it. A
    // failure quotes the last entry as a hint of how far things got.
    const bool found = std::any_of(journal.begin(), journal.end(), [&](const AdMediationSdk::JournalEntry& e) {
        return e.text.find(c.text) != std::string::npos;
    });
    return Expect(c, found, "an advert journal line containing " + InQuotes(c.text),
                  journal.empty() ? "an empty journal" : "only lines up to " + InQuotes(journal.back().text));
}

// Carries out one command and returns its outcome. Commands that only set input run no frame
// themselves, so the script needs a later wait or frames command for the game to play on with
// them. An object is looked up again for each command that names it, because the scene may have
// changed since the last one.
RunOutcome ScriptRunner::Execute(const ScriptCommand& c) {
    using Kind = ScriptCommandKind;
    const std::string path = Script::Quote(c.target);
    switch (c.kind) {
        case Kind::Wait: {
            // Rounds up, so a wait lasts at least the time asked: 0.05 s at 0.02 s a frame is 2.5,
            // hence 3 frames. The small subtraction absorbs division error, so 7.000000000000001
            // gives 7 frames and not 8.
            const double frames = std::ceil(c.number / m_driver.frameTime() - 1e-9);
            return RunFrames(c, frames > 0.0 ? static_cast<std::int64_t>(frames) : 0);
        }
        case Kind::Frames: return RunFrames(c, c.integer);
        case Kind::Tap: {
            TouchControls::PressButton(c.target);
            // The outcome is held back until the button is released, so a frame that reports a
            // failure does not leave the button down. One frame between press and release lets the
            // game see it pressed.
            RunOutcome outcome = RunFrames(c, 1);
            TouchControls::ReleaseButton(c.target);
            return outcome;
        }
        // Goes straight to the touch controls, with no holder recorded, which is why Release has a
        // separate branch for it.
        case Kind::Hold: TouchControls::PressButton(c.target); return {};
        case Kind::Press: m_input->Button(c.target, true, kScriptHolder); return {};
        case Kind::Release:
            // What `press` holds is let go through the bindings, so a key holding the same
            // control keeps it down; anything else is a touch button that `hold` pressed.
            if (m_input->Holds(c.target, kScriptHolder)) {
                m_input->Button(c.target, false, kScriptHolder);
            } else {
                TouchControls::ReleaseButton(c.target);
            }
            return {};
        case Kind::Repeat:
        // Run deals with these itself and never passes them on; the cases are here to keep the
        // switch complete.
        case Kind::End: return {};
        case Kind::Axis: TouchControls::SetAxis(c.target, static_cast<float>(c.number)); return {};
        case Kind::Look:
            Input::AddPointerDelta({static_cast<float>(c.point[0]), static_cast<float>(c.point[1])});
            return {};
        case Kind::Key: m_input->Key(c.target, c.flag); return {};
        case Kind::Pointer: {
            const Vector2 position(static_cast<float>(c.point[0]), static_cast<float>(c.point[1]));
            // The input state is set before the UI is told, so that game code called during the
            // routing can already read the new position and button.
            Input::SetPointerPosition(position);
            Input::SetPointerButton(0, c.flag);
            ScriptUi::RoutePointer(position, c.flag, m_driver.screenSize());
            return {};
        }
        case Kind::SetPrefInt: Prefs::SetInt(c.target, static_cast<int>(c.integer)); return {};
        case Kind::SetPrefString: Prefs::SetString(c.target, c.text); return {};
        case Kind::SetOnline:
            Reachability::Set(c.flag ? Reachability::kDefault : NetworkReachability::NotReachable);
            return {};
        case Kind::AdvanceClock: AdvanceClock(c.number); return {};
        case Kind::Load: Engine::Get().LoadSceneNow(c.target); return {};
        case Kind::Click: {
            GameObject* object = ObjectPath::Resolve(c.target);
            // An empty text means the click went through. The click happens here, before Expect is
            // called, and a missing object is reported the same way as a button that refuses.
            const std::string problem = object ? ScriptUi::Click(*object) : "nothing there";
            return Expect(c, problem.empty(), "clickable button at " + path, problem);
        }
        case Kind::ExpectScene: {
            const Scene* scene = Engine::Get().activeScene();
            return Expect(c, scene && scene->name() == c.target, "scene " + InQuotes(c.target),
                          scene ? "scene " + InQuotes(scene->name()) : "no open scene");
        }
        case Kind::ExpectPrefInt: {
            // Two different defaults tell a stored value from an absent one.
            const int low = Prefs::GetInt(c.target, INT_MIN);
            // A stored 5 reads as 5 both times, while a missing entry reads as INT_MIN and then
            // INT_MAX. A stored value equal to one of the defaults is still recognised, since both
            // reads return it.
            const bool stored = low == Prefs::GetInt(c.target, INT_MAX);
            return Expect(c, stored && low == c.integer,
                          "pref int " + Script::Quote(c.target) + " = " + std::to_string(c.integer),
                          stored ? std::to_string(low) : "no int stored");
        }
        case Kind::ExpectPrefString: {
            const std::string value = Prefs::GetString(c.target, "\x01");
            // The same test with two defaults as for ints; it lets a stored empty string be told
            // from no string at all.
            const bool stored = value == Prefs::GetString(c.target, "\x02");
            return Expect(c, stored && value == c.text,
                          "pref string " + Script::Quote(c.target) + " = " + InQuotes(c.text),
                          stored ? InQuotes(value) : "no string stored");
        }
        case Kind::ExpectActive: {
            const GameObject* object = ObjectPath::Resolve(c.target);
            return Expect(c, object && object->activeInHierarchy(), "active object at " + path, Found(object));
        }
        case Kind::ExpectInactive: {
            const GameObject* object = ObjectPath::Resolve(c.target);
            // An object that is not found passes only when the target is a search; a plain path
            // must lead to an object that exists and is inactive.
            const bool holds = object ? !object->activeInHierarchy() : ObjectPath::IsSearch(c.target);
            return Expect(c, holds, "inactive object at " + path, Found(object));
        }
        case Kind::ExpectText: {
            const GameObject* object = ObjectPath::Resolve(c.target);
            // Empty both when the object is missing and when it has no text; the message below
            // tells the two apart. The text must match exactly, not just contain the wanted words.
            const auto text = object ? ScriptUi::TextOf(*object) : std::nullopt;
            return Expect(c, text && *text == c.text, "text " + InQuotes(c.text) + " at " + path,
                          text     ? InQuotes(*text)
                          : object ? "an object with no text"
                                   : "nothing there");
        }
        case Kind::ExpectTimescale: {
            const double scale = Time::timeScale();
            return Expect(c, std::fabs(scale - c.number) <= kTimeScaleTolerance,
                          "timescale " + TextNumbers::Fixed3(c.number), TextNumbers::Fixed3(scale));
        }
        case Kind::ExpectLog:
            return Expect(c, Log::Contains(c.text), "a log line containing " + InQuotes(c.text), "none");
        case Kind::ExpectNotice: {
            const std::vector<std::string> posted = Notices::Posted();
            // Any notice posted so far may match, by containing the text; a failure shows only the
            // last one and says whether there were others.
            const bool found = std::any_of(posted.begin(), posted.end(),
                                           [&](const std::string& text) { return text.find(c.text) != text.npos; });
            return Expect(
                c, found, "a notice containing " + InQuotes(c.text),
                posted.empty() ? "none" : "only " + InQuotes(posted.back()) + (posted.size() > 1 ? " and others" : ""));
        }
        case Kind::ExpectAnalytics: {
            std::string wanted = "analytics event " + InQuotes(c.target);
            for (const auto& [name, value] : c.parameters) wanted += " " + name + "=" + value;
            // An empty result means the event was found with its parameters; otherwise the result
            // says what was found instead.
            const std::string found = AnalyticsExpect::Check(c.target, c.parameters);
            return Expect(c, found.empty(), wanted, found);
        }
        case Kind::ExpectCount: {
            // The tag starts at the fifth character of the target. The target must have at least
            // four, because substr throws on a shorter one; the message shows it whole.
            const int count = GameObject::CountWithTag(std::string_view(c.target).substr(4));
            return Expect(c, count == c.integer, std::to_string(c.integer) + " active with " + c.target,
                          std::to_string(count));
        }
        case Kind::ExpectNear:
        case Kind::ExpectFar: {
            const GameObject* a = ObjectPath::Resolve(c.target);
            const GameObject* b = ObjectPath::Resolve(c.text);
            if (!a) return Expect(c, false, "an object at " + path, "nothing there");
            if (!b) return Expect(c, false, "an object at " + Script::Quote(c.text), "nothing there");
            const double d = Vector3::Distance(a->transform()->position(), b->transform()->position());
            const bool near = c.kind == Kind::ExpectNear;
            // The two checks are exact opposites: at a limit of 5 m, a distance of exactly 5 m is
            // near and not far. The distance includes any difference in height.
            return Expect(c, near ? d <= c.number : d > c.number,
                          std::string(near ? "at most " : "more than ") + TextNumbers::Fixed3(c.number) +
                              " m between " + path + " and " + Script::Quote(c.text),
                          TextNumbers::Fixed3(d) + " m");
        }
        case Kind::ExpectHeight: {
            const GameObject* a = ObjectPath::Resolve(c.target);
            if (!a) return Expect(c, false, "an object at " + path, "nothing there");
            const double y = a->transform()->position().y;
            // Here the first two values of point are the lowest and highest height, and both ends
            // are allowed.
            return Expect(c, y >= c.point[0] && y <= c.point[1],
                          "the height of " + path + " within " + TextNumbers::Fixed3(c.point[0]) + ".." +
                              TextNumbers::Fixed3(c.point[1]) + " m",
                          TextNumbers::Fixed3(y) + " m");
        }
        case Kind::ExpectTraffic: return ExpectTraffic(c);
        case Kind::Traffic: m_out << "traffic\n" << TrafficCensus::Describe(); return {};
        case Kind::Count:
            m_out << "count " << c.target << " " << GameObject::CountWithTag(std::string_view(c.target).substr(4))
                  << "\n";
            return {};
        case Kind::Pos: {
            const GameObject* object = ObjectPath::Resolve(c.target);
            if (!object) return Expect(c, false, "an object at " + path, "nothing there");
            m_out << "pos " << path << " " << Point(object->transform()->position()) << "\n";
            return {};
        }
        case Kind::Print: {
            const GameObject* object = ObjectPath::Resolve(c.target);
            if (!object) return Expect(c, false, "an object at " + path, "nothing there");
            m_out << Describe(*object, c.target) << "\n";
            return {};
        }
        case Kind::TeleportToPoint:
        case Kind::TeleportToObject: {
            GameObject* object = ObjectPath::Resolve(c.target);
            if (!object) return Expect(c, false, "an object at " + path, "nothing there");
            // Used as it is for a point; for an object, the destination's position replaces it
            // below.
            Vector3 to(static_cast<float>(c.point[0]), static_cast<float>(c.point[1]), static_cast<float>(c.point[2]));
            if (c.kind == Kind::TeleportToObject) {
                const GameObject* destination = ObjectPath::Resolve(c.text);
                if (!destination) return Expect(c, false, "an object at " + Script::Quote(c.text), "nothing there");
                to = destination->transform()->position();
            }
            // Only the position is set: the object keeps its rotation, and no velocity is changed
            // here.
            object->transform()->SetPosition(to);
            return {};
        }
        case Kind::Face: {
            GameObject* object = ObjectPath::Resolve(c.target);
            if (!object) return Expect(c, false, "an object at " + path, "nothing there");
            const GameObject* other = ObjectPath::Resolve(c.text);
            if (!other) return Expect(c, false, "an object at " + Script::Quote(c.text), "nothing there");
            Vector3 toward = other->transform()->position() - object->transform()->position();
            // Without the height difference the object turns along the ground and does not tilt up
            // or down. The limit below is on the squared length, so 1e-8 stands for a distance of
            // 0.0001.
            toward.y = 0.0f;
            // Straight above or below gives no direction along the ground: the object keeps its heading.
            if (toward.SqrMagnitude() > 1e-8f) object->transform()->SetRotation(Quaternion::LookRotation(toward));
            return {};
        }
        case Kind::Push: {
            GameObject* object = ObjectPath::Resolve(c.target);
            if (!object) return Expect(c, false, "an object at " + path, "nothing there");
            const GameObject* other = ObjectPath::Resolve(c.text);
            if (!other) return Expect(c, false, "an object at " + Script::Quote(c.text), "nothing there");
            Rigidbody* body = object->GetComponent<Rigidbody>();
            // The velocity is set through the Rigidbody, so an object without one, or with a
            // kinematic one, fails the command.
            if (!body || body->isKinematic()) return Expect(c, false, "a moving body at " + path, "none");
            Vector3 toward = other->transform()->position() - object->transform()->position();
            toward.y = 0.0f;
            // Scales the direction to length 1 so that distance does not affect the speed: an
            // offset of (3, 0, 4) becomes (0.6, 0, 0.8), and a speed of 10 gives (6, 0, 8). With
            // the other object straight above or below, the tiny offset stays as it is and the
            // body all but stops.
            if (toward.SqrMagnitude() > 1e-8f) toward = toward.Normalized();
            // Replaces the whole velocity, so any rising or falling speed the body had becomes
            // zero.
            body->SetVelocity(toward * static_cast<float>(c.number));
            return {};
        }
        case Kind::ListButtons:
            for (const GameObject* button : ScriptUi::ClickableButtons()) {
                // Paths and names are printed in the quoted form a script uses, so they can be
                // copied into a command.
                m_out << "button " << Script::Quote(ObjectPath::Of(button)) << "\n";
            }
            for (const std::string& name : TouchControls::ButtonNames())
                m_out << "touch " << Script::Quote(name) << "\n";
            return {};
        case Kind::Advert: return Advert(c);
        case Kind::ExpectAdvert: return ExpectAdvert(c);
        case Kind::App: ApplicationPause::Notify(c.flag); return {};
        case Kind::Screenshot: {
            std::string error;
            const std::string file = ScreenshotFiles::ForScript(m_dataDir, c.target, error);
            // Either step can fail, and both report through the same error text; with no file name
            // the driver is not asked at all.
            if (!file.empty() && m_driver.Screenshot(file, error)) return {};
            return RunOutcome::Fail(ExitCode::ExpectFailed, c.line, LinePrefix(c.line) + error);
        }
    }
    return {};
}

}  // namespace qv

namespace qv {

RunOutcome ScriptRunner::ExpectTraffic(const ScriptCommand& c) {
    // Same rounding as for a wait. Zero seconds give a budget of zero, which means judging the
    // present moment without running a frame.
    const double frames = std::ceil(c.number / m_driver.frameTime() - 1e-9);
    const std::int64_t budget = frames > 0.0 ? static_cast<std::int64_t>(frames) : 0;
    if (c.target == "driving") {
        if (budget == 0) {
            const int driving = TrafficCensus::Driving();
            return Expect(c, driving >= c.integer, "at least " + std::to_string(c.integer) + " traffic cars driving",
                          std::to_string(driving));
        }
        // Over a stretch of play: cars that covered at least the driving speed's worth of road.
        std::vector<std::pair<Ref<GameObject>, Vector3>> start;
        for (AIVehicle* car : TrafficCensus::Vehicles()) {
            // Only cars under AI control at the start are measured, so one that appears during the
            // stretch does not count. They are held by Ref because a car may be destroyed while
            // the frames run.
            if (car->vehicleStatus == VehicleStatus::AI)
                start.emplace_back(car->gameObject(), car->transform()->position());
        }
        if (RunOutcome outcome = RunFrames(c, budget); !outcome.ok()) return outcome;
        int driving = 0;
        for (const auto& [car, from] : start) {
            const GameObject* object = car.Get();
            // Measured in a straight line from start to end, so a car that doubles back gets less
            // than the road it covered. A car that is gone counts as not having moved. Over 3 s, a
            // car must end at least three times kDrivingSpeed from where it began.
            const double travelled = object ? Vector3::Distance(from, object->transform()->position()) : 0.0;
            if (travelled >= TrafficCensus::kDrivingSpeed * c.number) ++driving;
        }
        return Expect(c, driving >= c.integer,
                      "at least " + std::to_string(c.integer) + " traffic cars driving over " +
                          TextNumbers::Fixed3(c.number) + " s",
                      std::to_string(driving) + " of " + std::to_string(start.size()));
    }
    if (c.target == "apart") {
        // Looks at the present moment only and runs no frames; an empty text means no overlap.
        const std::string overlap = TrafficCensus::FirstOverlap();
        return Expect(c, overlap.empty(), "no two vehicles overlapping", overlap);
    }
    // waiting and gone-on may run frames (up to `within` seconds) until they hold.
    if (c.target == "waiting") {
        for (std::int64_t frame = 0;; ++frame) {
            // Rebuilt at every look, so the cars counted are all waiting at the same moment and
            // not added up over time. The last list stays for a later gone-on check.
            m_waitingCars.clear();
            for (AIVehicle* car : TrafficCensus::WaitingAtLights()) {
                m_waitingCars.push_back({car->gameObject(), car->currentNode, false});
            }
            // The test comes before the frame, so a budget of 3 gives four looks and three frames,
            // and a budget of 0 gives one look.
            if (static_cast<std::int64_t>(m_waitingCars.size()) >= c.integer || frame >= budget) break;
            if (RunOutcome outcome = RunFrames(c, 1); !outcome.ok()) return outcome;
        }
        return Expect(c, static_cast<std::int64_t>(m_waitingCars.size()) >= c.integer,
                      "at least " + std::to_string(c.integer) + " traffic cars waiting at a light",
                      std::to_string(m_waitingCars.size()));
    }
    // gone-on: every car that waited leaves the node it waited at, while that node is green.
    std::string problem = m_waitingCars.empty() ? "no car waited" : "";
    for (std::int64_t frame = 0; problem.empty(); ++frame) {
        std::string still;
        for (WaitingCar& waiting : m_waitingCars) {
            // A car that has left is done with: it may vanish or reach another light later without
            // failing the check.
            if (waiting.left) continue;
            const GameObject* car = waiting.car.Get();
            const AIVehicle* traffic = car ? car->GetComponent<AIVehicle>() : nullptr;
            const GameObject* node = waiting.node.Get();
            const Node* light = node ? node->GetComponent<Node>() : nullptr;
            // A car that disappears before it was seen leaving fails the check, since nothing
            // shows how it left.
            if (!traffic || !light) {
                problem = "a waiting car or its node is gone";
            } else if (traffic->currentNode.Get() != node) {
                // The light is read at the first look that finds the car on another node, so the
                // node it left must still be on Go at that look.
                waiting.left = true;
                if (light->trafficMode != TrafficMode::Go) problem = car->name() + " left " + node->name() + " on red";
            } else {
                still += (still.empty() ? "" : ", ") + car->name() + " still at " + node->name();
            }
        }
        // The order matters: a car that left on red fails the check even when no other is still
        // waiting, and cars that finish on the last allowed frame pass before the budget is
        // tested.
        if (!problem.empty()) break;
        if (still.empty()) return {};
        if (frame >= budget) {
            problem = still;
            break;
        }
        if (RunOutcome outcome = RunFrames(c, 1); !outcome.ok()) return outcome;
    }
    // Reached only with a problem to report; success returns from inside the loop.
    return Expect(c, false, "every waiting car gone on, on green", problem);
}

}  // namespace qv
