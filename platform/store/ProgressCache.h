#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv {

/// Every progress value held in memory; reads of any store come from here.
class ProgressCache {
public:
    const int* FindInt(std::string_view key) const;
    const std::string* FindString(std::string_view key) const;
    /// Stores the value; false when the key already held exactly this value.
    bool PutInt(std::string_view key, int value);
    /// Stores the value; false when the key already held exactly this value.
    bool PutString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void Clear();
    /// Number of ints plus number of strings.
    std::size_t Size() const;
    /// Calls `visit(key, value)` for every int, then `visitString(key, value)` for every string.
    template <typename IntVisit, typename StringVisit>
    void ForEach(IntVisit visit, StringVisit visitString) const {
        for (const auto& [key, value] : m_ints) visit(key, value);
        for (const auto& [key, value] : m_strings) visitString(key, value);
    }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> m_ints;
    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> m_strings;
};

}  // namespace qv
