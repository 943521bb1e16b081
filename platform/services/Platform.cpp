/*
 * Checks, logs and records requests to the device, then passes them to installed handlers. The
 * state is one mutex-guarded object shared by the whole process. Each request records itself and
 * copies its handler under the lock, then calls the copy after releasing it. The handler therefore
 * runs on the requesting thread, before the request returns.
 */
#include "platform/services/Platform.h"

#include <cctype>
#include <mutex>
#include <string_view>

#include "platform/services/Log.h"

namespace qv {
namespace {

struct PlatformState {
    std::mutex mutex;
    std::string lastOpenedUrl;
    std::string lastSharedText;
    bool quitRequested = false;
    std::function<void(const std::string&)> openUrlHandler;
    std::function<void(const std::string&)> shareTextHandler;
    std::function<void()> quitHandler;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The cast matters because tolower is undefined for negative char values other than EOF.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The desktop handler passes the link to the system's opener; a link from game data
// must not be able to open local files, launch other schemes or smuggle in options.
bool IsOpenableUrl(std::string_view url) {
    // Spaces and control characters anywhere refuse the whole link; bytes from 0x80 up pass, so
    // unescaped UTF-8 is accepted.
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return (StartsWithNoCase(url, "https://") && url.size() > 8) ||
           (StartsWithNoCase(url, "http://") && url.size() > 7) || (StartsWithNoCase(url, "mailto:") && url.size() > 7);
}

// Control characters would split or forge log lines.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = '?';
    }
    return out;
}

}  // namespace

bool Platform::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        // A refused link goes through Printable because it may hold the very control characters
        // that got it refused. It returns before the state is touched, so LastOpenedUrl keeps the
        // previous accepted link.
        Log::Warning("open url refused: \"" + Printable(url) + "\" is not an http, https or mailto link");
        return false;
    }
    Log::Info("open url: " + url);
    std::function<void(const std::string&)> handler;
    {
        PlatformState& s = State();
        std::lock_guard lock(s.mutex);
        s.lastOpenedUrl = url;
        handler = s.openUrlHandler;
    }
    // Called outside the lock: a handler that calls back into Platform, say to read LastOpenedUrl
    // or replace itself, would otherwise lock the same non-recursive mutex twice. True means the
    // link was accepted, even with no handler installed.
    if (handler) handler(url);
    return true;
}

void Platform::ShareText(const std::string& text) {
    Log::Info("share text: " + text);
    std::function<void(const std::string&)> handler;
    {
        PlatformState& s = State();
        std::lock_guard lock(s.mutex);
        s.lastSharedText = text;
        handler = s.shareTextHandler;
    }
    if (handler) handler(text);
}

void Platform::QuitApplication() {
    Log::Info("quit requested");
    std::function<void()> handler;
    {
        PlatformState& s = State();
        std::lock_guard lock(s.mutex);
        // The flag stays set until Reset; without a handler it is the only effect besides the log
        // line.
        s.quitRequested = true;
        handler = s.quitHandler;
    }
    if (handler) handler();
}

std::string Platform::LastOpenedUrl() {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    return s.lastOpenedUrl;
}

std::string Platform::LastSharedText() {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    return s.lastSharedText;
}

bool Platform::QuitRequested() {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    return s.quitRequested;
}

void Platform::SetOpenUrlHandler(std::function<void(const std::string&)> handler) {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    s.openUrlHandler = std::move(handler);
}

void Platform::SetShareTextHandler(std::function<void(const std::string&)> handler) {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    s.shareTextHandler = std::move(handler);
}

void Platform::SetQuitHandler(std::function<void()> handler) {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    s.quitHandler = std::move(handler);
}

// A request that has already copied its handler still calls it after this returns.
void Platform::Reset() {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    s.lastOpenedUrl.clear();
    s.lastSharedText.clear();
    s.quitRequested = false;
    s.openUrlHandler = nullptr;
    s.shareTextHandler = nullptr;
    s.quitHandler = nullptr;
}

}  // namespace qv
