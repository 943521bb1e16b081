/*
 * Assembles the map and the car's HUD in one pass, from helper functions whose results Build wires
 * together. Two cameras looking down draw the map layer into named textures, and HUD images show
 * those textures by name. The UiManager created here is the hub: it receives the views, panels and
 * dashboard parts, and button callbacks reach it through a Ref. Order matters: the plane comes
 * first because icons, dragging and guide lines hang on it, the manager comes before the big map
 * whose buttons call it, and the camera mask pass comes last.
 */
#include "game/map/MapBuilder.h"

#include <string>

#include "game/core/Qorvan_GameManager.h"
#include "game/core/Tags.h"
#include "game/core/levelmanager.h"
#include "game/map/MapDragPad.h"
#include "game/map/MapIcons.h"
#include "game/map/MapLayer.h"
#include "game/map/MoveMap.h"
#include "game/map/UiManager.h"
#include "game/map/playercontroller.h"
#include "game/world/CityLayout.h"
#include "game/world/Layers.h"
#include "game/world/MarkerBeam.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

constexpr int kMiniMapPixels = 256;
// 1280 by 720 has the same shape as the 1200 by 675 picture in BuildBigMap (both ratios are 1.78),
// so the map is not stretched. Change the two together.
constexpr int kBigMapWidth = 1280;
constexpr int kBigMapHeight = 720;
// The same values as MapLayer's water slab, so a view that runs past the slab's edge still shows
// sea of one colour.
constexpr Color kSea{0.16f, 0.3f, 0.48f};
constexpr Color kPanelDark{0.05f, 0.06f, 0.09f, 0.92f};
constexpr Color kButtonBlue{0.15f, 0.45f, 0.85f, 0.95f};
constexpr Color kGuide{0.2f, 0.95f, 1.0f, 0.9f};

// A camera looking straight down at the map layer only, drawing into its own texture.
// Its clip range runs both ways from it, so the guide line shows wherever the hero
// stands, roofs included.
Camera* MapCamera(const char* name, Vector3 at, float size, const char* texture, int width, int height) {
    GameObject* rig = GameObject::Create(name);
    rig->transform()->SetPosition(at);
    // Half a turn about the vertical, which the negative size turns back.
    rig->transform()->SetEulerAngles({90.0f, 180.0f, 0.0f});
    auto* camera = rig->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size);
    camera->SetNearClipPlane(-1000.0f);
    camera->SetFarClipPlane(1000.0f);
    camera->SetDepth(-2.0f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kSea);
    // The map layer alone: streets, heroes and cars of the world stay out of the picture, which is
    // why icons and guide lines put objects of their own on this layer.
    camera->SetCullingMask(LayerMask::Of({kLayerMap}));
    // The name must match the one the HUD images use as their sprite. Having a target texture is
    // also what exempts this camera from HideMapLayerFromScreenCameras.
    camera->SetTargetTexture(RenderTexture::Create(width, height, texture));
    return camera;
}

// The player's icon: a blue arrow drawn flat in its own x-y plane, pointing along +y,
// which the HUD lays on the map turned to the player's heading.
Prefab PlayerIcon() {
    // The prefab is a name and a recipe: no icon exists until the function runs. Both materials
    // are static, so icons made from it share them, and recolouring one icon's material recolours
    // the others too.
    return {"PlayerIcon", [] {
                static const auto look = [] {
                    auto m = Material::Create(ShaderKind::Unlit, "Map_Player");
                    m->SetColor(Color(0.15f, 0.55f, 1.0f));
                    return m;
                }();
                static const auto rim = [] {
                    auto m = Material::Create(ShaderKind::Unlit, "Map_PlayerRim");
                    m->SetColor(Color::White());
                    return m;
                }();
                GameObject* icon = GameObject::Create("PlayerIcon");
                icon->SetLayer(kLayerMap);
                auto part = [&](const char* name, Vector3 at, Vector3 size, const std::shared_ptr<Material>& m) {
                    GameObject* p = GameObject::Create(name, icon->transform());
                    p->SetLayer(kLayerMap);
                    p->transform()->SetLocalPosition(at);
                    p->transform()->SetLocalScale(size);
                    auto* r = p->AddComponent<MeshRenderer>();
                    r->SetMesh(Primitives::Shared(PrimitiveType::Box));
                    r->SetSharedMaterial(m);
                    r->SetCastShadows(false);
                };
                // Nearer the camera (local -z once laid flat) means on top.
                part("Rim", {0.0f, 0.0f, 0.0f}, {20.0f, 20.0f, 0.2f}, rim);
                // 15 across on a rim of 20 leaves a white border 2.5 wide on each side.
                part("Body", {0.0f, 0.0f, -0.3f}, {15.0f, 15.0f, 0.2f}, look);
                // Centred 14 up and 12 long, the nose spans y from 8 to 20: it starts on the rim,
                // whose edge is at 10, and sticks out beyond it to show the heading.
                part("Nose", {0.0f, 14.0f, -0.3f}, {6.0f, 12.0f, 0.2f}, look);
                return icon;
            }};
}

