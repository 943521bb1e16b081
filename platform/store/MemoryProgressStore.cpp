/*
 * Answers progress calls straight from a ProgressCache and writes nothing to disk. The getters
 * turn the cache's null for a missing key into the caller's default, and the setters ignore its
 * changed flag because there is nothing to save.
 */
#include "platform/store/MemoryProgressStore.h"

namespace qv {

int MemoryProgressStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = m_values.FindInt(key);
    return value ? *value : defaultValue;
}

void MemoryProgressStore::SetInt(std::string_view key, int value) { m_values.PutInt(key, value); }

std::string MemoryProgressStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = m_values.FindString(key);
    return value ? *value : std::string(defaultValue);
}

void MemoryProgressStore::SetString(std::string_view key, std::string_view value) { m_values.PutString(key, value); }

bool MemoryProgressStore::HasKey(std::string_view key) const { return m_values.HasKey(key); }

void MemoryProgressStore::DeleteAll() { m_values.Clear(); }

}  // namespace qv
