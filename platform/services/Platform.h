#pragma once
#include <functional>
#include <string>

namespace qv {

/// Requests the game makes of the device it runs on: open a web page, share a line
/// of text, quit. Each request is logged and remembered for tests; the desktop
/// program installs handlers that carry them out.
class Platform {
public:
    /// Opens http, https and mailto links only; anything else is refused and logged.
    /// Returns false when refused.
    static bool OpenUrl(const std::string& url);
    static void ShareText(const std::string& text);
    static void QuitApplication();

    /// Last URL that OpenUrl accepted; empty when none.
    static std::string LastOpenedUrl();
    static std::string LastSharedText();
    static bool QuitRequested();

    /// An empty handler means the request is only logged and remembered.
    static void SetOpenUrlHandler(std::function<void(const std::string&)> handler);
    static void SetShareTextHandler(std::function<void(const std::string&)> handler);
    static void SetQuitHandler(std::function<void()> handler);

    /// Forgets the last requests and removes the handlers.
    static void Reset();
};

}  // namespace qv
