/*
 * Builds a small street grid with sky, haze, lights, parked vehicles and a posed hero, then lays a
 * test interface over it. Two paths link the world to the interface: a second camera draws the
 * grid from above into a named texture that an image shows, and DemoStateCycler changes the hero's
 * pose and the label when the button is pressed. The slider drives the music source, while the
 * sound list and the pose button share one closure that plays clips. Sources, hero and label must
 * exist before the callbacks and fields that refer to them.
 */
#include "game/scenes/EngineDemoScene.h"

#include "game/assets/HumanoidPoser.h"
#include "game/assets/HumanoidRig.h"
#include "game/assets/PropBuilder.h"
#include "game/assets/Sounds.h"
#include "game/scenes/DemoStateCycler.h"
#include "game/vehicles/CarModel.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

constexpr float kBlock = 40.0f;  // metres between road centres
// Leaves lots 40 - 12 = 28 m wide between the roads.
constexpr float kRoadWidth = 12.0f;
// The mini-map: a camera looking straight down draws into this texture; the UI image names it.
constexpr const char* kMiniMap = "MiniMap";
constexpr int kMiniMapPixels = 256;

// Pins a rectangle of fixed size to one point of its parent. Anchors and pivot coincide, so the
// position is an offset from that point: {-24, -20} at the top right means 24 in from the right
// edge and 20 down.
RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

}  // namespace

void EngineDemoScene::Register() { Engine::Get().RegisterScene(kName, &EngineDemoScene::Build); }

