#include "app/runner/GameErrors.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace qv {

GameErrors::GameErrors() : m_seen(Engine::Get().errorCount()) {}

bool GameErrors::Raised(std::string& first) {
    const int errors = Engine::Get().errorCount();
    if (errors <= m_seen) return false;
    int fresh = errors - m_seen;
    m_seen = errors;
    // Each raised error logged one error line: the earliest of the newest `fresh`
    // error lines is the first of this batch.
    first.clear();
    const std::vector<Log::Line> lines = Log::Lines();
    for (auto it = lines.rbegin(); it != lines.rend() && fresh > 0; ++it) {
        if (it->level != LogLevel::Error) continue;
        first = it->text;
        --fresh;
    }
    if (first.empty()) first = "see the log";
    return true;
}

}  // namespace qv