// The guide line pair of one hero: its own line over the streets and a line on the map layer.
void AddGuideLine(GameObject* hero, GameObject* markers, GameObject* plane) {
    // Made on the first call and shared by the world and map lines of all heroes.
    static const auto look = [] {
        auto m = Material::Create(ShaderKind::Line, "GuideLine");
        m->SetColor(kGuide);
        return m;
    }();
    // Callers pass a live hero; Build tests each Ref first. A second call for the same hero would
    // add another line and another guide.
    auto* world = hero->AddComponent<LineRenderer>();
    world->SetUseWorldSpace(true);
    world->SetSharedMaterial(look);
    world->SetCastShadows(false);
    // On the map layer, drawn only by the map cameras; the guide clears it while its hero is hidden.
    GameObject* mapObject = GameObject::Create("MapLine_" + hero->name(), plane ? plane->transform() : nullptr);
    mapObject->SetLayer(kLayerMap);
    auto* map = mapObject->AddComponent<LineRenderer>();
    // World-space points ignore the plane's transform. Whoever fills this line has to add the
    // map's shift to them, and for that the guide gets mapPlane below.
    map->SetUseWorldSpace(true);
    map->SetSharedMaterial(look);
    map->SetCastShadows(false);
    auto* guide = hero->AddComponent<playercontroller>();
    guide->mapline = map;
    guide->markers = markers;
    guide->mapPlane = plane;
}

// The tint is set after creation, so this relies on UiFactory::Button putting an Image on the
// button's own object.
Button* BlueButton(UiParent parent, std::string name, const UiPlace& place, std::string label,
                   std::function<void()> onClick) {
    Button* button = UiFactory::Button(parent, std::move(name), place, std::move(label), std::move(onClick));
    button->GetComponent<Image>()->color = kButtonBlue;
    return button;
}

// Carries the dashboard back to Build: the panel to show or hide as a whole, and the parts whose
// values change while driving. Those parts belong to the panel's children, so they live no longer
// than it does.
struct Dashboard {
    GameObject* panel = nullptr;
    UiManager::VehicleUI ui;
};

