#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/ui/UiFactory.h"

namespace qv {

/// The hero garage's UI pieces: coloured buttons with pressed and disabled looks,
/// labels, and the pop-up for a price the coins don't reach.
class GarageUi {
public:
    static constexpr Color kBlue{0.15f, 0.45f, 0.85f, 0.95f};
    static constexpr Color kGreen{0.15f, 0.65f, 0.3f, 0.95f};
    static constexpr Color kOrange{0.95f, 0.55f, 0.1f, 0.95f};
    static constexpr Color kGrey{0.25f, 0.27f, 0.32f, 0.9f};
    static constexpr Color kPanel{0.06f, 0.08f, 0.14f, 0.82f};
    static constexpr Color kGold{1.0f, 0.85f, 0.3f, 1.0f};

    /// A button in `color` with a white bold label of `fontSize`.
    static qv::Button* Button(UiParent parent, std::string name, const UiPlace& place, std::string label,
                              std::function<void()> onClick, Color color = kBlue, int fontSize = 28);
    /// A white bold label.
    static qv::Text* Label(UiParent parent, std::string name, const UiPlace& place, std::string text, int fontSize = 28,
                           TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::White());
    /// The dimmed pop-up "Not enough coins" with its OK button; hidden.
    static GameObject* CoinsShortPanel(UiParent parent);
};

}  // namespace qv
