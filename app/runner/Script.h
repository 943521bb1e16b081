#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// What one script line asks for.
enum class ScriptCommandKind {
    Wait,
    Frames,
    Click,
    Tap,
    Hold,
    Press,
    Release,
    Axis,
    Look,
    Key,
    Pointer,
    SetPrefInt,
    SetPrefString,
    SetOnline,
    AdvanceClock,
    Load,
    ExpectScene,
    ExpectPrefInt,
    ExpectPrefString,
    ExpectActive,
    ExpectInactive,
    ExpectText,
    ExpectTimescale,
    ExpectLog,
    ExpectCount,
    ExpectNear,
    ExpectFar,
    ExpectHeight,
    Pos,
    Count,
    TeleportToPoint,
    TeleportToObject,
    Face,
    Push,
    Print,
    ListButtons,
    Screenshot,
    ExpectNotice,
    /// Traffic checks: `target` is driving (`integer` = at least N), apart, waiting
    /// (`integer` = at least N, remembered) or gone-on (the remembered cars).
    ExpectTraffic,
    /// Prints every traffic car.
    Traffic,
    /// An analytics event by name, with the parameters listed in `parameters`.
    ExpectAnalytics,
    /// The advert service: `target` is what (fill, fail, latency, revenue, init, close,
    /// wait, show, hide), `text` a format word, `number` seconds or dollars.
    Advert,
    /// `target` showing (with `text` a format word or none) or journal (`text` to find).
    ExpectAdvert,
    /// The game goes to the background (`flag` true) or comes back.
    App,
    /// Runs the commands up to its End `integer` times (`jump`: the index of the End).
    Repeat,
    /// Closes the block of the Repeat at index `jump`.
    End,
};

/// One parsed script line. Which fields mean something depends on the kind:
/// `target` is the PATH, NAME, KEY, SCENE or FILE; `text` the PATH2, TEXT or string
/// VALUE; `number` the seconds, axis or time-scale value; `integer` the frame count,
/// int VALUE or expected count; `flag` down/true; `point` X Y Z (X Y for pointer).
struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Frames;
    int line = 0;
    std::string target;
    std::string text;
    double number = 0.0;
    std::int64_t integer = 0;
    bool flag = false;
    double point[3] = {0.0, 0.0, 0.0};
    /// Repeat and End: the index of the other end of the block in Script::commands().
    std::size_t jump = 0;
    /// ExpectAnalytics: NAME=VALUE pairs, in the order written.
    std::vector<std::pair<std::string, std::string>> parameters;
};

/// A syntax error found while parsing, with its 1-based line.
struct ScriptError {
    int line = 0;
    std::string message;
};

/// An automation script, parsed whole before anything runs. See ScriptRunner.h for
/// the language.
class Script {
public:
    /// Parses every line; the script is usable only when errors() is empty. Any bytes
    /// are safe to pass: a line that is not a command is an error, never a crash.
    static Script Parse(std::string_view source);

    /// The longest `wait`, in seconds (about eleven days of play).
    static constexpr double kMaxWaitSeconds = 1e6;
    /// The most rounds of one `repeat` block.
    static constexpr std::int64_t kMaxRepeat = 1000000;

    const std::vector<ScriptCommand>& commands() const { return m_commands; }
    const std::vector<ScriptError>& errors() const { return m_errors; }
    bool ok() const { return m_errors.empty(); }

    /// The word as a script would write it: as is when it needs no quotes, else
    /// double-quoted with \" \\ and \n escapes.
    static std::string Quote(std::string_view word);

private:
    void MatchBlocks();

    std::vector<ScriptCommand> m_commands;
    std::vector<ScriptError> m_errors;
};

}  // namespace qv