// The car's dashboard at the bottom of the HUD: the tachometer dial and its needle,
// the speed and the gear, and the shift bar under them.
Dashboard BuildDashboard(GameObject* hud) {
    Dashboard d;
    Image* panel = UiFactory::Image(hud, "Tachometer", UiPlace::At(UiAnchor::Bottom, {0.0f, 16.0f}, {360.0f, 200.0f}),
                                    {}, Color(0.0f, 0.0f, 0.0f, 0.6f));
    // Each image of the dashboard gives up raycasts, so that it does not swallow presses meant for
    // what lies beneath.
    panel->raycastTarget = false;
    Image* dial = UiFactory::Image(panel, "Dial", UiPlace::At(UiAnchor::Left, {14.0f, 8.0f}, {160.0f, 160.0f}), {},
                                   Color(0.12f, 0.13f, 0.16f, 0.95f));
    dial->raycastTarget = false;
    // The needle turns about its foot at the dial's middle.
    UiPlace needlePlace = UiPlace::Centered({6.0f, 70.0f});
    needlePlace.pivot = {0.5f, 0.0f};
    needlePlace.anchoredPosition = {0.0f, 0.0f};
    // 70 long from the middle of a dial 160 across, so the tip stays 10 inside the edge's
    // half-width of 80.
    Image* needle = UiFactory::Image(dial, "Needle", needlePlace, {}, Color(1.0f, 0.3f, 0.15f));
    needle->raycastTarget = false;
    UiFactory::Image(dial, "Hub", UiPlace::Centered({14.0f, 14.0f}), {}, Color(0.9f, 0.9f, 0.9f))->raycastTarget =
        false;
    Text* speed = UiFactory::Text(panel, "Speed", UiPlace::At(UiAnchor::TopRight, {-16.0f, -10.0f}, {160.0f, 70.0f}),
                                  "0", 56, TextAnchor::MiddleRight);
    UiFactory::Text(panel, "Unit", UiPlace::At(UiAnchor::TopRight, {-16.0f, -78.0f}, {160.0f, 28.0f}), "km/h", 22,
                    TextAnchor::MiddleRight, Color(0.8f, 0.8f, 0.8f));
    Text* gear = UiFactory::Text(panel, "Gear", UiPlace::At(UiAnchor::TopRight, {-16.0f, -108.0f}, {160.0f, 50.0f}),
                                 "N", 42, TextAnchor::MiddleRight);
    Image* barBack =
        UiFactory::Image(panel, "ShiftBar", UiPlace::At(UiAnchor::BottomRight, {-16.0f, 14.0f}, {160.0f, 16.0f}), {},
                         Color(0.2f, 0.2f, 0.22f));
    barBack->raycastTarget = false;
    // Grows from its left end as the shift builds up.
    UiPlace fillPlace = UiPlace::Stretch(UiAnchor::BottomLeft, UiAnchor::TopRight);
    fillPlace.pivot = {0.0f, 0.5f};
    fillPlace.anchoredPosition = {0.0f, 0.0f};
    Image* fill = UiFactory::Image(barBack, "Fill", fillPlace, {}, Color(0.95f, 0.75f, 0.15f));
    fill->raycastTarget = false;
    // The x scale is the amount filled: 0 is the empty bar at the start, and 0.5 would cover the
    // left 80 of its 160.
    fill->transform()->SetLocalScale({0.0f, 1.0f, 1.0f});
    panel->gameObject()->SetActive(false);
    d.panel = panel->gameObject();
    d.ui.tachometerNeedle = needle;
    d.ui.barShiftGUI = fill;
    d.ui.speedText = speed;
    d.ui.gearText = gear;
    return d;
}

