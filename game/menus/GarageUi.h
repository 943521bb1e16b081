#pragma once
#include <functional>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/UiFactory.h"

namespace qv {

/// The hero garage's pieces on top of the shared menu look (MenuLook): the click on
/// every press, the item tiles of the gear tabs, labels, and the pop-up for a price the
/// coins don't reach.
class GarageUi {
public:
    static constexpr Color kTile{0.2f, 0.23f, 0.32f, 0.95f};
    static constexpr Color kSelect{0.15f, 0.62f, 0.3f, 1.0f};

    /// `onClick` after the menu click through `source`.
    static std::function<void()> Clicking(const Ref<AudioSource>& source, std::function<void()> onClick);
    /// An item tile of a gear tab; the panel plays the click itself.
    static qv::Button* Tile(UiParent parent, std::string name, const UiPlace& place, std::string label,
                            std::function<void()> onClick);
    /// A bold label.
    static qv::Text* Label(UiParent parent, std::string name, const UiPlace& place, std::string text, int fontSize = 28,
                           TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::White());
    /// The label of a button made by the menu look (its child "Text").
    static qv::Text* LabelOf(qv::Button* button);
    /// The dimmed pop-up "Not enough coins" with its OK button (Back also closes it); hidden.
    /// With `openStore`, a GET COINS button beside OK closes it and runs that.
    static GameObject* CoinsShortPanel(UiParent canvas, const Ref<AudioSource>& source,
                                       std::function<void()> openStore = {});
};

}  // namespace qv
