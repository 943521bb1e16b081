#pragma once
#include <string>
#include <string_view>

namespace qv {

/// Where the game's progress lives: 32-bit ints and strings by case-sensitive key.
/// An int and a string stored under the same key are two separate values; absent
/// keys read the default given by the caller.
class ProgressStore {
public:
    virtual ~ProgressStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// True when an int or a string is stored under `key`.
    virtual bool HasKey(std::string_view key) const = 0;
    /// Forgets every value (tools and tests; the game never calls this).
    virtual void DeleteAll() = 0;
    /// True when every value set so far has reached storage that outlives the program.
    virtual bool IsSaving() const = 0;
};

}  // namespace qv