// The full-screen map: the big map camera's picture, dragged and zoomed, with its
// close and zoom buttons. Over the HUD and the controls, under the result panels.
GameObject* BuildBigMap(UiManager* manager, MoveMap* drag) {
    Canvas* canvas = UiFactory::Canvas("BigMap", 8);
    // The shade, not the canvas, is what Build receives as the panel to show and hide. Picture and
    // buttons are its children and go with it.
    Image* shade = UiFactory::Image(canvas, "Big_Map", UiPlace::Fill(), {}, kPanelDark);
    Image* picture = UiFactory::Image(shade, "Map", UiPlace::Centered({1200.0f, 675.0f}), MapBuilder::kBigMapTexture);
    // The pad sits on the picture itself, so a press on the dark border around it does not drag
    // the map.
    auto* pad = picture->gameObject()->AddComponent<MapDragPad>();
    pad->drag = drag;
    pad->hud = manager;
    // A Ref empties when its object is destroyed. The callbacks below test it, so a press after
    // the manager has gone does nothing.
    const Ref<UiManager> hud(manager);
    // Bound to the same control as the HUD's MAP button, but the callbacks pass opposite values,
    // false here and true there, so M closes the map as well as opening it.
    UiFactory::KeyButton(shade, "Close_Map", UiPlace::At(UiAnchor::TopRight, {-24.0f, -24.0f}, {90.0f, 90.0f}),
                         MapBuilder::kMapControl, "X",
                         [hud] {
                             if (UiManager* m = hud.Get()) m->ShowBigMap(false);
                         })
        ->GetComponent<Image>()
        ->color = Color(0.8f, 0.2f, 0.2f, 0.95f);
    // Zooming in passes a positive step and zooming out a negative one, as the wheel does in
    // MapDragPad. Sizes are negative, so a step of +50 from -400 gives -350, a closer view.
    BlueButton(shade, "Zoom_In", UiPlace::At(UiAnchor::BottomRight, {-24.0f, 130.0f}, {90.0f, 90.0f}), "+", [hud] {
        if (UiManager* m = hud.Get()) m->MapSize(MapBuilder::kZoomStep);
    });
    BlueButton(shade, "Zoom_Out", UiPlace::At(UiAnchor::BottomRight, {-24.0f, 24.0f}, {90.0f, 90.0f}), "-", [hud] {
        if (UiManager* m = hud.Get()) m->MapSize(-MapBuilder::kZoomStep);
    });
    shade->gameObject()->SetActive(false);
    TouchControls::RegisterButton(UiManager::kMapCloseControl);
    // The map covers the pause button: Escape closes the map instead of pausing.
    TouchControls::AddOnScreenButton(Qorvan_GameManager::kPauseControl, [panel = Ref<GameObject>(shade->gameObject())] {
        // Three answers: Gone once the panel has been destroyed, Hidden while the map is open, and
        // Shown otherwise. The captured Ref lets this function outlive the panel.
        const GameObject* p = panel.Get();
        if (!p) return TouchControls::OnScreen::Gone;
        return p->activeInHierarchy() ? TouchControls::OnScreen::Hidden : TouchControls::OnScreen::Shown;
    });
    return shade->gameObject();
}

// Every screen camera leaves the map layer out; only the map cameras draw it.
void HideMapLayerFromScreenCameras() {
    Engine::Get().ForEachObject(
        [](GameObject& object) {
            for (Camera* camera : object.GetComponents<Camera>()) {
                // Clears one bit and keeps the rest of the mask: if the layer's number were 3, a
                // mask of 15 would become 7. Cameras that draw into a texture are left as they
                // are.
                if (!camera->targetTexture()) camera->SetCullingMask(camera->cullingMask() & ~(1u << kLayerMap));
            }
        },
        true);
}

}  // namespace

