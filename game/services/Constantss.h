#pragma once
#include <string>

namespace qv {

/// Flags shared by the advert code, held for the screens that may come to read them;
/// nothing in the game reads or changes them yet.
class Constantss {
public:
    static inline std::string adsRemoteConfigStatus = "1";
    static inline bool isGamePaused = false;
    static inline bool isAdPlaying = false;
    static inline bool showInterstitial = true;
};

}  // namespace qv