void EngineDemoScene::Build(Scene& /*scene*/) {
    RenderSettings::SetSkybox(
        Material::SkyGradient(Color(0.2f, 0.4f, 0.78f), Color(0.8f, 0.85f, 0.92f), Color(0.35f, 0.34f, 0.32f)));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    // Same colour as the second one of the sky gradient, so distant buildings fade into the sky
    // rather than into a visible band.
    RenderSettings::SetFogColor(Color(0.8f, 0.85f, 0.92f));
    // Linear fog grows evenly between the two distances: at 150 m, halfway from 40 to 260, a
    // surface is half fogged.
    RenderSettings::SetFogStartDistance(40.0f);
    RenderSettings::SetFogEndDistance(260.0f);
    RenderSettings::SetAmbientLight(Color(0.4f, 0.42f, 0.47f));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48.0f, -35.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor(Color(1.0f, 0.95f, 0.85f));
    light->SetShadows(LightShadows::Soft);

    GameObject* lamp = GameObject::Create("StreetLamp");
    lamp->transform()->SetPosition({6.0f, 4.0f, 8.0f});
    auto* point = lamp->AddComponent<Light>();
    point->SetType(LightType::Point);
    point->SetColor(Color(1.0f, 0.7f, 0.35f));
    // From 4 m up, a range of 10 m lights the ground out to about 9 m from the foot of the lamp.
    point->SetRange(10.0f);
    point->SetIntensity(1.2f);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({-2.6f, 2.4f, -4.2f});
    // The direction is worked out from the current position, so the position has to be set first.
    cameraObject->transform()->LookAt(Vector3(0.6f, 1.3f, 6.0f));
    // Well past the end of the fog at 260 m, so objects are fully fogged before they are clipped.
    cameraObject->AddComponent<Camera>()->SetFarClipPlane(600.0f);
    cameraObject->AddComponent<AudioListener>();

    GameObject* mapCameraObject = GameObject::Create("MapCamera");
    mapCameraObject->transform()->SetPosition({0.0f, 150.0f, 0.0f});
    mapCameraObject->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* mapCamera = mapCameraObject->AddComponent<Camera>();
    mapCamera->SetOrthographic(true);
    // Half the height of the view: the square texture covers 140 by 140 m, which takes in the
    // roads at -40, 0 and 40 but not those at -80 and 80.
    mapCamera->SetOrthographicSize(70.0f);
    mapCamera->SetNearClipPlane(1.0f);
    mapCamera->SetFarClipPlane(300.0f);
    // A lower depth draws earlier, which puts the map ahead of a camera at depth 0.
    mapCamera->SetDepth(-1.0f);
    mapCamera->SetClearFlags(CameraClearFlags::SolidColor);
    mapCamera->SetBackgroundColor(Color(0.1f, 0.12f, 0.1f));
    // The name is the only link to the image that shows the map, so both must use the same
    // constant.
    mapCamera->SetTargetTexture(RenderTexture::Create(kMiniMapPixels, kMiniMapPixels, kMiniMap));

    // The box is 1 m thick and centred at -0.5, which puts its top face at height 0, where the
    // roads and buildings stand.
    GameObject* ground = PropBuilder::Part(nullptr, "Ground", PrimitiveType::Box, {0.0f, -0.5f, 0.0f},
                                           {600.0f, 1.0f, 600.0f}, PropBuilder::Lit(Color(0.3f, 0.36f, 0.28f)));
    ground->GetComponent<MeshRenderer>()->SetCastShadows(false);
    // Roads along x and z every block, buildings in between.
    for (int i = -2; i <= 2; ++i) {
        // Gives road centres at -80, -40, 0, 40 and 80.
        const float at = static_cast<float>(i) * kBlock;
        PropBuilder::Road("RoadZ", {at, 0.0f, 0.0f}, 5.0f * kBlock, kRoadWidth, false);
        // Raised by 1 cm, because two road surfaces at the same height would flicker where they
        // cross.
        PropBuilder::Road("RoadX", {0.0f, 0.01f, at}, 5.0f * kBlock, kRoadWidth, true);
    }
    const Color walls[] = {{0.72f, 0.66f, 0.58f}, {0.55f, 0.6f, 0.66f}, {0.7f, 0.52f, 0.45f}, {0.62f, 0.64f, 0.6f}};
    int n = 0;
    for (int bx = -2; bx < 2; ++bx) {
        for (int bz = -2; bz < 2; ++bz, ++n) {
            // The half step puts the centre between two roads: bx = -2 gives -60 and bx = 1 gives
            // 60. A 22 m building then leaves 3 m to the road edge on each side.
            const float cx = (static_cast<float>(bx) + 0.5f) * kBlock;
            const float cz = (static_cast<float>(bz) + 0.5f) * kBlock;
            // Varies the height without random numbers, so the skyline is the same on each run: n
            // = 0, 1, 2, 3, 4 gives 12, 24, 36, 18, 30 m. Heights repeat after five buildings and
            // wall colours after four, so none of the 16 buildings share both.
            const float height = 12.0f + static_cast<float>((n * 7) % 5) * 6.0f;
            PropBuilder::Building("Building", {cx, 0.0f, cz}, {22.0f, height, 22.0f}, walls[n % 4]);
        }
    }
    // The road edges lie 6 m from the centre line, so 7.5 on both axes stands on the corner, off
    // the carriageway.
    PropBuilder::TrafficLight("TrafficLight", {7.5f, 0.2f, 7.5f}, 180.0f);
    CarModel::Parked("ParkedCarRed", {4.2f, 0.0f, 6.0f}, 0.0f, Color(0.8f, 0.1f, 0.1f));
    CarModel::Parked("ParkedCarBlue", {-4.2f, 0.0f, 14.0f}, 180.0f, Color(0.15f, 0.3f, 0.8f));
    PropBuilder::Helicopter("Helicopter", {-8.0f, 14.0f, 30.0f}, 30.0f, Color(0.15f, 0.35f, 0.2f));

    GameObject* hero = HumanoidRig::Build("Hero", HeroLook{}, {0.0f, 0.1f, 2.0f}, 200.0f);

    TouchControls::RegisterJoystick("WalkJoystick", "Horizontal", "Vertical");
    TouchControls::ShowJoystick("WalkJoystick");

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Label", canvasObject->transform());
    Place(label, UiAnchor::TopLeft, {24.0f, -20.0f}, {700.0f, 48.0f});
    auto* text = label->AddComponent<Text>();
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleLeft;
    GameObject* buttonObject = GameObject::Create("NextPose", canvasObject->transform());
    Place(buttonObject, UiAnchor::TopRight, {-24.0f, -20.0f}, {220.0f, 64.0f});
    buttonObject->AddComponent<Image>()->color = Color(0.15f, 0.45f, 0.85f, 0.9f);
    auto* button = buttonObject->AddComponent<Button>();
    GameObject* caption = GameObject::Create("Caption", buttonObject->transform());
    auto* captionRect = caption->AddComponent<RectTransform>();
    // Anchors on opposite corners with a zero size delta make the caption fill the button exactly,
    // whatever the button's size.
    captionRect->anchorMin = UiAnchor::BottomLeft;
    captionRect->anchorMax = UiAnchor::TopRight;
    captionRect->sizeDelta = Vector2::Zero();
    auto* captionText = caption->AddComponent<Text>();
    captionText->SetText("Next pose");
    captionText->fontSize = 28;
    captionText->bold = true;

    GameObject* music = GameObject::Create("Music");
    auto* musicSource = music->AddComponent<AudioSource>();
    musicSource->SetClip(Sounds::MusicLoop());
    musicSource->SetLoop(true);
    musicSource->SetVolume(0.5f);
    musicSource->SetPlayOnAwake(true);
    GameObject* uiSounds = GameObject::Create("UiSounds");
    auto* uiSource = uiSounds->AddComponent<AudioSource>();
    // Copied into each callback that plays a sound. One source serves them all, since one-shots
    // may overlap, and the Ref check makes a late call harmless once the source is gone.
    auto playClip = [source = Ref<AudioSource>(uiSource)](const std::string& name) {
        if (AudioSource* s = source.Get()) s->PlayOneShot(Sounds::ByName(name));
    };

    UiFactory::Image(canvasObject, "MiniMap", UiPlace::At(UiAnchor::BottomRight, {-24.0f, 24.0f}, {240.0f, 240.0f}),
                     kMiniMap);
    UiFactory::Text(canvasObject, "MusicLabel", UiPlace::At(UiAnchor::TopRight, {-24.0f, -100.0f}, {220.0f, 32.0f}),
                    "Music volume", 22, TextAnchor::MiddleLeft);
    // Starts from the source's current volume, so the handle matches what is heard; the volume
    // must therefore be set before this.
    Slider* volume = UiFactory::Slider(canvasObject, "MusicVolume",
                                       UiPlace::At(UiAnchor::TopRight, {-24.0f, -136.0f}, {220.0f, 28.0f}), 0.0f, 1.0f,
                                       musicSource->volume());
    volume->fillRect->gameObject()->GetComponent<Image>()->color = Color(0.2f, 0.7f, 0.35f);
    volume->onValueChanged.Subscribe([source = Ref<AudioSource>(musicSource)](float v) {
        if (AudioSource* s = source.Get()) s->SetVolume(v);
    });
    // Every sound of the game in a list that scrolls, each row playing its sound.
    const std::vector<std::string_view>& names = Sounds::Names();
    constexpr float kRow = 44.0f;
    // The window is 4.5 rows high, so a row cut in half shows that the list goes on. The content
    // height is one kRow per sound and must follow the row spacing used below.
    ScrollRect* list = UiFactory::ScrollView(canvasObject, "SoundList",
                                             UiPlace::At(UiAnchor::TopRight, {-24.0f, -180.0f}, {220.0f, 4.5f * kRow}),
                                             {220.0f, kRow * static_cast<float>(names.size())});
    list->GetComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.35f);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An own copy, because the callback keeps the name after the loop has ended.
        const std::string name(names[i]);
        // Row i starts 4 + 44 * i below the top: row 2 runs from 92 to 130 and row 3 starts at
        // 136, a gap of 6.
        Button* row = UiFactory::Button(
            list->content.Get(), "Play" + name,
            UiPlace::At(UiAnchor::TopLeft, {4.0f, -4.0f - kRow * static_cast<float>(i)}, {212.0f, kRow - 6.0f}), name,
            [playClip, name] { playClip(name); });
        row->GetComponent<Image>()->color = Color(0.25f, 0.3f, 0.4f, 0.9f);
    }

    GameObject* director = GameObject::Create("Demo");
    auto* cycler = director->AddComponent<DemoStateCycler>();
    cycler->hero = hero->GetComponent<HumanoidPoser>();
    // The label was created without text; the cycler fills it in with the pose on show.
    cycler->label = text;
    // The captured Ref hides the raw pointer of the same name, so the callback never uses the
    // pointer itself.
    button->onClick.Subscribe([cycler = Ref<DemoStateCycler>(cycler), playClip] {
        playClip("Click");
        if (DemoStateCycler* c = cycler.Get()) c->Next();
    });
}

}  // namespace qv