// Marker parents and the helicopter are looked up by name once, so they must exist by now; a
// missing one leaves its kind without icons, because MapIcons tests each Ref. Both game and level
// must be non-null.
void MapBuilder::Build(Qorvan_GameManager* game, levelmanager* level, const CityLayout& layout) {
    GameObject* plane = MapLayer::Build(layout);
    // 50 over the plane, above the point to which MapLayer::PlaneFor moves the middle of the city,
    // so both views open centred on it.
    const Vector3 middle(MapLayer::kBoundsCentreX, MapLayer::kHeight + 50.0f, MapLayer::kBoundsCentreZ);
    Camera* miniView =
        MapCamera("MiniMapCamera", middle, kMiniMapSize, kMiniMapTexture, kMiniMapPixels, kMiniMapPixels);
    Camera* bigView = MapCamera("BigMapCamera", middle, kBigMapSize, kBigMapTexture, kBigMapWidth, kBigMapHeight);
    // Starts off, as does the drag component below, because the big map starts hidden and its
    // picture need not be drawn.
    bigView->SetEnabled(false);

    auto* drag = plane->AddComponent<MoveMap>();
    drag->bigMapView = bigView;
    drag->SetEnabled(false);

    auto* icons = plane->AddComponent<MapIcons>();
    icons->mapPlane = plane;
    GameObject* markers = game->Mission_triggers.Get();
    // Sets the look only. What a kind marks (tag, parent or single) is filled in afterwards.
    // Heights rise from 1.0 for cars to 3.5 for the helicopter, so where icons overlap the later
    // kind lies on top.
    auto source = [](std::string name, Color color, float size, MapIcons::Shape shape, float height) {
        MapIcons::Source s;
        s.name = std::move(name);
        s.color = color;
        s.size = size;
        s.shape = shape;
        s.height = height;
        return s;
    };
    MapIcons::Source cars = source("Car", Color(0.95f, 0.95f, 0.95f), 6.0f, MapIcons::Shape::Square, 1.0f);
    cars.tag = std::string(Tags::kVehicle);
    // 11 long and 6 wide, turned with the vehicle, so the icon shows which way the car is lined
    // up. The other kinds keep length 0 and come out as wide as they are long.
    cars.length = 11.0f;
    cars.turns = true;
    icons->sources.push_back(cars);
    MapIcons::Source missions =
        source("Mission", MarkerBeam::ColorOf(MarkerBeam::Kind::Mission), 22.0f, MapIcons::Shape::Disc, 2.0f);
    missions.parent = markers;
    icons->sources.push_back(missions);
    MapIcons::Source fights =
        source("Fight", MarkerBeam::ColorOf(MarkerBeam::Kind::Fight), 18.0f, MapIcons::Shape::Disc, 2.5f);
    fights.parent = GameObject::Find("Fight_Triggers");
    icons->sources.push_back(fights);
    MapIcons::Source targets =
        source("Target", MarkerBeam::ColorOf(MarkerBeam::Kind::LevelTarget), 14.0f, MapIcons::Shape::Square, 3.0f);
    targets.parent = GameObject::Find("Level_Targets");
    icons->sources.push_back(targets);
    MapIcons::Source heli =
        source("Helicopter", MarkerBeam::ColorOf(MarkerBeam::Kind::Helicopter), 20.0f, MapIcons::Shape::Square, 3.5f);
    heli.single = GameObject::Find("Helicopter");
    icons->sources.push_back(heli);

    // The HUD root is taken to be the coin bar's direct parent. Moving the bar into a nested group
    // would move the dashboard and the manager's hud reference with it.
    GameObject* hud = game->Coin_Bar ? game->Coin_Bar->parent() : nullptr;
    GameObject* hub = GameObject::Create("UiManager");
    auto* manager = hub->AddComponent<UiManager>();
    manager->hud = hud;
    manager->mapUI.playerIcon = PlayerIcon();
    manager->mapUI.miniMapView = miniView;
    manager->mapUI.bigMapView = bigView;
    manager->mapUI.mapPlane = plane;

    // The HUD's mini-map shows the mini-map camera's picture; it and the M key open the big map.
    if (GameObject* mini = game->qvMiniMap.Get()) {
        if (auto* image = mini->GetComponent<Image>()) {
            image->sprite = kMiniMapTexture;
            // White leaves the picture's colours as drawn; another tint would colour the whole
            // map.
            image->color = Color::White();
        }
        const Ref<UiManager> ref(manager);
        UiFactory::KeyButton(mini, "Map_Button", UiPlace::At(UiAnchor::TopRight, {100.0f, 0.0f}, {90.0f, 56.0f}),
                             kMapControl, "MAP",
                             [ref] {
                                 if (UiManager* m = ref.Get()) m->ShowBigMap(true);
                             })
            ->GetComponent<Image>()
            ->color = kButtonBlue;
        manager->panels.miniMap = mini;
    }
    const Dashboard dashboard = BuildDashboard(hud);
    manager->panels.tachometer = dashboard.panel;
    manager->vehicleUI = dashboard.ui;
    manager->panels.playerControl = game->Game_Controller;
    // Needs the manager and the drag component made above: the pad keeps references to both, and
    // the buttons call the manager.
    manager->panels.bigMap = BuildBigMap(manager, drag);

    for (const Ref<GameObject>& hero : level->players) {
        if (GameObject* h = hero.Get()) AddGuideLine(h, markers, plane);
    }
    // The flying hero is handled apart from level->players. If it were listed there as well, it
    // would end up with two guides.
    if (GameObject* flyer = game->Fly_Hero.Get()) AddGuideLine(flyer, markers, plane);
    // Runs last because it changes only cameras that exist at this moment. A screen camera created
    // later has to leave the map layer out itself.
    HideMapLayerFromScreenCameras();
}

}  // namespace qv
