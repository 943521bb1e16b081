/*
 * Translates the text of an automation script into a list of commands and a list of errors,
 * without running anything. Script::Parse cuts the source into lines and hands each one that is
 * neither blank nor a comment to ParseLine, which reads its words through a LineReader and passes
 * `expect`, `set` and `advert` to helpers of their own. A problem in a line is thrown as a
 * LineError and caught in Parse, so reading goes on with the next line. Once the lines are read,
 * MatchBlocks links the repeats to their ends by index.
 */
#include "app/runner/Script.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/runner/ObjectPath.h"
#include "app/runner/TextNumbers.h"
#include "platform/input/Bindings.h"
#include "platform/input/InputNames.h"

namespace qv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
    // the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Dropping '\r' as well lets scripts with Windows line endings parse like others. IsBlank leaves
// it out, so a '\r' in the middle of a line is part of a word.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Thrown inside the parser only, to give up on one line with its message.
struct LineError {
    std::string message;
};

// Walks one line word by word. A word is a run of non-blank characters, or a
// double-quoted string with \" \\ and \n escapes.
class LineReader {
public:
    LineReader(std::string_view line, std::string usage) : m_line(line), m_usage(std::move(usage)) {}

    // Besides answering, this moves past blanks: after a false result m_pos stands on the first
    // character of the next word, which Word, Rest and End rely on.
    bool AtEnd() {
        SkipBlanks();
        return m_pos >= m_line.size();
    }

    std::string Word(std::string_view what) {
        if (AtEnd()) Fail("missing " + std::string(what));
        // A quote counts only as the first character of a word. So "title=Big Race" must be quoted
        // as a whole; in title="Big Race" the blank would still split the word. The result may be
        // an empty string, when the word is written as "".
        if (m_line[m_pos] == '"') return Quoted();
        const std::size_t start = m_pos;
        while (m_pos < m_line.size() && !IsBlank(m_line[m_pos])) ++m_pos;
        return std::string(m_line.substr(start, m_pos - start));
    }

    // The rest of the line, blanks at both ends dropped; or one quoted string.
    std::string Rest(std::string_view what) {
        if (AtEnd()) Fail("missing " + std::string(what));
        if (m_line[m_pos] == '"') {
            std::string text = Quoted();
            End();
            return text;
        }
        // Unquoted text is taken literally: blanks between its words are kept and a backslash is
        // just a backslash. Quotes are needed for blanks at the ends, for a line break, or for
        // text that itself starts with a quote.
        std::string text(Trim(m_line.substr(m_pos)));
        m_pos = m_line.size();
        return text;
    }

    double Number(std::string_view what) {
        const std::string word = Word(what);
        const auto value = TextNumbers::ParseDouble(word);
        if (!value) Fail(std::string(what) + " must be a number, got '" + word + "'");
        return *value;
    }

    std::int64_t Integer(std::string_view what) {
        const std::string word = Word(what);
        const auto value = TextNumbers::ParseInt(word);
        if (!value) Fail(std::string(what) + " must be a whole number, got '" + word + "'");
        return *value;
    }

    // The comparison is exact, including case, so "True" is not "true". No return is needed after
    // the last line because Fail never returns.
    bool Choice(std::string_view what, std::string_view yes, std::string_view no) {
        const std::string word = Word(what);
        if (word == yes) return true;
        if (word == no) return false;
        Fail(std::string(what) + " must be '" + std::string(yes) + "' or '" + std::string(no) + "', got '" + word +
             "'");
    }

    // Checks only how the path is written; whether such an object exists is not looked up while
    // parsing.
    std::string Path(std::string_view what) {
        std::string path = Word(what);
        if (std::string problem = ObjectPath::Validate(path); !problem.empty()) Fail(problem);
        return path;
    }

    // Run after a command's last word so that leftover words become an error instead of being
    // ignored.
    void End() {
        if (AtEnd()) return;
        const std::string extra(Trim(m_line.substr(m_pos)));
        // A '#' starts a comment only at the beginning of a line, so a trailing one gets a message
        // that says so.
        if (extra.front() == '#') Fail("unexpected '" + extra + "' at the end; comments go on a line of their own");
        Fail("unexpected '" + extra + "' at the end");
    }

