/*
 * Holds ints and strings in two separate hash maps, so one key can have a value in both, and Size
 * then counts it twice. The Put methods report whether anything changed, which lets a caller skip
 * needless writes. Lookups work on the view itself; a key string is built only for a new entry.
 */
#include "platform/store/ProgressCache.h"

namespace qv {

const int* ProgressCache::FindInt(std::string_view key) const {
    // The returned pointer survives later inserts, since unordered_map does not move its elements,
    // but not Clear.
    auto it = m_ints.find(key);
    return it == m_ints.end() ? nullptr : &it->second;
}

const std::string* ProgressCache::FindString(std::string_view key) const {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? nullptr : &it->second;
}

bool ProgressCache::PutInt(std::string_view key, int value) {
    auto it = m_ints.find(key);
    if (it == m_ints.end()) {
        m_ints.emplace(std::string(key), value);
        return true;
    }
    if (it->second == value) return false;
    it->second = value;
    return true;
}

bool ProgressCache::PutString(std::string_view key, std::string_view value) {
    auto it = m_strings.find(key);
    if (it == m_strings.end()) {
        m_strings.emplace(std::string(key), std::string(value));
        return true;
    }
    if (it->second == value) return false;
    it->second.assign(value);
    return true;
}

bool ProgressCache::HasKey(std::string_view key) const { return m_ints.contains(key) || m_strings.contains(key); }

void ProgressCache::Clear() {
    m_ints.clear();
    m_strings.clear();
}

std::size_t ProgressCache::Size() const { return m_ints.size() + m_strings.size(); }

}  // namespace qv
