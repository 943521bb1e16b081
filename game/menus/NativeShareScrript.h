#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace qv {

/// The share button: hands the device a plain-text invitation to get the game (on the
/// desktop it lands on the clipboard). A press while a share is under way is ignored, so
/// two presses in one frame share once.
class NativeShareScrript : public Component {
public:
    /// The game's title, the first part of the message.
    static constexpr const char* kTitle = "Qorvan";
    /// Put before the store link in the second part of the message.
    static constexpr const char* kLinkIntro = "Download the game on play store at \n  ";

    /// A share is under way; further presses are ignored.
    bool isProcessing = false;
    /// The first part of the message.
    std::string shareText = kTitle;
    /// The second part: kLinkIntro and the game's store page (the RATE US address).
    std::string gameLink;

    /// A store link kept for the scene; the share does not use it.
    const std::string& AppLinkURL() const { return m_appLinkUrl; }
    void SetAppLinkURL(std::string url) { m_appLinkUrl = std::move(url); }

    void Awake() override;

    void shareImage();
    Routine ShareScreenshot();

private:
    std::string m_appLinkUrl;
};

}  // namespace qv