    [[noreturn]] void Fail(const std::string& message) const { throw LineError{message + " (usage: " + m_usage + ")"}; }

private:
    void SkipBlanks() {
        while (m_pos < m_line.size() && IsBlank(m_line[m_pos])) ++m_pos;
    }

    // Expects m_pos on the opening quote and leaves it just after the closing one. Reaching the
    // end of the line first is an error, so a quoted word can't continue on the next line.
    std::string Quoted() {
        std::string text;
        ++m_pos;
        while (m_pos < m_line.size()) {
            const char c = m_line[m_pos++];
            if (c == '"') {
                // Without this check, "a"b would be read as two words with no blank between them.
                if (m_pos < m_line.size() && !IsBlank(m_line[m_pos])) Fail("a quoted word must end at a blank");
                return text;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            // A backslash as the last character has nothing to escape; leaving the loop reports
            // the missing closing quote.
            if (m_pos >= m_line.size()) break;
            const char escaped = m_line[m_pos++];
            if (escaped == '"' || escaped == '\\') {
                text += escaped;
            } else if (escaped == 'n') {
                text += '\n';
            } else {
                Fail(std::string("unknown escape '\\") + escaped + "' in a quoted word; use \\\", \\\\ or \\n");
            }
        }
        Fail("a quoted word is missing its closing '\"'");
    }

    // A view into the script source, which must outlive the reader. The words handed out are
    // copies, so the finished commands don't depend on the source.
    std::string_view m_line;
    std::size_t m_pos = 0;
    std::string m_usage;
};

struct Usage {
    std::string_view head;
    std::string_view usage;
};

// Besides supplying the usage shown in errors, the two-word heads decide which `expect` and `set`
// forms exist, through SubCommand. A new form needs an entry here and a branch in its parser:
// without the entry it is rejected as unknown, and without the branch it would pass with its kind
// never set.
constexpr Usage kUsages[] = {
    {"wait", "wait SECONDS"},
    {"frames", "frames N"},
    {"click", "click PATH"},
    {"tap", "tap NAME"},
    {"hold", "hold NAME"},
    {"press", "press CONTROL"},
    {"release", "release NAME"},
    {"repeat", "repeat N ... end"},
    {"end", "end (closes a repeat)"},
    {"axis", "axis NAME VALUE"},
    {"look", "look DX DY"},
    {"key", "key NAME down|up"},
    {"pointer", "pointer X Y down|up"},
    {"set pref", "set pref int|string KEY VALUE"},
    {"set online", "set online true|false"},
    {"set", "set pref int|string KEY VALUE, or set online true|false"},
    {"advance-clock", "advance-clock SECONDS"},
    {"load", "load SCENE"},
    {"expect scene", "expect scene NAME"},
    {"expect pref", "expect pref int|string KEY VALUE"},
    {"expect active", "expect active PATH"},
    {"expect inactive", "expect inactive PATH"},
    {"expect text", "expect text PATH TEXT"},
    {"expect timescale", "expect timescale VALUE"},
    {"expect log", "expect log TEXT"},
    {"expect notice", "expect notice TEXT"},
    {"expect analytics", "expect analytics NAME [PARAMETER=VALUE ...]"},
    {"expect count", "expect count tag:NAME N"},
    {"expect near", "expect near PATH PATH2 METRES"},
    {"expect far", "expect far PATH PATH2 METRES"},
    {"expect height", "expect height PATH MIN MAX"},
    {"expect traffic",
     "expect traffic driving N [over SECONDS] | apart | waiting N [within SECONDS] | gone-on [within SECONDS]"},
    {"expect advert", "expect advert showing inter|rewarded|appopen|none, or expect advert journal TEXT"},
    {"expect",
     "expect scene|pref|active|inactive|text|timescale|log|notice|analytics|count|near|far|height|traffic|advert ..."},
    {"pos", "pos PATH"},
    {"count", "count tag:NAME"},
    {"traffic", "traffic"},
    {"teleport", "teleport PATH X Y Z, or teleport PATH to PATH2"},
    {"face", "face PATH PATH2"},
    {"push", "push PATH at PATH2 SPEED"},
    {"print", "print PATH"},
    {"list", "list buttons"},
    {"screenshot", "screenshot FILE"},
    {"advert",
     "advert fill|fail [banner|mrec|inter|rewarded|appopen], advert latency SECONDS, advert revenue VALUE, "
     "advert init never, advert close|wait, advert show inter|rewarded|appopen|banner|mrec, "
     "advert hide banner|mrec"},
    {"app", "app pause|resume"},
};

std::optional<std::string> FindUsage(std::string_view head) {
    for (const Usage& u : kUsages) {
        if (u.head == head) return std::string(u.usage);
    }
    return std::nullopt;
}

// A head without an entry stands as its own usage, so a reader can be made for a name before it is
// known to be a command.
std::string UsageOf(std::string_view head) { return FindUsage(head).value_or(std::string(head)); }

// The second word of a two-word command ("expect text", "set pref"), checked against
// the known ones so the usage shown fits.
std::string SubCommand(std::string_view line, std::string_view head, std::string_view what) {
    // A reader's usage is fixed when it is made, so this throwaway reader finds the second word
    // first. The caller then starts a new reader at the beginning of the line, with the usage for
    // exactly that form.
    LineReader probe(line, UsageOf(head));
    probe.Word("command");
    if (probe.AtEnd()) probe.Fail("missing " + std::string(what));
    std::string sub = probe.Word(what);
    if (sub.empty() || !FindUsage(std::string(head) + " " + sub)) {
        probe.Fail("unknown " + std::string(what) + " '" + sub + "'");
    }
    return sub;
}

std::string TagQuery(LineReader& in) {
    std::string query = in.Word("tag:NAME");
    // The length 4 is that of "tag:" alone, a prefix with no name after it.
    if (!query.starts_with("tag:") || query.size() == 4) in.Fail("count takes tag:NAME, got '" + query + "'");
    return query;
}

bool IsAdvertFormat(std::string_view word) {
    return word == "banner" || word == "mrec" || word == "inter" || word == "rewarded" || word == "appopen";
}

// The longest scripted load: an hour, beyond any wait a test would sit through.
constexpr double kMaxAdvertLatency = 3600.0;

void ParseAdvert(LineReader& in, ScriptCommand& command) {
    command.target = in.Word("what to do with the adverts");
    // A reference, not a copy: command.target must stay unchanged while the branches below compare
    // against it.
    const std::string& what = command.target;
    if (what == "fill" || what == "fail") {
        // The format may be left out, in which case command.text keeps its initial value.
        if (!in.AtEnd()) {
            command.text = in.Word("format");
            if (!IsAdvertFormat(command.text)) in.Fail("unknown advert format '" + command.text + "'");
        }
    } else if (what == "latency") {
        command.number = in.Number("SECONDS");
        if (command.number < 0.0 || command.number > kMaxAdvertLatency) in.Fail("SECONDS must be from 0 to 3600");
    } else if (what == "revenue") {
        command.number = in.Number("VALUE");
        if (!(command.number >= 0.0) || command.number > 1e6) in.Fail("VALUE must be from 0 to 1000000 dollars");
    } else if (what == "init") {
        const std::string when = in.Word("never");
        if (when != "never") in.Fail("only 'advert init never' is known, got 'advert init " + when + "'");
    } else if (what == "show" || what == "hide") {
        command.text = in.Word("format");
        const bool view = command.text == "banner" || command.text == "mrec";
        // `hide` takes only the two formats that `view` covers, while `show` takes all five, so
        // "advert hide inter" fails and "advert show inter" passes.
        if (what == "hide" ? !view : !IsAdvertFormat(command.text)) {
            in.Fail("can't " + what + " '" + command.text + "'");
        }
    } else if (what != "close" && what != "wait") {
        // `close` and `wait` take no further words and need no branch; anything after them is
        // caught by the caller's End.
        in.Fail("unknown advert command '" + what + "'");
    }
}

// Takes the command by value with its line number already set, fills in the kind and operands, and
// returns it. The operand fields are shared between kinds: `near` keeps its second path in `text`,
// and `height` keeps its bounds in point[0] and point[1].
ScriptCommand ParseExpect(std::string_view line, ScriptCommand command) {
    const std::string what = SubCommand(line, "expect", "expectation");
    LineReader in(line, UsageOf("expect " + what));
    // The first two words were already checked by SubCommand; reading them again only brings this
    // reader to the operands.
    in.Word("command");
    in.Word("what to expect");
    if (what == "scene") {
        command.kind = ScriptCommandKind::ExpectScene;
        command.target = in.Word("scene name");
    } else if (what == "pref") {
        const bool isInt = in.Choice("the pref type", "int", "string");
        command.target = in.Word("KEY");
        if (isInt) {
            command.kind = ScriptCommandKind::ExpectPrefInt;
            const std::int64_t value = in.Integer("VALUE");
            // Integer reads 64 bits, so a value like 2147483648 is refused here instead of being
            // cut down later.
            if (value < INT32_MIN || value > INT32_MAX) in.Fail("VALUE must fit in 32 bits");
            command.integer = value;
        } else {
            command.kind = ScriptCommandKind::ExpectPrefString;
            command.text = in.Rest("VALUE");
        }
    } else if (what == "active" || what == "inactive") {
        command.kind = what == "active" ? ScriptCommandKind::ExpectActive : ScriptCommandKind::ExpectInactive;
        command.target = in.Path("PATH");
    } else if (what == "text") {
        command.kind = ScriptCommandKind::ExpectText;
        command.target = in.Path("PATH");
        // Rest has to come last in a form, since it consumes everything up to the end of the line.
        command.text = in.Rest("TEXT");
    } else if (what == "timescale") {
        command.kind = ScriptCommandKind::ExpectTimescale;
        command.number = in.Number("VALUE");
    } else if (what == "log" || what == "notice") {
        command.kind = what == "log" ? ScriptCommandKind::ExpectLog : ScriptCommandKind::ExpectNotice;
        command.text = in.Rest("TEXT");
    } else if (what == "analytics") {
        command.kind = ScriptCommandKind::ExpectAnalytics;
        command.target = in.Word("NAME");
        while (!in.AtEnd()) {
            const std::string pair = in.Word("PARAMETER=VALUE");
            // The first '=' splits the pair: "a=b=c" is the name "a" with the value "b=c", and
            // "a=" gives an empty value. "=b" has no name and is refused.
            const std::size_t equals = pair.find('=');
            if (equals == std::string::npos || equals == 0) {
                in.Fail("a parameter is written NAME=VALUE, got '" + pair + "'");
            }
            command.parameters.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        }
    } else if (what == "count") {
        command.kind = ScriptCommandKind::ExpectCount;
        command.target = TagQuery(in);
        command.integer = in.Integer("N");
    } else if (what == "near" || what == "far") {
        command.kind = what == "near" ? ScriptCommandKind::ExpectNear : ScriptCommandKind::ExpectFar;
        command.target = in.Path("PATH");
        command.text = in.Path("PATH2");
        command.number = in.Number("METRES");
        if (command.number < 0.0) in.Fail("METRES must not be negative");
    } else if (what == "traffic") {
        command.kind = ScriptCommandKind::ExpectTraffic;
        command.target = in.Word("driving, apart, waiting or gone-on");
        if (command.target == "driving" || command.target == "waiting") {
            command.integer = in.Integer("N");
            if (command.integer < 0) in.Fail("N can't be negative");
        } else if (command.target != "apart" && command.target != "gone-on") {
            in.Fail("expect traffic checks driving N, apart, waiting N or gone-on, not '" + command.target + "'");
        }
        // The time limit is optional, introduced by "over" for driving and "within" for waiting
        // and gone-on. For example, "driving 3 over 10" sets integer to 3 and number to 10.
        // `apart` has no limit, so any word after it is left for End to reject.
        if (command.target != "apart" && !in.AtEnd()) {
            const char* word = command.target == "driving" ? "over" : "within";
            if (in.Word(word) != word) in.Fail(std::string("only '") + word + " SECONDS' may follow");
            command.number = in.Number("SECONDS");
            if (command.number < 0.0 || command.number > Script::kMaxWaitSeconds) {
                in.Fail("SECONDS must be from 0 to " + std::to_string(static_cast<long long>(Script::kMaxWaitSeconds)));
            }
        }
    } else if (what == "advert") {
        command.kind = ScriptCommandKind::ExpectAdvert;
        command.target = in.Word("showing or journal");
        if (command.target == "showing") {
            command.text = in.Word("inter, rewarded, appopen or none");
            if (command.text != "inter" && command.text != "rewarded" && command.text != "appopen" &&
                command.text != "none") {
                in.Fail("a full-screen advert is inter, rewarded or appopen (or none), got '" + command.text + "'");
            }
        } else if (command.target == "journal") {
            command.text = in.Rest("TEXT");
        } else {
            in.Fail("expect advert takes showing or journal, got '" + command.target + "'");
        }
    } else if (what == "height") {
        command.kind = ScriptCommandKind::ExpectHeight;
        command.target = in.Path("PATH");
        command.point[0] = in.Number("MIN");
        command.point[1] = in.Number("MAX");
        if (command.point[1] < command.point[0]) in.Fail("MAX must not be below MIN");
    }
    // One call serves all the branches, so each of them reads just its own words.
    in.End();
    return command;
}

ScriptCommand ParseSet(std::string_view line, ScriptCommand command) {
    const std::string what = SubCommand(line, "set", "setting");
    LineReader in(line, UsageOf("set " + what));
    in.Word("command");
    in.Word("what to set");
    if (what == "pref") {
        const bool isInt = in.Choice("the pref type", "int", "string");
        command.target = in.Word("KEY");
        if (isInt) {
            command.kind = ScriptCommandKind::SetPrefInt;
            const std::int64_t value = in.Integer("VALUE");
            if (value < INT32_MIN || value > INT32_MAX) in.Fail("VALUE must fit in 32 bits");
            command.integer = value;
        } else {
            command.kind = ScriptCommandKind::SetPrefString;
            command.text = in.Rest("VALUE");
        }
    } else if (what == "online") {
        command.kind = ScriptCommandKind::SetOnline;
        command.flag = in.Choice("online", "true", "false");
    }
    in.End();
    return command;
}

// Needs a line that is trimmed and not empty, as Parse provides: front() below has no meaning on
// an empty view. The returned command has passed its form and range checks, apart from the pairing
// of repeats.
ScriptCommand ParseLine(std::string_view line, int number) {
    ScriptCommand command;
    command.line = number;
    LineReader head(line, "");
    // Checked before the first read, because `head` has no usage text to show if a quoted word
    // turned out to be malformed.
    if (line.front() == '"') throw LineError{"a line must start with a command, not a quoted word"};
    const std::string name = head.Word("command");
    if (name == "expect") return ParseExpect(line, command);
    if (name == "set") return ParseSet(line, command);

    // Starts over from the beginning of the line, now that the command's name gives the right
    // usage for its errors.
    LineReader in(line, UsageOf(name));
    in.Word("command");
    if (name == "wait") {
        command.kind = ScriptCommandKind::Wait;
        command.number = in.Number("SECONDS");
        if (command.number < 0.0) in.Fail("SECONDS can't be negative");
        // Far more frames than any run could play, and more than a frame counter holds.
        if (command.number > Script::kMaxWaitSeconds) {
            in.Fail("SECONDS can't be more than " + std::to_string(static_cast<long long>(Script::kMaxWaitSeconds)));
        }
    } else if (name == "frames") {
        command.kind = ScriptCommandKind::Frames;
        command.integer = in.Integer("N");
        if (command.integer < 0) in.Fail("N can't be negative");
    } else if (name == "click" || name == "pos" || name == "print") {
        command.kind = name == "click" ? ScriptCommandKind::Click
                       : name == "pos" ? ScriptCommandKind::Pos
                                       : ScriptCommandKind::Print;
        command.target = in.Path("PATH");
    } else if (name == "tap" || name == "hold" || name == "release" || name == "press") {
        command.kind = name == "tap"     ? ScriptCommandKind::Tap
                       : name == "hold"  ? ScriptCommandKind::Hold
                       : name == "press" ? ScriptCommandKind::Press
                                         : ScriptCommandKind::Release;
        command.target = in.Word(name == "press" ? "CONTROL" : "NAME");
        if (command.kind == ScriptCommandKind::Press) {
            // Only `press` is checked against the bindings' control names at this point, and its
            // error lists the ones that exist. The names given to `tap`, `hold` and `release` are
            // stored as written.
            const std::vector<std::string> controls = Bindings::ControlNames();
            if (std::find(controls.begin(), controls.end(), command.target) == controls.end()) {
                std::string known;
                for (const std::string& control : controls) known += (known.empty() ? "" : ", ") + control;
                in.Fail("no control named '" + command.target + "' (controls: " + known + ")");
            }
        }
    } else if (name == "repeat") {
        command.kind = ScriptCommandKind::Repeat;
        // Only the count is known here; `jump` is filled in by MatchBlocks when all lines have
        // been read.
        command.integer = in.Integer("N");
        if (command.integer < 0 || command.integer > Script::kMaxRepeat) {
            in.Fail("N must be from 0 to " + std::to_string(Script::kMaxRepeat));
        }
    } else if (name == "end") {
        command.kind = ScriptCommandKind::End;
    } else if (name == "axis") {
        command.kind = ScriptCommandKind::Axis;
        command.target = in.Word("NAME");
        command.number = in.Number("VALUE");
    } else if (name == "look") {
        command.kind = ScriptCommandKind::Look;
        command.point[0] = in.Number("DX");
        command.point[1] = in.Number("DY");
    } else if (name == "key") {
        command.kind = ScriptCommandKind::Key;
        // The name is lowered before the lookup and stored that way, so "key Space down" keeps
        // "space".
        command.target = Lower(in.Word("NAME"));
        if (!InputNames::IsKey(command.target)) {
            in.Fail("unknown key '" + command.target +
                    "' (use the key's name, such as space, \"left shift\", f9 or a letter)");
        }
        command.flag = in.Choice("the key state", "down", "up");
    } else if (name == "pointer") {
        command.kind = ScriptCommandKind::Pointer;
        command.point[0] = in.Number("X");
        command.point[1] = in.Number("Y");
        command.flag = in.Choice("the pointer state", "down", "up");
    } else if (name == "advance-clock") {
        command.kind = ScriptCommandKind::AdvanceClock;
        command.number = in.Number("SECONDS");
    } else if (name == "load") {
        command.kind = ScriptCommandKind::Load;
        command.target = in.Word("SCENE");
    } else if (name == "count") {
        command.kind = ScriptCommandKind::Count;
        command.target = TagQuery(in);
    } else if (name == "traffic") {
        command.kind = ScriptCommandKind::Traffic;
    } else if (name == "teleport") {
        command.target = in.Path("PATH");
        // This word decides between the two forms. It is therefore already consumed when it turns
        // out to be the X coordinate, which is why X is converted by hand below while Y and Z go
        // through Number.
        const std::string first = in.Word("X or 'to'");
        if (first == "to") {
            command.kind = ScriptCommandKind::TeleportToObject;
            command.text = in.Path("PATH2");
        } else {
            command.kind = ScriptCommandKind::TeleportToPoint;
            const auto x = TextNumbers::ParseDouble(first);
            if (!x) in.Fail("X must be a number, got '" + first + "'");
            command.point[0] = *x;
            command.point[1] = in.Number("Y");
            command.point[2] = in.Number("Z");
        }
    } else if (name == "face") {
        command.kind = ScriptCommandKind::Face;
        command.target = in.Path("PATH");
        command.text = in.Path("PATH2");
    } else if (name == "push") {
        command.kind = ScriptCommandKind::Push;
        command.target = in.Path("PATH");
        const std::string at = in.Word("'at'");
        if (at != "at") in.Fail("expected 'at', got '" + at + "'");
        command.text = in.Path("PATH2");
        command.number = in.Number("SPEED");
        if (command.number < 0.0 || command.number > 1000.0) in.Fail("SPEED must be 0..1000 m/s");
    } else if (name == "list") {
        command.kind = ScriptCommandKind::ListButtons;
        const std::string what = in.Word("what to list");
        if (what != "buttons") in.Fail("only 'list buttons' is known, got 'list " + what + "'");
    } else if (name == "advert") {
        command.kind = ScriptCommandKind::Advert;
        ParseAdvert(in, command);
    } else if (name == "app") {
        command.kind = ScriptCommandKind::App;
        command.flag = in.Choice("pause or resume", "pause", "resume");
    } else if (name == "screenshot") {
        command.kind = ScriptCommandKind::Screenshot;
        command.target = in.Word("FILE");
        if (command.target.empty()) in.Fail("FILE can't be empty");
    } else {
        throw LineError{"unknown command '" + name + "'"};
    }
    in.End();
    return command;
}

}  // namespace

