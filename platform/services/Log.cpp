/*
 * Sends each log line to stderr, to an optional file and to a bounded list in memory that can be
 * searched. Info, Warning and Error all end in Write, which does these steps under one mutex, so
 * lines from several threads keep the same order in each place. Lines written before a file first
 * opens are also held aside, and OpenFile writes them out ahead of newer ones.
 */
#include "platform/services/Log.h"

#include <cstdio>
#include <deque>
#include <vector>

namespace qv {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<Log::Line> kept;
    std::FILE* file = nullptr;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    /// Lines from before the first file was opened (the window's start-up), written
    /// into that file when it opens, so the file has every line of the run.
    std::vector<Log::Line> early;
    bool fileEverOpened = false;
};

// The earliest lines are the ones held: once there are 256, later ones aren't added.
constexpr std::size_t kMaxEarly = 256;

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The echo level filters stderr only; the file and the kept list get every level.
    if (s.echo && level >= s.echoLevel) {
        // A string_view need not end in a null, so its length is passed along with the text.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
    }
    if (!s.fileEverOpened && s.early.size() < kMaxEarly) s.early.push_back({level, std::string(text)});
    s.kept.push_back({level, std::string(text)});
    if (s.kept.size() > kMaxKept) s.kept.pop_front();
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    // fileEverOpened stays false here, so early lines go on collecting for the next try.
    if (!s.file) return false;
    if (!s.fileEverOpened) {
        s.fileEverOpened = true;
        for (const Line& line : s.early) {
            std::fprintf(s.file, "[%s] %s\n", Prefix(line.level), line.text.c_str());
        }
        std::fflush(s.file);
        s.early.clear();
    }
    return true;
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetEchoLevel(LogLevel lowest) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echoLevel = lowest;
}

std::vector<Log::Line> Log::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.kept.begin(), s.kept.end()};
}

// Takes no lock itself, because CountContaining locks the mutex and it isn't recursive.
bool Log::Contains(std::string_view text) { return CountContaining(text) > 0; }

std::size_t Log::CountContaining(std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const auto& line : s.kept) {
        // Counts lines, not matches: a line holding the text twice adds one, and an empty text
        // matches each kept line.
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

void Log::ClearKept() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.kept.clear();
}

}  // namespace qv
