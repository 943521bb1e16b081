#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"

namespace qv {

/// One promoted game's icon: a sprite, or a plain tile of `color` when the sprite is
/// empty, with the game's name on it.
struct PromoIcon {
    std::string sprite;
    Color color = Color::White();
    std::string caption;
};

/// A pair of promotion icons that moves on by one icon each time it is shown: with
/// icons A, B, C it shows A+B, then B+C, then A+B again.
class crosspromoz : public Component {
public:
    std::vector<PromoIcon> icons;
    /// Exactly two images; a child Text of each, if any, shows the icon's caption.
    std::vector<Ref<Image>> placeholder;
    /// Index of the next pair's first icon.
    int current = 0;
    /// The icons shown now.
    int first = 0;
    int second = 0;
    /// One address per icon; carried for the scene, never opened by the game.
    std::vector<std::string> gameurls;

    void OnEnable() override;
    /// Shows the next pair and plays the "crosspromo" animation.
    void iconshow();

private:
    void Show(std::size_t slot, int icon);
};

}  // namespace qv
