/*
 * Works out the per-user data directory from environment variables and creates it on disk, handing
 * failures back as text instead of throwing.
 */
#include "app/runner/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qv {

std::string DataDirectory::Default(const Environment& environment) {
    const std::string xdg = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME such as "data" is passed over like an unset one, and HOME decides.
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
        return (std::filesystem::path(xdg) / "qorvan").string();
    }
    const std::string home = environment("HOME");
    if (home.empty()) return "";
    return (std::filesystem::path(home) / ".local" / "share" / "qorvan").string();
}

std::string DataDirectory::Default() {
    return Default([](const char* name) {
        // getenv returns null for an unset variable, which a std::string must not be built from.
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
}

std::string DataDirectory::Create(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) return error.message();
    if (!std::filesystem::is_directory(path, error)) return "it is not a directory";
    return "";
}

}  // namespace qv
