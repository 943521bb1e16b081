/*
 * Keeps one settings object for the whole process, together with the path it was loaded from, and
 * converts it to and from JSON. Load clears that state, then either writes a new file or hands the
 * text to Parse. Parse starts from the defaults and lets one reader per field overwrite a value
 * only after checking it, gathering a message for each refusal. Save sends the current values back
 * through ToJson, and needs an earlier Load because only Load records a path.
 */
#include "game/core/GameSettings.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/MaskSecret.h"

namespace qv {
namespace {

// Settings and path sit together so that one assignment resets both; an empty path means no file
// is attached.
struct State {
    GameSettings settings;
    std::string path;
};

// The state is built on the first call, so the defaults can be read before any Load.
State& Current() {
    static State state;
    return state;
}

bool IsWebAddress(const std::string& text) {
    return (text.rfind("https://", 0) == 0 && text.size() > 8) || (text.rfind("http://", 0) == 0 && text.size() > 7);
}

// A text field; anything else keeps `value` and says so.
void ReadText(const nlohmann::json& json, const char* field, std::string& value, bool address,
              std::vector<std::string>& problems) {
    // A field that is absent keeps its value without a message; only one that is present but
    // unusable is reported.
    const auto it = json.find(field);
    if (it == json.end()) return;
    if (!it->is_string()) {
        problems.push_back(std::string(GameSettings::kFileName) + ": \"" + field +
                           "\" must be a text in quotes; using \"" + value + "\"");
        return;
    }
    const std::string text = it->get<std::string>();
    // With `address` false, as for the language, any string passes, including an empty one.
    if (address && !IsWebAddress(text)) {
        problems.push_back(std::string(GameSettings::kFileName) + ": \"" + field +
                           "\" must be an http or https address; using \"" + value + "\"");
        return;
    }
    value = text;
}

bool IsHexUnit(const std::string& text) {
    if (text.size() != GameSettings::kAdUnitLength) return false;
    for (char c : text) {
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes. Upper and lower case digits both pass.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool IsSdkKey(const std::string& text) {
    if (text.size() != GameSettings::kSdkKeyLength) return false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void ReadAdUnit(const nlohmann::json& json, const char* field, std::string& value, std::vector<std::string>& problems) {
    const auto it = json.find(field);
    if (it == json.end()) return;
    // The type test has to come first: get<std::string>() throws on a value that is not a string.
    if (!it->is_string() || !IsHexUnit(it->get<std::string>())) {
        problems.push_back(std::string(GameSettings::kFileName) + ": \"" + field +
                           "\" must be an ad unit of 16 hexadecimal digits in quotes; using \"" + value + "\"");
        return;
    }
    value = it->get<std::string>();
}

// The key is a secret of the build: a message about it names only its length and its
// last characters, never the key itself.
void ReadSdkKey(const nlohmann::json& json, std::string& value, std::vector<std::string>& problems) {
    const auto it = json.find("adSdkKey");
    if (it == json.end()) return;
    if (it->is_string() && IsSdkKey(it->get<std::string>())) {
        value = it->get<std::string>();
        return;
    }
    // Stays as it is for a number, list or other non-string, so the message never repeats such a
    // value.
    std::string got = "not a text";
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        // A short text is not named at all: its last four characters would be most of it.
        got = std::to_string(text.size()) + " characters" +
              (text.size() > 8 ? ", ending \"" + MaskSecret(text) + "\"" : "");
    }
    problems.push_back(std::string(GameSettings::kFileName) + ": \"adSdkKey\" must be " +
                       std::to_string(GameSettings::kSdkKeyLength) + " letters and digits in quotes (got " + got +
                       "); using the built-in key " + MaskSecret(value));
}

void ReadSwitch(const nlohmann::json& json, const char* field, bool& value, std::vector<std::string>& problems) {
    const auto it = json.find(field);
    if (it == json.end()) return;
    // Only a real JSON boolean is taken; 1 or "true" in quotes is refused rather than converted.
    if (!it->is_boolean()) {
        problems.push_back(std::string(GameSettings::kFileName) + ": \"" + field + "\" must be true or false; using " +
                           (value ? "true" : "false"));
        return;
    }
    value = it->get<bool>();
}

}  // namespace

GameSettings& GameSettings::Get() { return Current().settings; }

// Assigns into the same object, so references handed out by Get stay valid and show the defaults
// afterwards.
void GameSettings::Reset() { Current() = State{}; }

// Works on a local object and leaves the settings in effect alone; Load is what installs the
// result.
GameSettings GameSettings::Parse(const std::string& text, std::vector<std::string>& problems) {
    GameSettings settings;
    // The last argument turns parse exceptions off, so broken or empty text comes back as a
    // discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        problems.push_back(std::string(kFileName) +
                           " is not valid JSON; using the default settings (fix it, or delete it to have it written "
                           "out again)");
        return settings;
    }
    // Valid JSON such as [] or 5 ends here. Without this test every lookup would find nothing and
    // the defaults would be used with no message.
    if (!json.is_object()) {
        problems.push_back(std::string(kFileName) + " must hold one { } object; using the default settings");
        return settings;
    }
    // The order of these calls is the order of the messages. Fields not read here are ignored, and
    // the next Save leaves them out of the file.
    ReadText(json, "rateUsUrl", settings.rateUsUrl, true, problems);
    ReadText(json, "moreGamesUrl", settings.moreGamesUrl, true, problems);
    ReadText(json, "language", settings.language, false, problems);
    ReadAdUnit(json, "bannerAdUnit", settings.bannerAdUnit, problems);
    ReadAdUnit(json, "banner2AdUnit", settings.banner2AdUnit, problems);
    ReadAdUnit(json, "mrecAdUnit", settings.mrecAdUnit, problems);
    ReadAdUnit(json, "interstitialAdUnit", settings.interstitialAdUnit, problems);
    ReadAdUnit(json, "rewardedAdUnit", settings.rewardedAdUnit, problems);
    ReadAdUnit(json, "appOpenAdUnit", settings.appOpenAdUnit, problems);
    ReadSdkKey(json, settings.adSdkKey, problems);
    ReadText(json, "probeUrl", settings.probeUrl, true, problems);
    ReadText(json, "privacyUrl", settings.privacyUrl, true, problems);
    ReadSwitch(json, "bannerAds", settings.bannerAds, problems);
    ReadSwitch(json, "mrecAds", settings.mrecAds, problems);
    ReadSwitch(json, "interstitialAds", settings.interstitialAds, problems);
    ReadSwitch(json, "rewardedAds", settings.rewardedAds, problems);
    ReadSwitch(json, "appOpenAds", settings.appOpenAds, problems);
    ReadSwitch(json, "gameplayBreakAds", settings.gameplayBreakAds, problems);
    return settings;
}

std::string GameSettings::ToJson() const {
    // The ordered type keeps the fields in the order they are added; the plain json type would
    // sort them by name.
    nlohmann::ordered_json json;
    json["rateUsUrl"] = rateUsUrl;
    json["moreGamesUrl"] = moreGamesUrl;
    json["language"] = language;
    json["privacyUrl"] = privacyUrl;
    json["probeUrl"] = probeUrl;
    json["bannerAdUnit"] = bannerAdUnit;
    json["banner2AdUnit"] = banner2AdUnit;
    json["mrecAdUnit"] = mrecAdUnit;
    json["interstitialAdUnit"] = interstitialAdUnit;
    json["rewardedAdUnit"] = rewardedAdUnit;
    json["appOpenAdUnit"] = appOpenAdUnit;
    // The built-in key is not copied out into the player's files; a key the file
    // itself supplied is kept there, so saving the language does not drop it.
    if (adSdkKey != GameSettings().adSdkKey) json["adSdkKey"] = adSdkKey;
    json["bannerAds"] = bannerAds;
    json["mrecAds"] = mrecAds;
    json["interstitialAds"] = interstitialAds;
    json["rewardedAds"] = rewardedAds;
    json["appOpenAds"] = appOpenAds;
    json["gameplayBreakAds"] = gameplayBreakAds;
    return json.dump(2) + "\n";
}

std::vector<std::string> GameSettings::Load(const std::string& path) {
    namespace fs = std::filesystem;
    // Reset comes first so nothing from an earlier load survives, and it also clears the path, so
    // the path must be set after it and before Save reads it.
    Reset();
    Current().path = path;
    std::vector<std::string> problems;
    std::error_code error;
    if (!fs::exists(path, error)) {
        // Save logs its own warning on failure, so this branch returns without reaching the
        // logging loop below.
        if (!Save()) problems.push_back("can't write " + path + "; using the default settings");
        return problems;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that can't be opened sets the fail bit and lands here. An empty file opens normally
    // and is reported by Parse as invalid JSON instead.
    if (!in && !in.eof()) {
        problems.push_back("can't read " + path + "; using the default settings");
    } else {
        // Replaces the settings only; the path set above stays, so a later Save goes to the same
        // file.
        Current().settings = Parse(text.str(), problems);
    }
    for (const std::string& problem : problems) Log::Warning(problem);
    return problems;
}

bool GameSettings::Save() {
    namespace fs = std::filesystem;
    const std::string path = Current().path;
    // With no file attached this returns false without logging.
    if (path.empty()) return false;
    // The temporary file lies beside the real one, so the rename stays within one directory and
    // the old file remains whole until the new text is completely written.
    const std::string temporary = path + ".new";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Current().settings.ToJson();
        // Closing flushes the buffered text, so a late write error such as a full disk shows in
        // the stream state before the rename is tried.
        out.close();
        if (out) fs::rename(temporary, path, error);
        if (!out || error) {
            // Reuses `error` only to keep remove from throwing; the outcome is already decided,
            // and the settings in memory are untouched.
            fs::remove(temporary, error);
            Log::Warning("can't write the settings file " + path + "; the settings hold for this run only");
            return false;
        }
    }
    return true;
}

}  // namespace qv
