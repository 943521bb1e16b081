/*
 * Reads control bindings from text, one per line, checks them, fills gaps from built-in defaults
 * and writes bindings back as text. LoadOrCreate fetches the file, or writes it when absent, and
 * passes its text to FromText; there ParseLines cuts it into lines, Words into words, and
 * ParseLine validates each binding. The default table doubles as the list of controls that exist,
 * so names outside it are refused. Mistakes are gathered as messages, and a bad line costs only
 * itself: the controls it meant are remembered so that their defaults can be added back.
 */
#include "platform/input/Bindings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/input/InputNames.h"

namespace qv {
namespace {

// A new control must appear here before a player's file may bind it. Each line needs at least four
// words, as KnownControls indexes them unchecked, and must pass ParseLine, because Defaults drops
// error messages. Control names are case-sensitive.
constexpr const char* kDefaultLines[] = {
    "key w axis Vertical 1",
    "key s axis Vertical -1",
    "key a axis Horizontal -1",
    "key d axis Horizontal 1",
    "key up axis Vertical 1",
    "key down axis Vertical -1",
    "key left axis Horizontal -1",
    "key right axis Horizontal 1",
    "key w axis VCrawlJoystick 1",
    "key s axis VCrawlJoystick -1",
    "key a axis HCrawlJoystick -1",
    "key d axis HCrawlJoystick 1",
    "key space button Jump",
    "key q button Roll",
    "key e button Dock",
    "key f button superkick",
    "key g button Fly",
    "key r button WeaponSwitch",
    "key 1 button Rock",
    "key 2 button Laser",
    "key 3 button Shooton",
    "key t button combo",
    "key y button counter",
    "key h button gunshoot",
    "key v button carspawn",
    "key z button wleft",
    "key x button wright",
    "key w button HeliForward",
    "key s button HeliBack",
    "key a button HeliLeft",
    "key d button HeliRight",
    "key up button HeliForward",
    "key down button HeliBack",
    "key left button HeliLeft",
    "key right button HeliRight",
    "key space button HeliUp",
    "key c button HeliDown",
    "key b button HeliView",
    "key c button Crouch",
    "key \"left shift\" button Walk",
    "key o button Sprint",
    "key escape button Pause",
    "key m button Map",
    "key escape button MapClose",
    "key 4 button BlackHole",
    "key return button EnterHeli",
    "key return button ExitHeli",
    "mouse left button WeaponShoot",
    "mouse right button combo",
    "pad a button Jump",
    "pad b button Roll",
    "pad x button superkick",
    "pad y button Fly",
    "pad rightshoulder button WeaponShoot",
    "pad leftshoulder button WeaponSwitch",
    "pad dpup button Dock",
    "pad dpleft button wleft",
    "pad dpright button wright",
    "pad dpdown button combo",
    "pad leftstick button counter",
    "pad back button carspawn",
    "pad rightstick button Crouch",
    "pad misc1 button Walk",
    "pad touchpad button Walk",
    "pad rightstick button Sprint",
    "pad start button Pause",
    "pad start button MapClose",
    "pad b button MapClose",
    "pad rightstick button EnterHeli",
    "pad y button ExitHeli",
    "padaxis righttrigger button gunshoot",
    "padaxis lefttrigger button Laser",
    "padaxis leftx axis Horizontal 1",
    "padaxis lefty axis Vertical -1",
    "padaxis leftx axis HCrawlJoystick 1",
    "padaxis lefty axis VCrawlJoystick -1",
    "pad a button HeliUp",
    "pad b button HeliDown",
    "pad rightstick button HeliView",
    "padaxis leftx axis HeliHorizontal 1",
    "padaxis lefty axis HeliVertical -1",
    "padaxis rightx look x 900",
    "padaxis righty look y -600",
    // Driving: the pedals, steering and hand brake act only while the driving controls
    // show, so they share the keys of walking; I gets in beside a vehicle and out again.
    "key w button CarAccel",
    "key up button CarAccel",
    "key s button CarBrake",
    "key down button CarBrake",
    "key a button CarLeft",
    "key left button CarLeft",
    "key d button CarRight",
    "key right button CarRight",
    "key space button CarHandBrake",
    "key b button CarView",
    "key i button GetInVehicle",
    "key i button GetOutVehicle",
    "padaxis righttrigger button CarAccel",
    "padaxis lefttrigger button CarBrake",
    "padaxis leftx axis CarSteer 1",
    "pad a button CarHandBrake",
    "pad rightstick button CarView",
    "pad guide button GetInVehicle",
    "pad guide button GetOutVehicle",
    // Menus: move among the buttons, press the one in focus, go back.
    "key up button UiUp",
    "key down button UiDown",
    "key left button UiLeft",
    "key right button UiRight",
    "key return button UiSubmit",
    "key \"keypad enter\" button UiSubmit",
    "key escape button UiBack",
    "pad dpup button UiUp",
    "pad dpdown button UiDown",
    "pad dpleft button UiLeft",
    "pad dpright button UiRight",
    "pad a button UiSubmit",
    "pad b button UiBack",
};

// Splits a line into words; a quoted word may hold blanks. False on an unclosed quote.
bool Words(std::string_view line, std::vector<std::string>& out) {
    // A quote opens a quoted word only at the word's start, and there is no escape for a quote
    // inside. The line key "left shift" button Walk gives four words, and a bare pair of quotes
    // gives an empty one, which ParseLine must handle. After a failure `out` keeps the words read
    // so far.
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

std::string Lower(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which bytes outside ASCII can have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The whole word must be a finite number: "1.5x" fails because parsing stops early, and "inf"
// fails the last test. `value` may have been changed even when the result is false.
bool Number(const std::string& word, float& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

std::string TargetWord(BindingTarget target) {
    return target == BindingTarget::Axis ? "axis" : target == BindingTarget::Button ? "button" : "look";
}

// Every (target, control) the defaults bind: the controls the game reads.
const std::set<std::pair<BindingTarget, std::string>>& KnownControls() {
    // Built on first use and kept, since every parsed axis or button line looks its control up
    // here. Controls bound by several default lines collapse into one entry.
    static const std::set<std::pair<BindingTarget, std::string>> known = [] {
        std::set<std::pair<BindingTarget, std::string>> out;
        for (const char* line : kDefaultLines) {
            std::vector<std::string> words;
            Words(line, words);
            const std::string target = Lower(words[2]);
            out.emplace(target == "axis"     ? BindingTarget::Axis
                        : target == "button" ? BindingTarget::Button
                                             : BindingTarget::Look,
                        words[3]);
        }
        return out;
    }();
    return known;
}

// Edits (insert, delete, change a character, ignoring case) between two short names.
std::size_t Distance(std::string_view a, std::string_view b) {
    // Edit distance with a single row instead of a full table: after round i, row[j] is the cost
    // of turning the first i characters of `a` into the first j of `b`. Row zero is j insertions.
    // "Jmp" against "Jump" ends at 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite, because the next column needs the previous round's value
            // as its diagonal.
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The three candidates are dropping a character of `a`, adding one of `b`, and
            // replacing one, which is free when both match.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string UnknownControl(BindingTarget target, const std::string& control) {
    std::string text = "unknown control '" + control + "'";
    std::string closest;
    // Starting at 3 admits names at most two edits away, and the strict comparison keeps the first
    // of equals. Distance ignores case, so "roll" is refused as a control but scores 0 against
    // Roll and gets it suggested.
    std::size_t best = 3;
    for (const auto& [knownTarget, name] : KnownControls()) {
        if (knownTarget != target) continue;
        if (const std::size_t d = Distance(control, name); d < best) {
            best = d;
            closest = name;
        }
    }
    if (!closest.empty()) return text + " (did you mean " + closest + "?)";
    // Reached only without a near name of the right kind. "key j axis Jump" ends here, and the
    // message says that Jump is a button.
    for (const auto& [knownTarget, name] : KnownControls()) {
        if (knownTarget != target && name == control)
            return text + " for " + TargetWord(target) + " (it is " +
                   (knownTarget == BindingTarget::Axis ? "an axis" : "a " + TargetWord(knownTarget)) + ")";
    }
    return text + " (the controls are listed in the default file: delete it to have it written out)";
}

// An empty result means the input is valid. The lookup uses the lowercased `input`, while messages
// quote `word` as the player typed it.
std::string CheckInput(BindingSource source, const std::string& input, const std::string& word) {
    switch (source) {
        case BindingSource::Key:
            return InputNames::IsKey(input) ? ""
                                            : "unknown key '" + word +
                                                  "' (use the key's name, such as space, "
                                                  "\"left shift\", f1 or a letter)";
        case BindingSource::Mouse:
            return InputNames::IsMouseButton(input) ? ""
                                                    : "unknown mouse button '" + word + "' (use left, right or middle)";
        case BindingSource::Pad:
            return InputNames::IsPadButton(input)
                       ? ""
                       : "unknown pad button '" + word + "' (use a, b, x, y, leftshoulder, dpup, back, start, ...)";
        case BindingSource::PadAxis:
            return InputNames::IsPadAxis(input)
                       ? ""
                       : "unknown pad axis '" + word +
                             "' (use leftx, lefty, rightx, righty, lefttrigger or righttrigger)";
    }
    return "";
}

// "" when the line is a good binding (filled into `binding`), else what is wrong.
std::string ParseLine(const std::vector<std::string>& words, Binding& binding) {
    // Needs at least one word, which ParseLines ensures by skipping blank lines. On an error
    // `binding` may be half filled and must be discarded.
    const std::string source = Lower(words[0]);
    if (source == "key")
        binding.source = BindingSource::Key;
    else if (source == "mouse")
        binding.source = BindingSource::Mouse;
    else if (source == "pad")
        binding.source = BindingSource::Pad;
    else if (source == "padaxis")
        binding.source = BindingSource::PadAxis;
    else
        return "unknown device '" + words[0] + "' (use key, mouse, pad or padaxis)";
    // Tested after the device so that the hint can name it: "key space" is answered with the form
    // of a key line.
    if (words.size() < 4) return "expected: " + source + " INPUT axis|button|look NAME [VALUE]";
    const std::string target = Lower(words[2]);
    if (target == "axis")
        binding.target = BindingTarget::Axis;
    else if (target == "button")
        binding.target = BindingTarget::Button;
    else if (target == "look")
        binding.target = BindingTarget::Look;
    else
        return "unknown target '" + words[2] + "' (use axis, button or look)";
    // The control keeps its case because it is compared exactly with the known names; the input is
    // lowercased, so "Space" and "space" are the same key.
    binding.control = words[3];
    binding.input = Lower(words[1]);
    // Possible only through an empty pair of quotes, since an unquoted word has at least one
    // character.
    if (binding.input.empty()) return "the input name is empty";
    if (std::string problem = CheckInput(binding.source, binding.input, words[1]); !problem.empty()) return problem;
    if (binding.control.empty()) return "the control name is empty";
    if (binding.target == BindingTarget::Look) {
        // Look accepts "X" as well as "x", and skips the known-control lookup because x and y are
        // the only choices.
        binding.control = Lower(binding.control);
        if (binding.control != "x" && binding.control != "y") return "look takes x or y, not '" + words[3] + "'";
        if (binding.source != BindingSource::PadAxis) return "look is only for pad axes (the mouse always looks)";
    } else if (!KnownControls().contains({binding.target, binding.control})) {
        return UnknownControl(binding.target, binding.control);
    }
    // Comes before the general length test to give buttons a clearer message. Trailing remarks are
    // not supported either: words after a '#' at the end of a line count as extra words.
    if (binding.target == BindingTarget::Button && words.size() > 4) return "a button binding takes no value";
    if (words.size() > 5) return "too many words";
    // An omitted value means 1, so "key w axis Vertical" pushes the axis fully positive. Buttons
    // keep this 1.
    binding.value = 1.0f;
    if (words.size() == 5 && !Number(words[4], binding.value)) return "'" + words[4] + "' is not a number";
    // Only pad axes may scale past full deflection: 2 is accepted for "padaxis leftx axis
    // Horizontal" but refused for a key. A value beyond 1 can only come from a fifth word, so
    // words[4] exists here.
    if (binding.target == BindingTarget::Axis && std::fabs(binding.value) > 1.0f &&
        binding.source != BindingSource::PadAxis) {
        return "a key or button gives an axis value from -1 to 1, not " + words[4];
    }
    return "";
}

// The control a line meant, as far as it can be read, so a bad line can fall back to its
// control's defaults.
std::optional<std::pair<BindingTarget, std::string>> MeantControl(const std::vector<std::string>& words) {
    // Goes by word position alone and does not check that the control exists; an unknown name
    // matches no default later and so has no effect. The look name is lowercased to match the
    // defaults.
    if (words.size() < 4) return std::nullopt;
    const std::string target = Lower(words[2]);
    if (target == "axis") return std::pair{BindingTarget::Axis, words[3]};
    if (target == "button") return std::pair{BindingTarget::Button, words[3]};
    if (target == "look") return std::pair{BindingTarget::Look, Lower(words[3])};
    return std::nullopt;
}

using ControlSet = std::set<std::pair<BindingTarget, std::string>>;

// Quoted when the file would not read it back as one word: empty, with any blank (a tab
// or a carriage return as much as a space) or starting with a quote or a '#'.
std::string Quote(const std::string& word) {
    const bool plain = !word.empty() && word.front() != '"' && word.front() != '#' &&
                       std::none_of(word.begin(), word.end(), [](unsigned char c) { return std::isspace(c); });
    return plain ? word : "\"" + word + "\"";
}

}  // namespace

// Runs the table through the same parser as a player's file. It must use Parse and not FromText,
// which calls Defaults itself and would recurse without end.
Bindings Bindings::Defaults() {
    std::vector<std::string> errors;
    std::string text;
    for (const char* line : kDefaultLines) text += std::string(line) + "\n";
    return Parse(text, errors);
}

std::string Bindings::DefaultText() {
    // The heading lines start with '#', which ParseLines skips, so reading this text back gives
    // the same bindings as Defaults.
    std::string text =
        "# Controls: one binding a line. Devices: key, mouse (left, right, middle), pad (a, b, x, y,\n"
        "# leftshoulder, dpup, back, start, ...), padaxis (leftx, lefty, rightx, righty, lefttrigger,\n"
        "# righttrigger). Targets: axis NAME VALUE, button NAME, look x|y SPEED.\n"
        "# Quote names with blanks: key \"left ctrl\" button Roll. A control that no line names keeps\n"
        "# its default. Delete this file to get the defaults back.\n";
    for (const char* line : kDefaultLines) text += std::string(line) + "\n";
    return text;
}

// Lists what can be bound, whatever a given Bindings holds. The set sorts the names and merges one
// used both as axis and as button.
std::vector<std::string> Bindings::ControlNames() {
    std::set<std::string> names;
    for (const auto& [target, name] : KnownControls()) {
        if (target != BindingTarget::Look) names.insert(name);
    }
    return {names.begin(), names.end()};
}

namespace {

// `broken` collects the controls that rejected lines meant, where those could be read; FromText
// uses it to decide which defaults to add back.
Bindings ParseLines(std::string_view text, std::vector<std::string>& errors, ControlSet& broken) {
    Bindings result;
    int lineNumber = 0;
    std::size_t start = 0;
    // The test is <= so that a last line without a newline is handled by the same path, after
    // which start passes the size and ends the loop. Empty text is one blank line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Lines are cut at '\n' only, so a file with Windows line ends leaves a '\r' here.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before any skipping, so blank and '#' lines count too and the number matches
        // what a text editor shows.
        ++lineNumber;
        start = end + 1;
        std::vector<std::string> words;
        if (!Words(line, words)) {
            errors.push_back("line " + std::to_string(lineNumber) + ": a quote is not closed");
            continue;
        }
        if (words.empty() || words[0].starts_with('#')) continue;
        Binding binding;
        if (const std::string problem = ParseLine(words, binding); !problem.empty()) {
            errors.push_back("line " + std::to_string(lineNumber) + ": " + problem);
            if (auto meant = MeantControl(words)) broken.insert(std::move(*meant));
            continue;
        }
        result.Add(std::move(binding));
    }
    return result;
}

}  // namespace

// Returns only what the text itself binds; filling in defaults is left to FromText.
Bindings Bindings::Parse(std::string_view text, std::vector<std::string>& errors) {
    ControlSet broken;
    return ParseLines(text, errors, broken);
}

Bindings Bindings::FromText(std::string_view text, std::vector<std::string>& errors) {
    ControlSet broken;
    Bindings result = ParseLines(text, errors, broken);
    ControlSet named;
    // Built from accepted lines only. Target and name together form the key, so binding an axis
    // does not affect a button of the same name.
    for (const Binding& b : result.m_bindings) named.emplace(b.target, b.control);
    const Bindings defaults = Defaults();
    for (const Binding& fallback : defaults.m_bindings) {
        const std::pair<BindingTarget, std::string> control{fallback.target, fallback.control};
        // With only "key j button Jump" in the file, Jump works on j alone and the default space
        // and pad a are left out. Add the faulty line "key k button Jump 2" and Jump is broken, so
        // its defaults join the j binding.
        if (named.contains(control) && !broken.contains(control)) continue;
        // A broken control may also have a good line equal to a default; without this test that
        // binding would be listed twice.
        if (std::find(result.m_bindings.begin(), result.m_bindings.end(), fallback) != result.m_bindings.end())
            continue;
        result.m_bindings.push_back(fallback);
    }
    return result;
}

// Failures to read or write are reported in `problems`, which is emptied first, and answered with
// the defaults, so the caller can go on with the result either way.
Bindings Bindings::LoadOrCreate(const std::string& path, std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    problems.clear();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        // Written beside and moved into place, so a full disk or a crash never leaves a
        // cut-off file that a later start would read as the player's controls.
        const std::string temporary = path + ".new";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << DefaultText();
            // Closed before the test because buffered text may reach the disk only now, and a
            // failed flush shows in the stream state. The rename needs a complete, closed file.
            out.close();
            if (out) fs::rename(temporary, path, error);
            if (!out || error) {
                // The reason is copied before the cleanup below, since fs::remove reuses `error`
                // and would overwrite it. A failed stream carries no message, hence the fixed
                // text.
                const std::string why = !out ? "the disk may be full" : error.message();
                fs::remove(temporary, error);
                problems.push_back("can't write the controls file " + path + " (" + why +
                                   "); using the default controls");
            }
        }
        return Defaults();
    }
    // The status follows symbolic links, so a link to a regular file is accepted while a folder is
    // not.
    if (!fs::is_regular_file(status)) {
        problems.push_back("the controls file " + path + " is not a file (" +
                           (fs::is_directory(status) ? "a folder" : "something else") +
                           " is in its place); using the default controls");
        return Defaults();
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    if (in) buffer << in.rdbuf();
    // Only `in` is tested: copying an empty file sets the fail state of `buffer`, not of `in`. An
    // empty file therefore goes on and is reported below as binding nothing.
    if (!in || in.bad()) {
        problems.push_back("can't read the controls file " + path + "; using the default controls");
        return Defaults();
    }
    std::vector<std::string> errors;
    ControlSet unused;
    // A separate pass over the file alone, because the result of FromText already holds the
    // defaults and could not show that the file binds nothing.
    const bool bindsNothing = ParseLines(buffer.str(), errors, unused).empty();
    // The second pass finds the same mistakes again; without the clear each would be reported
    // twice.
    errors.clear();
    Bindings loaded = FromText(buffer.str(), errors);
    // A file whose lines are all faulty skips this message and gets the list of mistakes instead.
    if (bindsNothing && errors.empty()) {
        problems.push_back("the controls file " + path +
                           " binds nothing; using the default controls (delete it to have them written out)");
        return loaded;
    }
    if (!errors.empty()) {
        problems.push_back("the controls file " + path + " has " + std::to_string(errors.size()) +
                           (errors.size() == 1 ? " mistake" : " mistakes") +
                           "; each control a bad line names keeps its default until it is fixed");
        for (const std::string& e : errors) problems.push_back("controls file " + e);
    }
    return loaded;
}

// One input can drive several controls: with the defaults, key w returns Vertical, VCrawlJoystick,
// HeliForward and CarAccel, in table order. Parsed inputs are lowercase and compared exactly, so
// pass `input` in lowercase. The pointers lead into m_bindings and last only until it changes or
// goes away.
std::vector<const Binding*> Bindings::For(BindingSource source, std::string_view input) const {
    std::vector<const Binding*> out;
    for (const Binding& b : m_bindings) {
        if (b.source == source && b.input == input) out.push_back(&b);
    }
    return out;
}

// Unlike ControlNames, covers just the axes bound in this object, sorted and without repeats.
std::vector<std::string> Bindings::AxisNames() const {
    std::set<std::string> names;
    for (const Binding& b : m_bindings) {
        if (b.target == BindingTarget::Axis) names.insert(b.control);
    }
    return {names.begin(), names.end()};
}

// A button bound on several devices, such as Jump on space and pad a, appears once.
std::vector<std::string> Bindings::ButtonNames() const {
    std::set<std::string> names;
    for (const Binding& b : m_bindings) {
        if (b.target == BindingTarget::Button) names.insert(b.control);
    }
    return {names.begin(), names.end()};
}

std::string Bindings::Format(const Binding& binding) {
    // Both arrays are indexed by enumerator value, so their order must follow BindingSource and
    // BindingTarget; a new enumerator needs its word here.
    static constexpr const char* kSources[] = {"key", "mouse", "pad", "padaxis"};
    static constexpr const char* kTargets[] = {"axis", "button", "look"};
    std::string text = std::string(kSources[static_cast<int>(binding.source)]) + " " + Quote(binding.input) + " " +
                       kTargets[static_cast<int>(binding.target)] + " " + Quote(binding.control);
    // Buttons are written without a value because ParseLine rejects one; the others get theirs, as
    // in "key w axis Vertical 1".
    if (binding.target != BindingTarget::Button) {
        std::ostringstream value;
        // Default stream precision writes six significant digits, so 0.5 and 900 come back exactly
        // while a longer fraction is rounded.
        value << binding.value;
        text += " " + value.str();
    }
    return text;
}

}  // namespace qv
