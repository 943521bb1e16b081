#pragma once
#include "platform/store/ProgressCache.h"
#include "platform/store/ProgressStore.h"

namespace qv {

/// Progress kept in memory only: gone when the program ends (tests, tools, and the
/// store used before a progress file is opened).
class MemoryProgressStore final : public ProgressStore {
public:
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;
    bool IsSaving() const override { return false; }

private:
    ProgressCache m_values;
};

}  // namespace qv
