#pragma once
#include <string_view>

namespace qv {

/// Id of a parameter or state name, as used by the id overloads of Animator
/// (FNV-1a over the name's bytes, so ids are the same on every run and machine).
int AnimatorHash(std::string_view name);

}  // namespace qv