// Bad lines don't stop the parse, so a single call gathers the errors of the whole script. The
// result can hold commands and errors together, and a line that failed adds no command.
Script Script::Parse(std::string_view source) {
    Script script;
    int number = 0;
    std::size_t start = 0;
    // `start` may equal the size, for an empty source or after a final newline. That gives one
    // last empty line, which is skipped.
    while (start <= source.size()) {
        const auto newline = source.find('\n', start);
        const std::string_view raw =
            source.substr(start, newline == std::string_view::npos ? source.npos : newline - start);
        // Blank and comment lines are counted too, so the numbers in commands and errors match the
        // lines of the source, starting at 1.
        ++number;
        const std::string_view line = Trim(raw);
        if (!line.empty() && line.front() != '#') {
            try {
                script.m_commands.push_back(ParseLine(line, number));
            } catch (const LineError& error) {
                script.m_errors.push_back({number, error.message});
            }
        }
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    // Must come after the loop, since the jumps are indexes into the complete command list.
    script.MatchBlocks();
    return script;
}

// Pairs each repeat with its end; an unpaired one is an error on its line.
void Script::MatchBlocks() {
    // A stack of the indexes of repeats still waiting for their end; the innermost is at the back,
    // which is what makes nesting work.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        ScriptCommand& command = m_commands[i];
        if (command.kind == ScriptCommandKind::Repeat) open.push_back(i);
        if (command.kind != ScriptCommandKind::End) continue;
        if (open.empty()) {
            m_errors.push_back({command.line, "'end' without a 'repeat' to close (usage: repeat N ... end)"});
            continue;
        }
        // The link goes both ways. With the commands repeat, tap, repeat, end, end at indexes 0 to
        // 4, the end at 3 pairs with the repeat at 2, and then the end at 4 with the repeat at 0.
        command.jump = open.back();
        m_commands[open.back()].jump = i;
        open.pop_back();
    }
    for (const std::size_t i : open) {
        m_errors.push_back({m_commands[i].line, "this 'repeat' has no 'end' (usage: repeat N ... end)"});
    }
    // The pairing errors were appended after those found while reading lines, so sorting by line
    // puts them back in script order.
    std::stable_sort(m_errors.begin(), m_errors.end(),
                     [](const ScriptError& a, const ScriptError& b) { return a.line < b.line; });
}

// The reverse of LineReader::Word: the result reads back as one word equal to `word`. For example,
// say "hi" becomes "say \"hi\"", and an empty word becomes a pair of quotes.
std::string Script::Quote(std::string_view word) {
    // Quotes and backslashes after the first character don't force quoting, as Word takes them
    // literally in an unquoted word. A '\r' does, because Trim would drop it at the end of a line.
    const bool plain = !word.empty() && word.front() != '"' && word.find_first_of(" \t\n\r") == std::string_view::npos;
    if (plain) return std::string(word);
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace qv
