#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace qv {

/// Settings of the game that are not progress: the addresses the menus' link buttons
/// open, the language chosen on the main menu, the advert mediation's units, key and
/// placement switches, and the reachability probe's address. They live in `settings.json` in the
/// data directory, written with the defaults on the first run; edit it to change them.
/// Each field that is missing or of the wrong kind keeps its default, with a line in
/// the log naming the field; a file that is not JSON at all gives the defaults and is
/// left as it is. Until a file is loaded (tests, tools) the defaults are in effect.
class GameSettings {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kDefaultRateUsUrl = "https://qorvan.example/store/qorvan";
    static constexpr const char* kDefaultMoreGamesUrl = "https://qorvan.example/store/developer";
    static constexpr std::size_t kAdUnitLength = 16;
    static constexpr std::size_t kSdkKeyLength = 86;

    /// The game's own page in the app store (RATE US).
    std::string rateUsUrl = kDefaultRateUsUrl;
    /// The maker's developer page in the app store (MORE GAMES, also on the consent screen).
    std::string moreGamesUrl = kDefaultMoreGamesUrl;
    /// The advert mediation's ad units (16 hex digits each) and SDK key (86 letters and
    /// digits). The key is a secret of the build: never logged or shown whole.
    std::string bannerAdUnit = "3f9a6c2e81d4b750";
    std::string banner2AdUnit = "3f9a6c2e81d4b750";
    std::string mrecAdUnit = "a81c5e03d97f2b46";
    std::string interstitialAdUnit = "5d02b7e9c4a1f836";
    std::string rewardedAdUnit = "c7e4190fa3d85b62";
    std::string appOpenAdUnit = "c7e4190fa3d85b62";
    std::string adSdkKey = "Qv7Rk2Lm9Xc4Tz8Wb1Np6Hs3Jd5Fg0Ya7Ue2Io4Pl9Kq1Mn8Bv3Cx6Zr5Ts0Wy2Lh7Dk4Gf9Sj1Ae3Qw6Rt8Yu";
    /// Where the reachability probe asks; only an answer of 200 counts as online.
    std::string probeUrl = "https://qorvan.example/online";
    /// The privacy policy the consent panel links to.
    std::string privacyUrl = "https://qorvan.example/privacy";
    /// Which advert placements run (a switched-off placement shows nothing).
    bool bannerAds = true;
    bool mrecAds = true;
    bool interstitialAds = true;
    bool rewardedAds = true;
    bool appOpenAds = true;
    bool gameplayBreakAds = true;
    /// The language picked on the main menu's language panel; empty until one is picked,
    /// which makes the menu show the panel when it opens.
    std::string language;

    /// The settings in effect.
    static GameSettings& Get();
    /// Reads `path` (creating it with the defaults when missing). Returns one message for
    /// each problem (also logged as a warning); the good fields are used either way.
    static std::vector<std::string> Load(const std::string& path);
    /// Writes the settings in effect to the file they were loaded from (through a
    /// temporary file and a rename); false, logged, when there is none or it can't be written.
    static bool Save();
    /// The defaults again, and no file.
    static void Reset();

    /// The settings in `text`, with `problems` naming each field that kept its default.
    static GameSettings Parse(const std::string& text, std::vector<std::string>& problems);
    /// The settings as the file holds them. The SDK key is written only when it is not
    /// the built-in one (that is, when the file supplied it).
    std::string ToJson() const;
};

}  // namespace qv
