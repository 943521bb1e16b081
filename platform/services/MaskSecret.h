#pragma once
#include <string>
#include <string_view>

namespace qv {

/// A secret (an SDK key) as it may appear in a log line or on screen: stars, then its
/// last four characters, so two keys can be told apart without either being readable.
/// A secret of four characters or fewer shows no character at all.
inline std::string MaskSecret(std::string_view secret) {
    constexpr std::size_t kShown = 4;
    if (secret.size() <= kShown) return std::string(secret.size(), '*');
    return "****" + std::string(secret.substr(secret.size() - kShown));
}

}  // namespace qv
