#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UiFactory.h"

namespace qv {

class AudioSource;
class Camera;
class GameObject;
class UiNavigation;

/// The lit stage behind a menu screen.
struct MenuBackdrop {
    /// "Menu_Backdrop": floor, back wall, lights.
    GameObject* root = nullptr;
    /// The round podium (or turntable) the shown hero or car stands on; its top is at `top`.
    GameObject* podium = nullptr;
    Vector3 top;
    /// "Main Camera", tagged MainCamera, with the audio listener; MenuCameraFit keeps the
    /// stage as wide on a portrait window as on a 16:9 one.
    Camera* camera = nullptr;
};

/// The bar along the top of a menu screen: the title on the left, the balances on the right.
struct MenuTitleBar {
    GameObject* bar = nullptr;
    Text* title = nullptr;
    /// The coin balance ("Cash"); the screen writes it with FormatDigitGroups.
    Text* cash = nullptr;
    /// The diamond balance ("Diamond").
    Text* diamond = nullptr;
};

/// What every menu screen shares, so the main menu, the hero, car and level screens read
/// as one game: the 3D stage behind them, the canvas that reads at any window size (a
/// wide 1280x720 window and a narrow 800x1280 one alike), the title bar with the balances,
/// the buttons (primary, secondary, back, arrows, price tags) with their pressed and
/// disabled looks, the modal panels, the click sound and the keyboard/gamepad navigation.
class MenuLook {
public:
    static constexpr Color kPrimary{0.98f, 0.55f, 0.1f, 1.0f};
    static constexpr Color kSecondary{0.16f, 0.42f, 0.86f, 1.0f};
    static constexpr Color kBack{0.3f, 0.32f, 0.38f, 1.0f};
    static constexpr Color kPriceTag{0.13f, 0.6f, 0.3f, 1.0f};
    static constexpr Color kBar{0.04f, 0.06f, 0.12f, 0.82f};
    static constexpr Color kPanelShade{0.0f, 0.0f, 0.0f, 0.65f};
    static constexpr Color kPanelBox{0.08f, 0.11f, 0.2f, 0.97f};
    static constexpr Color kLabel{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kCoin{1.0f, 0.8f, 0.2f, 1.0f};
    static constexpr Color kDiamond{0.45f, 0.85f, 1.0f, 1.0f};

    /// Coins and diamonds as every menu shows them: digit groups of three with commas and
    /// no decimals (1250000 -> "1,250,000", -1500 -> "-1,500").
    static std::string FormatDigitGroups(int value);

    /// A screen canvas laid out in 1280x720 units: landscape windows scale with the height,
    /// portrait ones with the width (MenuCanvasScaler), so nothing is cut off on a phone.
    static Canvas* MenuCanvas(std::string name, int sortingOrder = 0);

    /// Sky, fog, floor, a curved back wall, a key light, two coloured rim lights, a round
    /// podium at `stage` of `radius` metres with a glowing rim, and the camera looking at
    /// what stands on it from `distance` metres in front (towards -z) and a little above.
    static MenuBackdrop Backdrop(Vector3 stage, float radius = 1.6f, float distance = 6.0f,
                                 Color accent = Color(0.98f, 0.55f, 0.1f));

    /// The title bar across the top of `canvas`; `diamonds` false leaves the diamond balance out.
    static MenuTitleBar TitleBar(UiParent canvas, std::string title, bool diamonds = true);

    /// A big orange call to action (PLAY, NEXT, BUY).
    static Button* PrimaryButton(UiParent parent, std::string name, const UiPlace& place, std::string label,
                                 std::function<void()> onClick = {});
    /// A blue button for everything else.
    static Button* SecondaryButton(UiParent parent, std::string name, const UiPlace& place, std::string label,
                                   std::function<void()> onClick = {});
    /// A grey button that the Back control (Escape, pad B) clicks when it is in reach.
    static Button* BackButton(UiParent parent, std::string name, const UiPlace& place, std::function<void()> onClick,
                              std::string label = "BACK");
    /// A square paging arrow, "<" or ">".
    static Button* ArrowButton(UiParent parent, std::string name, const UiPlace& place, bool right,
                               std::function<void()> onClick = {});
    /// A green buy button with a coin and the price in digit groups.
    static Button* PriceTag(UiParent parent, std::string name, const UiPlace& place, int price,
                            std::function<void()> onClick = {});
    /// Shows `price` on a price tag made by PriceTag.
    static void SetPrice(Button* tag, int price);

    /// A gold padlock of `size` canvas units, `at` off the centre, over a dimmed shade
    /// ("Lock") that fills `parent`: the lock of a level, a rank or a side mission. It
    /// takes no clicks. Returns the shade.
    static GameObject* Padlock(UiParent parent, float size, Vector2 at = {});

    /// A modal panel: a dimmed full-screen shade named `name` (hidden until shown) holding a
    /// "Box" of `size` with a "Title" across its top. Returns the box; its parent is the shade.
    static Image* ModalPanel(UiParent canvas, std::string name, Vector2 size, std::string title);

    /// The audio source on `object` that plays the menu's click, made when missing.
    static AudioSource* ClickSource(GameObject* object);
    /// Plays the menu click once through `source` (nothing when it is null).
    static void PlayClick(AudioSource* source);

    /// Places `element` at `landscape` on wide windows and at `portrait`, `portraitScale`
    /// times as big, on narrow ones.
    static void PortraitPlace(RectTransform* element, const UiPlace& landscape, const UiPlace& portrait,
                              float portraitScale = 1.0f);

    /// The keyboard and gamepad navigation of the scene, on `object`.
    static UiNavigation* Navigation(GameObject* object, Button* firstSelected = nullptr);

private:
    static Button* StyledButton(UiParent parent, std::string name, const UiPlace& place, std::string label,
                                std::function<void()> onClick, Color color, int fontSize);
};

}  // namespace qv
