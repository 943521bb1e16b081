#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LogLevel { Info, Warning, Error };

/// The game's debug log: every line goes to the console (unless silenced), to the
/// log file when one is open, and into a bounded in-memory list that tests and
/// automation scripts read back.
class Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Also append every line to this file (created if absent). Empty path closes it.
    static bool OpenFile(const std::string& path);
    /// Console output on or off (tests turn it off to keep their output readable).
    static void SetEcho(bool echo);
    /// Only lines of this level and above reach the console (Info, the default, echoes
    /// every line); the file and the kept lines always get everything.
    static void SetEchoLevel(LogLevel lowest);

    /// Lines kept in memory, oldest first (at most kMaxKept).
    static std::vector<Line> Lines();
    /// True when a kept line contains `text`.
    static bool Contains(std::string_view text);
    static std::size_t CountContaining(std::string_view text);
    static void ClearKept();

    static constexpr std::size_t kMaxKept = 4096;
};

}  // namespace qv
