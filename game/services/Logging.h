#pragma once
#include <string_view>

namespace qv {

/// The game's shorthand for a debug line.
class Logging {
public:
    static void Log(std::string_view message);
};

}  // namespace qv
