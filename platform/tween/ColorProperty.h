#pragma once
#include <functional>
#include <string>
#include <utility>

#include "platform/math/Color.h"

namespace qv {

/// A colour that a fade tween reads and writes, such as a named colour of a
/// material. The tween keeps the reader and writer until it ends, so tie it to
/// the object that owns the material (SetTarget) when the material may go first.
struct ColorProperty {
    std::function<Color()> get;
    std::function<void(const Color&)> set;

    /// The colour `name` of anything with GetColor(name) and SetColor(name, colour),
    /// such as a renderer's material; `material` must outlive the tween.
    template <typename M>
    static ColorProperty Of(M& material, std::string name) {
        M* m = &material;
        return {[m, name] { return m->GetColor(name); }, [m, name](const Color& c) { m->SetColor(name, c); }};
    }
};

}  // namespace qv
