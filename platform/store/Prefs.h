#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/ProgressOpenResult.h"
#include "platform/store/ProgressStore.h"

namespace qv {

/// The game's progress values, called directly from game code. Forwards to the
/// active ProgressStore; until a file is opened that is an empty in-memory store.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    /// True when an int or a string is stored under `key`.
    static bool HasKey(std::string_view key);
    /// Forgets every value (tools and tests).
    static void DeleteAll();

    /// Makes `store` the active store; null means a fresh in-memory one.
    static void UseStore(std::unique_ptr<ProgressStore> store);
    /// Makes a fresh, empty in-memory store the active one.
    static void UseMemory();
    /// Closes the active store, then opens the progress file at `path` (see SqliteProgressStore).
    static ProgressOpenResult OpenFile(const std::string& path);
    static ProgressStore& Store();
};

}  // namespace qv
