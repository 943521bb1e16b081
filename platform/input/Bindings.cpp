#include "platform/input/Bindings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace qv {
namespace {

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
    "key escape button Pause",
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
    "pad start button Pause",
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
};

// Splits a line into words; a quoted word may hold blanks. False on an unclosed quote.
bool Words(std::string_view line, std::vector<std::string>& out) {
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
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool Number(const std::string& word, float& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// "" when the line is a good binding (filled into `binding`), else what is wrong.
std::string ParseLine(const std::vector<std::string>& words, Binding& binding) {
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
    if (words.size() < 4) return "expected: " + source + " INPUT axis|button|look NAME [VALUE]";
    binding.input = Lower(words[1]);
    if (binding.input.empty()) return "the input name is empty";
    if (binding.source == BindingSource::Mouse && binding.input != "left" && binding.input != "right" &&
        binding.input != "middle") {
        return "unknown mouse button '" + words[1] + "' (use left, right or middle)";
    }
    const std::string target = Lower(words[2]);
    if (target == "axis")
        binding.target = BindingTarget::Axis;
    else if (target == "button")
        binding.target = BindingTarget::Button;
    else if (target == "look")
        binding.target = BindingTarget::Look;
    else
        return "unknown target '" + words[2] + "' (use axis, button or look)";
    binding.control = words[3];
    if (binding.target == BindingTarget::Look) {
        binding.control = Lower(binding.control);
        if (binding.control != "x" && binding.control != "y") return "look takes x or y, not '" + words[3] + "'";
        if (binding.source != BindingSource::PadAxis) return "look is only for pad axes (the mouse always looks)";
    }
    if (binding.target == BindingTarget::Button && words.size() > 4) return "a button binding takes no value";
    if (words.size() > 5) return "too many words";
    binding.value = 1.0f;
    if (words.size() == 5 && !Number(words[4], binding.value)) return "'" + words[4] + "' is not a number";
    if (binding.target == BindingTarget::Axis && std::fabs(binding.value) > 1.0f &&
        binding.source != BindingSource::PadAxis) {
        return "a key or button gives an axis value from -1 to 1, not " + words[4];
    }
    return "";
}

std::string Quote(const std::string& word) { return word.find(' ') == std::string::npos ? word : "\"" + word + "\""; }

}  // namespace

Bindings Bindings::Defaults() {
    std::vector<std::string> errors;
    std::string text;
    for (const char* line : kDefaultLines) text += std::string(line) + "\n";
    return Parse(text, errors);
}

std::string Bindings::DefaultText() {
    std::string text =
        "# Controls: one binding a line. Devices: key, mouse (left, right, middle), pad (a, b, x, y,\n"
        "# leftshoulder, dpup, back, start, ...), padaxis (leftx, lefty, rightx, righty, lefttrigger,\n"
        "# righttrigger). Targets: axis NAME VALUE, button NAME, look x|y SPEED.\n"
        "# Quote names with blanks: key \"left ctrl\" button Roll. Delete this file to get the defaults back.\n";
    for (const char* line : kDefaultLines) text += std::string(line) + "\n";
    return text;
}

Bindings Bindings::Parse(std::string_view text, std::vector<std::string>& errors) {
    Bindings result;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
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
            continue;
        }
        result.m_bindings.push_back(std::move(binding));
        if (end == text.size()) break;
    }
    if (!errors.empty()) result.m_bindings.clear();
    return result;
}

Bindings Bindings::LoadOrCreate(const std::string& path, std::string& message) {
    message.clear();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        std::ofstream out(path, std::ios::binary);
        out << DefaultText();
        if (!out) message = "can't write the controls file " + path + "; using the default controls";
        return Defaults();
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in && !in.eof()) {
        message = "can't read the controls file " + path + "; using the default controls";
        return Defaults();
    }
    std::vector<std::string> errors;
    Bindings loaded = Parse(buffer.str(), errors);
    if (!errors.empty()) {
        message = "the controls file " + path + " has mistakes (" + errors.front() +
                  (errors.size() > 1 ? ", and " + std::to_string(errors.size() - 1) + " more" : std::string()) +
                  "); using the default controls until it is fixed";
        return Defaults();
    }
    if (loaded.empty()) message = "the controls file " + path + " binds nothing; only the on-screen controls work";
    return loaded;
}

std::vector<const Binding*> Bindings::For(BindingSource source, std::string_view input) const {
    std::vector<const Binding*> out;
    for (const Binding& b : m_bindings) {
        if (b.source == source && b.input == input) out.push_back(&b);
    }
    return out;
}

std::vector<std::string> Bindings::AxisNames() const {
    std::set<std::string> names;
    for (const Binding& b : m_bindings) {
        if (b.target == BindingTarget::Axis) names.insert(b.control);
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> Bindings::ButtonNames() const {
    std::set<std::string> names;
    for (const Binding& b : m_bindings) {
        if (b.target == BindingTarget::Button) names.insert(b.control);
    }
    return {names.begin(), names.end()};
}

std::string Bindings::Format(const Binding& binding) {
    static constexpr const char* kSources[] = {"key", "mouse", "pad", "padaxis"};
    static constexpr const char* kTargets[] = {"axis", "button", "look"};
    std::string text = std::string(kSources[static_cast<int>(binding.source)]) + " " + Quote(binding.input) + " " +
                       kTargets[static_cast<int>(binding.target)] + " " + Quote(binding.control);
    if (binding.target != BindingTarget::Button) {
        std::ostringstream value;
        value << binding.value;
        text += " " + value.str();
    }
    return text;
}

}  // namespace qv
