#include "game/menus/NativeShareScrript.h"

#include "game/core/GameSettings.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Platform.h"

namespace qv {

void NativeShareScrript::Awake() {
    if (gameLink.empty()) gameLink = std::string(kLinkIntro) + GameSettings::Get().rateUsUrl;
}

void NativeShareScrript::shareImage() {
    if (isProcessing) return;
    StartCoroutine(ShareScreenshot());
}

Routine NativeShareScrript::ShareScreenshot() {
    isProcessing = true;
    co_await WaitForEndOfFrame{};
    // The share is text only: the name is the one a picture would have had.
    Log::Info("share: " + Clock::FormatTicks(Clock::LocalNowTicks(), "yyyy-MM-dd-HHmmss") +
              ".png (no picture attached)");
    Platform::ShareText(shareText + gameLink);
    isProcessing = false;
}

}  // namespace qv
