/*
 * Checks which cameras are current and how they map between world, viewport and screen. MakeCamera
 * places a camera on a new object; a test then sets its tag, depth, projection, rect or target
 * texture and queries it. The queries take the screen size as arguments and follow the latest
 * settings, with no step in between. Screen points carry the distance along the view direction in
 * z, which lets them be turned back into world points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

class RenderCamera : public EngineTest {
protected:
    Camera* MakeCamera(const std::string& name, Vector3 position = {}, Vector3 euler = {}) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

TEST_F(RenderCamera, MainIsTheEnabledMainCameraOnAnActiveObject) {
    MakeCamera("Untagged");
    Camera* disabled = MakeCamera("Disabled");
    disabled->gameObject()->SetTag("MainCamera");
    disabled->SetEnabled(false);
    Camera* hidden = MakeCamera("Hidden");
    hidden->gameObject()->SetTag("MainCamera");
    hidden->gameObject()->SetActive(false);
    // Each of the three misses one condition: the tag, being enabled, or an active object.
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* player = MakeCamera("Player");
    player->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), player);

    player->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::main(), disabled);
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), disabled) << "the first one enabled stays main";
    Engine::Get().DestroyImmediate(disabled->gameObject());
    EXPECT_EQ(Camera::main(), hidden);
}

TEST_F(RenderCamera, AllCamerasComeByDepth) {
    Camera* map = MakeCamera("Map");
    map->SetDepth(2);
    Camera* world = MakeCamera("World");
    world->SetDepth(-1);
    Camera* ui = MakeCamera("Ui");
    ui->SetDepth(2);
    MakeCamera("Off")->SetEnabled(false);
    // Sorted by depth with the lowest first; map and ui tie at 2 and keep the order they were made
    // in, and the disabled camera is left out.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{world, map, ui}));
}

struct CenterCase {
    const char* name;
    bool orthographic;
    // Half the height of an orthographic view in world units; a negative value turns the picture
    // round.
    float size;
    Vector3 position;
    Vector3 euler;
};

TEST_F(RenderCamera, APointStraightAheadLandsInTheCentre) {
    const CenterCase cases[] = {
        {"perspective", false, 5.0f, {0, 0, 0}, {0, 0, 0}},
        {"turned and raised", false, 5.0f, {10, 5, -3}, {20, 135, 0}},
        {"orthographic", true, 5.0f, {3, 50, 7}, {90, 0, 0}},
        {"negative orthographic", true, -400.0f, {3, 50, 7}, {90, 180, 0}},
    };
    for (const CenterCase& c : cases) {
        Camera* cam = MakeCamera(c.name, c.position, c.euler);
        cam->SetOrthographic(c.orthographic);
        cam->SetOrthographicSize(c.size);
        const Vector3 ahead = c.position + cam->transform()->forward() * 10.0f;
        const Vector3 screen = cam->WorldToScreenPoint(ahead, kW, kH);
        EXPECT_NEAR(screen.x, kW / 2.0f, 1e-2f) << c.name;
        EXPECT_NEAR(screen.y, kH / 2.0f, 1e-2f) << c.name;
        EXPECT_NEAR(screen.z, 10.0f, 1e-3f) << c.name;

        const Vector3 right = ahead + cam->transform()->right() * 1.0f;
        const bool mirrored = c.orthographic && c.size < 0.0f;
        // The centre looks the same when mirrored, so a point 1 m to the right tells the two
        // apart: with a negative size it lands left of the middle.
        EXPECT_EQ(cam->WorldToScreenPoint(right, kW, kH).x > kW / 2.0f, !mirrored) << c.name;
    }
}

TEST_F(RenderCamera, NegativeOrthographicSizeIsKeptAndTurnsThePicture) {
    Camera* map = MakeCamera("BigMap");
    map->SetOrthographic(true);
    map->SetOrthographicSize(-400.0f);
    EXPECT_FLOAT_EQ(map->orthographicSize(), -400.0f);

    // 400 m to the right and 200 m up of a mirrored 400 m half-height view: the opposite corners.
    const Vector3 p = map->WorldToViewportPoint({400.0f * 16.0f / 9.0f, 200.0f, 10.0f}, kW, kH);
    // Half the width is 400 * 16 / 9 = 711 m, so the point would sit at (1, 0.75) in an upright
    // view; the negative size turns that into (0, 0.25).
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.25f, 1e-4f);

    map->SetOrthographicSize(0.0f);
    const Matrix4x4 proj = map->ProjectionMatrix(0.0f);
    for (float v : proj.m) EXPECT_TRUE(std::isfinite(v)) << "size 0 and aspect 0 must not make NaN";
}

TEST_F(RenderCamera, ScreenRaysAndViewportPointsInvertWorldToScreen) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho ? "Ortho" : "Persp", {2, 3, -8}, {10, 30, 0});
        cam->SetOrthographic(ortho);
        cam->SetFieldOfView(50);
        const Vector3 world{4, 1, 6};
        const Vector3 screen = cam->WorldToScreenPoint(world, kW, kH);
        // The ray gets x and y without the depth, so the world point is found by projecting it
        // onto the ray; ScreenToWorldPoint below uses the depth in z instead.
        const Ray ray = cam->ScreenPointToRay(screen.ToVector2(), kW, kH);
        const Vector3 toPoint = world - ray.origin;
        const float along = Vector3::Dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_LT((ray.GetPoint(along) - world).Magnitude(), 1e-3f) << (ortho ? "ortho" : "perspective");
        EXPECT_LT((cam->ScreenToWorldPoint(screen, kW, kH) - world).Magnitude(), 1e-3f);
    }
}

TEST_F(RenderCamera, ViewportRectAndTargetTextureShapeThePixels) {
    Camera* cam = MakeCamera("Split");
    cam->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    const PixelRect r = cam->pixelRect(kW, kH);
    EXPECT_FLOAT_EQ(r.x, 640.0f);
    EXPECT_FLOAT_EQ(r.width, 640.0f);
    EXPECT_FLOAT_EQ(cam->aspect(kW, kH), 640.0f / 720.0f);
    // The rect covers x from 640 to 1280, and screen points are measured from the whole screen's
    // edge, so straight ahead is 960 and not 320.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}, kW, kH).x, 960.0f, 1e-2f);

    // An empty rect goes back to the full view, which the centre at 128 of 256 pixels below relies
    // on.
    cam->SetRect({});
    cam->SetTargetTexture(RenderTexture::Create(256, 256));
    EXPECT_FLOAT_EQ(cam->aspect(kW, kH), 1.0f) << "a target texture decides the size";
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}, kW, kH).x, 128.0f, 1e-2f);
}

}  // namespace
}  // namespace qv::test
