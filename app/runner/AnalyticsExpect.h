#pragma once
#include <string>
#include <utility>
#include <vector>

namespace qv {

/// The check behind a script's `expect analytics NAME [PARAMETER=VALUE ...]`: the
/// analytics service received an event of that name whose parameters include the
/// listed ones in the listed order (numbers compared as numbers), and, when the service
/// writes its file, the file holds that event too.
class AnalyticsExpect {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    /// Empty when the event is there; otherwise what was found instead, in words.
    static std::string Check(const std::string& name, const Parameters& wanted);
};

}  // namespace qv
