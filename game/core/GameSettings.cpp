#include "game/core/GameSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/services/Log.h"

namespace qv {
namespace {

struct State {
    GameSettings settings;
    std::string path;
};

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
    const auto it = json.find(field);
    if (it == json.end()) return;
    if (!it->is_string()) {
        problems.push_back(std::string(GameSettings::kFileName) + ": \"" + field +
                           "\" must be a text in quotes; using \"" + value + "\"");
        return;
    }
    const std::string text = it->get<std::string>();
    if (address && !IsWebAddress(text)) {
        problems.push_back(std::string(GameSettings::kFileName) + ": \"" + field +
                           "\" must be an http or https address; using \"" + value + "\"");
        return;
    }
    value = text;
}

}  // namespace

GameSettings& GameSettings::Get() { return Current().settings; }

void GameSettings::Reset() { Current() = State{}; }

GameSettings GameSettings::Parse(const std::string& text, std::vector<std::string>& problems) {
    GameSettings settings;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        problems.push_back(std::string(kFileName) +
                           " is not valid JSON; using the default settings (fix it, or delete it to have it written "
                           "out again)");
        return settings;
    }
    if (!json.is_object()) {
        problems.push_back(std::string(kFileName) + " must hold one { } object; using the default settings");
        return settings;
    }
    ReadText(json, "rateUsUrl", settings.rateUsUrl, true, problems);
    ReadText(json, "moreGamesUrl", settings.moreGamesUrl, true, problems);
    ReadText(json, "language", settings.language, false, problems);
    return settings;
}

std::string GameSettings::ToJson() const {
    nlohmann::ordered_json json;
    json["rateUsUrl"] = rateUsUrl;
    json["moreGamesUrl"] = moreGamesUrl;
    json["language"] = language;
    return json.dump(2) + "\n";
}

std::vector<std::string> GameSettings::Load(const std::string& path) {
    namespace fs = std::filesystem;
    Reset();
    Current().path = path;
    std::vector<std::string> problems;
    std::error_code error;
    if (!fs::exists(path, error)) {
        if (!Save()) problems.push_back("can't write " + path + "; using the default settings");
        return problems;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        problems.push_back("can't read " + path + "; using the default settings");
    } else {
        Current().settings = Parse(text.str(), problems);
    }
    for (const std::string& problem : problems) Log::Warning(problem);
    return problems;
}

bool GameSettings::Save() {
    namespace fs = std::filesystem;
    const std::string path = Current().path;
    if (path.empty()) return false;
    const std::string temporary = path + ".new";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Current().settings.ToJson();
        out.close();
        if (out) fs::rename(temporary, path, error);
        if (!out || error) {
            fs::remove(temporary, error);
            Log::Warning("can't write the settings file " + path + "; the settings hold for this run only");
            return false;
        }
    }
    return true;
}

}  // namespace qv
