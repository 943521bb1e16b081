/*
 * Builds the level selection screen: a turning model city behind a grid of level buttons, the box
 * for the chosen mission, the rank pop-up and the buttons to play or go back. Build creates the
 * objects and stores them in the lists of a levelselection component on the canvas, which level
 * and rank buttons call when pressed. Those lists are paired by index, so the order in which
 * buttons, padlocks and headings are added must be kept. Play and Back load other scenes directly.
 */
#include "game/menus/LevelSelectionScene.h"

#include <array>
#include <string>

#include "game/assets/MenuSounds.h"
#include "game/assets/PropBuilder.h"
#include "game/assets/RotorSpin.h"
#include "game/assets/Sounds.h"
#include "game/core/ProgressRules.h"
#include "game/menus/MenuCameraFraming.h"
#include "game/menus/MenuLook.h"
#include "game/menus/levelselection.h"
#include "game/missions/MissionTexts.h"
#include "game/services/AdsBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/tween/PulseScale.h"
#include "platform/ui/UiNavigation.h"

namespace qv {
namespace {

constexpr Color kGold{1.0f, 0.84f, 0.3f};
constexpr Color kLevelBlue{0.16f, 0.42f, 0.86f, 1.0f};
constexpr Color kPanel{0.04f, 0.06f, 0.12f, 0.78f};
/// Canvas units of a level button and the gap between buttons.
constexpr float kCell = 70.0f;
// Together with kCell this sets the grid's step of 82 units.
constexpr float kGap = 12.0f;

static_assert(LevelSelectionScene::kLevelButtons == ProgressRules::kLastLevel,
              "a button for every level that winning can open");
static_assert(LevelSelectionScene::kLevelButtons <= MissionTexts::kLevelCount, "a heading for every button");

/// The ranks a player climbs by finishing levels; rank 0 is open from the start.
constexpr std::array<const char*, 4> kRanks = {"ROOKIE", "VETERAN", "ELITE", "LEGEND"};

// Accepts null, so the result of Ref::Get() can be passed straight in.
void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// A small city on the podium, turning slowly: the streets the missions are played in.
void CityModel(const MenuBackdrop& backdrop) {
    GameObject* model = GameObject::Create("City_Model", backdrop.podium->transform());
    // Set after the model is parented to the podium, so it ends up on the podium's top wherever
    // the podium stands.
    model->transform()->SetPosition(backdrop.top);
    // One full turn takes 30 seconds.
    model->AddComponent<RotorSpin>()->degreesPerSecond = 12.0f;
    const auto street = PropBuilder::Lit(Color(0.18f, 0.19f, 0.22f), 0.2f);
    PropBuilder::Part(model->transform(), "Street_A", PrimitiveType::Box, {0.0f, 0.01f, 0.0f}, {2.6f, 0.02f, 0.34f},
                      street);
    // Lies 0.002 higher than Street_A, so the two top faces don't coincide and flicker where they
    // cross.
    PropBuilder::Part(model->transform(), "Street_B", PrimitiveType::Box, {0.0f, 0.012f, 0.0f}, {0.34f, 0.02f, 2.6f},
                      street);
    const std::array<Color, 4> walls = {
        {{0.75f, 0.72f, 0.66f}, {0.5f, 0.6f, 0.75f}, {0.8f, 0.55f, 0.4f}, {0.62f, 0.66f, 0.6f}}};
    // Four blocks of towers, one per corner of the crossing.
    int n = 0;
    // The signs of `qx` and `qz` choose the corner, while `n` counts on through all twelve towers
    // to vary their height and colour.
    for (int qx = -1; qx <= 1; qx += 2) {
        for (int qz = -1; qz <= 1; qz += 2) {
            for (int k = 0; k < 3; ++k, ++n) {
                // The three towers of a block form an L: k = 0 stands at 0.45 / 0.45, k = 1 at
                // 0.77 / 0.45 and k = 2 at 0.45 / 0.75, before the signs. The nearest walls are at
                // 0.32, clear of the streets, which reach 0.17 from the middle.
                const float x = static_cast<float>(qx) * (0.45f + 0.32f * static_cast<float>(k % 2));
                const float z = static_cast<float>(qz) * (0.45f + 0.3f * static_cast<float>(k / 2));
                // Gives five heights from 0.35 to 1.07 in a mixed but repeatable order: n = 0, 1,
                // 2, 3 give 0.35, 0.71, 1.07 and 0.53. The box is centred at half its height, so
                // it stands on the ground.
                const float h = 0.35f + 0.18f * static_cast<float>((n * 7) % 5);
                PropBuilder::Part(model->transform(), "Tower", PrimitiveType::Box, {x, h * 0.5f, z}, {0.26f, h, 0.26f},
                                  PropBuilder::Lit(walls[static_cast<std::size_t>(n) % walls.size()], 0.3f));
            }
        }
    }
    // The mission marker at the crossing.
    PropBuilder::Part(model->transform(), "Marker", PrimitiveType::Cylinder, {0.0f, 0.5f, 0.0f}, {0.08f, 0.5f, 0.08f},
                      PropBuilder::Glow(Color(1.0f, 0.75f, 0.1f)));
    PropBuilder::Part(model->transform(), "Ring", PrimitiveType::Cylinder, {0.0f, 0.03f, 0.0f}, {0.5f, 0.02f, 0.5f},
                      PropBuilder::Glow(Color(0.95f, 0.25f, 0.15f)));
}

}  // namespace

void LevelSelectionScene::Register() { Engine::Get().RegisterScene(std::string(kName), &LevelSelectionScene::Build); }

// The canvas object carries the click source and the levelselection component besides the
// interface, so button callbacks can hold the plain audio pointer: source and buttons belong to
// the same object tree.
void LevelSelectionScene::Build(Scene& /*scene*/) {
    const MenuBackdrop backdrop = MenuLook::Backdrop({0.0f, 0.0f, 0.0f}, 1.5f, 6.0f, Color(0.2f, 0.75f, 0.45f));
    CityModel(backdrop);
    // On a wide window the model stands right of the level grid (the camera steps left);
    // on an upright phone it fills the room between the grid and the buttons below.
    auto* framing = backdrop.camera->gameObject()->AddComponent<MenuCameraFraming>();
    framing->wideOffset = {-2.9f, 0.1f, -1.5f};
    framing->narrowOffset = {0.0f, 0.9f, -4.0f};
    // Menus are pressed, not steered: the city's sticks stay away until it brings them back.
    for (const std::string& stick : TouchControls::JoystickNames()) TouchControls::HideJoystick(stick);

    Canvas* canvas = MenuLook::MenuCanvas("LevelSelection_UI");
    GameObject* root = canvas->gameObject();
    AudioSource* audio = MenuLook::ClickSource(root);
    auto* screen = root->AddComponent<levelselection>();
    screen->buttonSound = MenuSounds::ButtonClick();
    screen->typingsound = Sounds::Typing();
    screen->typeHeadingOnShow = true;
    // Headings start with level 1 at index 0, so level n has its heading at n - 1.
    for (int level = 1; level <= kLevelButtons; ++level) screen->headstatements.push_back(MissionTexts::Heading(level));

    RectTransform* content = UiFactory::Element(root, "Content", UiPlace::Fill());
    screen->daynightselection = content->gameObject();
    MenuTitleBar bar = MenuLook::TitleBar(content, "SELECT LEVEL", false);
    // The level screen shows no balance: nothing is bought here.
    if (bar.cash) SetActive(bar.cash->transform()->parent()->gameObject(), false);

    // The grid, eight to a row, on a dark panel at the left.
    const int rows = (kLevelButtons + kColumns - 1) / kColumns;
    // The row count is rounded up, so a last row that isn't full still gets its space: 33 buttons
    // in rows of eight would need 5 rows. There is one gap fewer than cells; eight columns are 8 *
    // 70 + 7 * 12 = 644 wide. The panel adds 40 for a margin of 20 on every side.
    const Vector2 gridSize{kColumns * kCell + (kColumns - 1) * kGap, rows * kCell + (rows - 1) * kGap};
    Image* gridPanel = UiFactory::Image(
        content, "Levels", UiPlace::At(UiAnchor::TopLeft, {28.0f, -120.0f}, gridSize + Vector2(40.0f, 40.0f)), {},
        kPanel);
    // The panel is just a background and should not catch presses.
    gridPanel->raycastTarget = false;
    screen->lvlselection = gridPanel->gameObject();
    for (int i = 0; i < kLevelButtons; ++i) {
        const int level = i + 1;
        // Finds the button's centre: margin, then whole steps, then half a cell. With eight
        // columns, i = 9 is column 1 of row 1 and lies at 137, -137. The centre is used because
        // the button's pivot is set there, so pulsing grows it evenly on all sides.
        const float x = 20.0f + static_cast<float>(i % kColumns) * (kCell + kGap) + kCell * 0.5f;
        const float y = -20.0f - static_cast<float>(i / kColumns) * (kCell + kGap) - kCell * 0.5f;
        Button* button = MenuLook::SecondaryButton(
            gridPanel, "Level_" + std::to_string(level),
            UiPlace::At(UiAnchor::TopLeft, {x, y}, {kCell, kCell}).WithPivot(UiAnchor::Center), std::to_string(level),
            [s = Ref<levelselection>(screen), level] {
                // `level` is captured by value, counted from 1 as on the button, not the loop's
                // index from 0.
                if (levelselection* sel = s.Get()) sel->ChooseAndTell(level);
            });
        button->GetComponent<Image>()->color = kLevelBlue;
        MenuLook::Padlock(button, kCell);  // child 1, after the number
        // At its peak a button is 78.4 wide, 4.2 more on each side, which fits in the gap of 12.
        // The pulse starts switched off, so no button moves until it is enabled.
        auto* pulse = button->gameObject()->AddComponent<PulseScale>();
        pulse->SetPeakScale(1.12f);
        pulse->SetPeriod(0.9f);
        pulse->SetEnabled(false);
        // Level n is found at index n - 1, as with the headings.
        screen->levels.emplace_back(button->gameObject());
    }

    // The chosen mission, at the right over the turning city.
    Image* info = UiFactory::Image(content, "Mission",
                                   UiPlace::At(UiAnchor::TopRight, {-28.0f, -120.0f}, {460.0f, 150.0f}), {}, kPanel);
    info->raycastTarget = false;
    screen->missiontext = UiFactory::Text(info, "Number", UiPlace::At(UiAnchor::Top, {0.0f, -10.0f}, {420.0f, 64.0f}),
                                          "MISSION 1", 50, TextAnchor::MiddleCenter, MenuLook::kLabel);
    screen->missiontext->bold = true;
    screen->missionhead = UiFactory::Text(info, "Heading", UiPlace::At(UiAnchor::Top, {0.0f, -80.0f}, {420.0f, 54.0f}),
                                          "", 36, TextAnchor::MiddleCenter, kGold);

    // The ranks: the list opens from the rank button; ranks 1 to 3 open after 10, 20 and 30 levels.
    Image* rankBox = MenuLook::ModalPanel(root, "Ranks_Panel", {760.0f, 400.0f}, "RANK");
    // ModalPanel returns the inner box, and its parent is the whole pop-up. That parent is what
    // the rank button shows, CLOSE hides and the component receives.
    GameObject* rankPanel = rankBox->transform()->parent()->gameObject();
    screen->seasonselection = rankPanel;
    Button* rankButton = MenuLook::SecondaryButton(
        content, "Rank", UiPlace::At(UiAnchor::BottomRight, {-28.0f, 150.0f}, {460.0f, 76.0f}),
        std::string("RANK: ") + kRanks[0], [p = Ref<GameObject>(rankPanel), a = audio] {
            MenuLook::PlayClick(a);
            SetActive(p.Get(), true);
        });
    // Kept so that choosing a rank can rewrite the text on this button. The lookup relies on the
    // menu look naming a button's label "Text".
    Text* rankLabel = rankButton->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    for (int m = 0; m < static_cast<int>(kRanks.size()); ++m) {
        // Four buttons 160 wide in steps of 180, at -270, -90, 90 and 270, so the row is centred.
        // A fifth rank would need a new start and step.
        const float x = -270.0f + 180.0f * static_cast<float>(m);
        Button* mode = MenuLook::SecondaryButton(
            rankBox, std::string("Rank_") + kRanks[static_cast<std::size_t>(m)],
            UiPlace::At(UiAnchor::Center, {x, -10.0f}, {160.0f, 120.0f}), kRanks[static_cast<std::size_t>(m)],
            [s = Ref<levelselection>(screen), label = Ref<Text>(rankLabel), m] {
                // The component is told first, then the label changes. modeselected takes no
                // argument; `m` is captured for the label's text.
                if (levelselection* sel = s.Get()) sel->modeselected();
                if (Text* t = label.Get()) t->SetText(std::string("RANK: ") + kRanks[static_cast<std::size_t>(m)]);
            });
        if (Text* t = mode->transform()->Find("Text")->gameObject()->GetComponent<Text>()) t->fontSize = 24;
        screen->modes.emplace_back(mode->gameObject());
        if (m == 0) {
            // Rank 0 has no padlock, but an empty entry keeps modelocks in step with modes:
            // modelocks[2] belongs to modes[2]. Code that walks the list must expect the null.
            screen->modelocks.emplace_back(nullptr);
            continue;
        }
        // Ranks above 0 start locked and ignore presses until they are made interactable.
        mode->interactable = false;
        // A smaller padlock above the name, so a locked rank still says what it is.
        screen->modelocks.emplace_back(MenuLook::Padlock(mode, 80.0f, {0.0f, 34.0f}));
        // Rank 0 has no unlock entry, so rank m reads entry m - 1. The entry is the first level of
        // the rank, and subtracting 1 names the level to finish before it: an entry of 11 reads
        // "after level 10".
        UiFactory::Text(rankBox, "Rank_Hint_" + std::to_string(m),
                        UiPlace::At(UiAnchor::Center, {x, -92.0f}, {170.0f, 36.0f}),
                        "after level " + std::to_string(levelselection::kModeUnlocks[m - 1] - 1), 20,
                        TextAnchor::MiddleCenter, Color(0.8f, 0.82f, 0.9f));
    }
    MenuLook::BackButton(
        rankBox, "Close", UiPlace::At(UiAnchor::Bottom, {0.0f, 26.0f}, {220.0f, 70.0f}),
        [p = Ref<GameObject>(rankPanel), a = audio] {
            MenuLook::PlayClick(a);
            SetActive(p.Get(), false);
        },
        "CLOSE");

    // The chosen level isn't passed along here; the button just clicks and loads the game scene.
    Button* play = MenuLook::PrimaryButton(
        content, "Play", UiPlace::At(UiAnchor::BottomRight, {-28.0f, 36.0f}, {300.0f, 96.0f}), "PLAY", [a = audio] {
            MenuLook::PlayClick(a);
            SceneManager::LoadScene(SceneNames::kGamePlay);
        });
    // PLAY reaches from -28 to -328, so a right edge at -348 leaves 20 between the two buttons.
    MenuLook::BackButton(content, "Back", UiPlace::At(UiAnchor::BottomRight, {-348.0f, 36.0f}, {140.0f, 96.0f}),
                         [a = audio] {
                             MenuLook::PlayClick(a);
                             SceneManager::LoadScene(SceneNames::kCarSelection);
                         });
    AdsBuilder::Banner();
    // PLAY is the button handed to the menu navigation, so this has to follow its creation.
    MenuLook::Navigation(root, play);
}

}  // namespace qv
