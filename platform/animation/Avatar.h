#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The skeleton a model's animations are made for: a name and its joint names.
/// Shared between animators (a flying model and its ground twin may use the same one).
struct Avatar {
    std::string name;
    std::vector<std::string> jointNames;

    bool HasJoint(std::string_view joint) const {
        return std::find(jointNames.begin(), jointNames.end(), joint) != jointNames.end();
    }
};

}  // namespace qv
