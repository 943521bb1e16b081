/*
 * Each mesh function builds its geometry once, on the first call, keeps it in a function-local
 * static and hands out a reference that stays good for the rest of the run. The public methods
 * pair such a mesh with a collider box and pass both to Place, which creates the object, sets its
 * layer and transform and picks its materials. Signal goes further and hangs three lamp objects on
 * the pole that Place returns. Mesh and collider numbers are written separately, in the same local
 * space with the origin at the base, so a change of shape has to be made in both.
 */
#include "game/world/CityPropBuilder.h"

#include <array>
#include <memory>
#include <vector>

#include "game/world/CityMeshBuilder.h"
#include "game/world/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace qv {
namespace {

const Color kMetal(0.22f, 0.24f, 0.27f);
const Color kWood(0.55f, 0.37f, 0.22f);
const Color kBark(0.38f, 0.27f, 0.18f);

/// A prop mesh built once and shared by every city: the prop material's mesh in
/// sub-mesh 0 and, where the prop glows, the lamp glass in sub-mesh 1.
struct PropMesh {
    std::shared_ptr<const Mesh> mesh;
    bool glows = false;
};

// `used` receives the sub-meshes that hold geometry. More than one means the glass was filled as
// well as the body, and Place must then supply two materials.
PropMesh Finish(CityMeshBuilder& b, const std::string& name) {
    std::vector<int> used;
    PropMesh prop;
    prop.mesh = b.Finish(name, used);
    prop.glows = used.size() > 1;
    return prop;
}

const PropMesh& LampMesh() {
    static const PropMesh mesh = [] {
        CityMeshBuilder b(2);
        b.AddBox(0, {-0.25f, 0.0f, -0.25f}, {0.25f, 0.6f, 0.25f}, kMetal);
        b.AddBox(0, {-0.1f, 0.6f, -0.1f}, {0.1f, 7.0f, 0.1f}, kMetal);
        b.AddBox(0, {-0.06f, 6.8f, 0.0f}, {0.06f, 6.95f, 1.7f}, kMetal);
        b.AddBox(0, {-0.25f, 6.7f, 1.4f}, {0.25f, 6.95f, 2.3f}, kMetal);
        // The glass hangs from the underside of the head (y 6.7) down to 6.64 and is seen from the
        // street below, so every face is asked for. Being in sub-mesh 1 is what makes Finish mark
        // the prop as glowing.
        b.AddBox(1, {-0.2f, 6.64f, 1.5f}, {0.2f, 6.7f, 2.2f}, Color::White(), {1.0f, 1.0f}, 0,
                 CityMeshBuilder::kAllFaces);
        return Finish(b, "LampPost");
    }();
    return mesh;
}

const PropMesh& BenchMesh() {
    static const PropMesh mesh = [] {
        CityMeshBuilder b(1);
        b.AddBox(0, {-0.85f, 0.0f, -0.2f}, {-0.75f, 0.42f, 0.2f}, kMetal);
        b.AddBox(0, {0.75f, 0.0f, -0.2f}, {0.85f, 0.42f, 0.2f}, kMetal);
        b.AddBox(0, {-0.95f, 0.42f, -0.25f}, {0.95f, 0.48f, 0.25f}, kWood);
        // The backrest stands at negative z, so a sitter looks along +z. Its top at 0.92 is also
        // the height of the collider in Bench.
        b.AddBox(0, {-0.95f, 0.5f, -0.3f}, {0.95f, 0.92f, -0.24f}, kWood);
        return Finish(b, "Bench");
    }();
    return mesh;
}

// `variant` wraps around, so 4 gives the same mesh as 1. It must not be negative: % keeps the sign
// in C++, and the cast would turn the result into a huge index.
const PropMesh& TreeMesh(int variant) {
    static const std::array<PropMesh, CityPropBuilder::kTreeVariants> meshes = [] {
        const std::array<Color, CityPropBuilder::kTreeVariants> greens = {
            Color(0.26f, 0.46f, 0.2f), Color(0.34f, 0.52f, 0.22f), Color(0.22f, 0.4f, 0.24f)};
        const auto crown = Primitives::Sphere(0.5f, 10, 7);
        std::array<PropMesh, CityPropBuilder::kTreeVariants> out;
        for (int v = 0; v < CityPropBuilder::kTreeVariants; ++v) {
            CityMeshBuilder b(1);
            // Variants 0, 1 and 2 are scaled 1, 1.25 and 1.5. CityPropBuilder::Tree repeats this
            // formula for its collider, so change the two together.
            const float s = 1.0f + 0.25f * static_cast<float>(v);
            b.AddBox(0, {-0.18f, 0.0f, -0.18f}, {0.18f, 3.2f * s, 0.18f}, kBark);
            const Color g = greens[static_cast<std::size_t>(v)];
            // A sphere of radius 0.5 is one metre across, so the scale is the crown's size in
            // metres. At s = 1 it spans y 2.3 to 6.1 and hides the trunk's top at 3.2.
            b.AddMesh(0, *crown, {0.0f, 4.2f * s, 0.0f}, Vector3{4.4f, 3.8f, 4.4f} * s, g);
            // A smaller, lighter ball set off centre breaks up the round outline. The brightest
            // green, 0.52, becomes about 0.6, so the tint stays below 1.
            b.AddMesh(0, *crown, {0.7f * s, 5.4f * s, -0.4f * s}, Vector3{2.8f, 2.6f, 2.8f} * s,
                      Color(g.r * 1.15f, g.g * 1.15f, g.b * 1.1f));
            out[static_cast<std::size_t>(v)] = Finish(b, "Tree" + std::to_string(v));
        }
        return out;
    }();
    return meshes[static_cast<std::size_t>(variant % CityPropBuilder::kTreeVariants)];
}

const PropMesh& PalmMesh() {
    static const PropMesh mesh = [] {
        CityMeshBuilder b(1);
        const auto ball = Primitives::Sphere(0.5f, 10, 6);
        for (int i = 0; i < 6; ++i) {
            const float y = static_cast<float>(i) * 1.2f;
            // The offset grows with the square of the height, 0.03 * i * i: 0 at the foot and 0.75
            // for the last piece, which curves the trunk towards the crown at x = 1.1. Pieces are
            // 1.25 tall but start 1.2 apart, so they overlap by 5 cm and leave no gaps.
            const float lean = 0.12f * static_cast<float>(i * i) * 0.25f;
            b.AddBox(0, {lean - 0.17f, y, -0.17f}, {lean + 0.17f, y + 1.25f, 0.17f}, Color(0.5f, 0.4f, 0.28f));
        }
        b.AddMesh(0, *ball, {1.1f, 7.3f, 0.0f}, {6.0f, 0.7f, 6.0f}, Color(0.24f, 0.5f, 0.2f));
        b.AddMesh(0, *ball, {1.1f, 7.0f, 0.0f}, {0.8f, 0.8f, 0.8f}, Color(0.4f, 0.3f, 0.15f));
        return Finish(b, "Palm");
    }();
    return mesh;
}

const PropMesh& BoatMesh() {
    static const PropMesh mesh = [] {
        CityMeshBuilder b(1);
        b.AddBox(0, {-1.6f, -0.6f, -5.0f}, {1.6f, 0.9f, 4.2f}, Color(0.92f, 0.92f, 0.9f));
        b.AddBox(0, {-1.0f, -0.6f, 4.2f}, {1.0f, 0.9f, 5.4f}, Color(0.92f, 0.92f, 0.9f));
        // The stripe is 2 cm larger than the hull on its sides and ends; flush faces would flicker
        // against each other.
        b.AddBox(0, {-1.62f, 0.5f, -5.02f}, {1.62f, 0.75f, 4.22f}, Color(0.15f, 0.3f, 0.55f));
        b.AddBox(0, {-1.1f, 0.9f, -3.0f}, {1.1f, 2.3f, 1.0f}, Color(0.85f, 0.85f, 0.82f));
        b.AddBox(0, {-1.0f, 1.6f, 1.0f}, {1.0f, 2.1f, 1.05f}, Color(0.2f, 0.28f, 0.35f));
        return Finish(b, "Boat");
    }();
    return mesh;
}

const PropMesh& SignalPoleMesh() {
    static const PropMesh mesh = [] {
        CityMeshBuilder b(1);
        b.AddBox(0, {-0.08f, 0.0f, -0.08f}, {0.08f, 3.3f, 0.08f}, kMetal);
        b.AddBox(0, {-0.22f, 3.3f, -0.14f}, {0.22f, 4.5f, 0.14f}, Color(0.12f, 0.12f, 0.13f));
        b.AddBox(0, {-0.3f, 3.25f, -0.16f}, {0.3f, 4.55f, -0.12f}, Color(0.1f, 0.1f, 0.1f));
        return Finish(b, "SignalPole");
    }();
    return mesh;
}

// Where a prop stands out far away (trees) or not (lamp posts, benches, signal poles).
enum class Reach { Far, Street };

// `base` is relative to `parent`, while the collider's centre and size are in the prop's own space
// and so turn with the yaw.
GameObject* Place(const CityBuildContext& ctx, Transform* parent, const std::string& name, const PropMesh& prop,
                  Vector3 base, float yawDegrees, Vector3 colliderCenter, Vector3 colliderSize,
                  Reach reach = Reach::Far) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(kLayerProps);
    object->transform()->SetLocalPosition(base);
    object->transform()->SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(prop.mesh);
    const auto& body = reach == Reach::Street ? ctx.materials.streetProps : ctx.materials.props;
    // Materials are matched to sub-meshes by position: body first, then glass.
    if (prop.glows) {
        renderer->SetSharedMaterials({body, ctx.materials.lampGlow});
    } else {
        renderer->SetSharedMaterial(body);
    }
    auto* collider = object->AddComponent<BoxCollider>();
    collider->SetCenter(colliderCenter);
    collider->SetSize(colliderSize);
    return object;
}

}  // namespace

// The collider covers the post from the ground to 7 m but not the arm, which reaches out overhead.
GameObject* CityPropBuilder::LampPost(const CityBuildContext& ctx, Transform* parent, Vector3 base, float yawDegrees) {
    return Place(ctx, parent, "LampPost", LampMesh(), base, yawDegrees, {0.0f, 3.5f, 0.0f}, {0.4f, 7.0f, 0.4f},
                 Reach::Street);
}

GameObject* CityPropBuilder::Bench(const CityBuildContext& ctx, Transform* parent, Vector3 base, float yawDegrees) {
    return Place(ctx, parent, "Bench", BenchMesh(), base, yawDegrees, {0.0f, 0.46f, 0.0f}, {1.9f, 0.92f, 0.6f},
                 Reach::Street);
}

GameObject* CityPropBuilder::Tree(const CityBuildContext& ctx, Transform* parent, Vector3 base, int variant) {
    const float s = 1.0f + 0.25f * static_cast<float>(variant % kTreeVariants);
    // The yaw comes from the variant, so equal variants stand alike and neighbouring ones differ:
    // variant 4 is turned 188 degrees and has s = 1.25. The collider is the trunk alone, 4 m tall
    // in that case, so the crown does not block anything.
    return Place(ctx, parent, "Tree", TreeMesh(variant), base, static_cast<float>(variant * 47 % 360),
                 {0.0f, 1.6f * s, 0.0f}, {0.5f, 3.2f * s, 0.5f});
}

GameObject* CityPropBuilder::Palm(const CityBuildContext& ctx, Transform* parent, Vector3 base, float yawDegrees) {
    // One upright box from x 0 to 0.6 stands in for the curved trunk; it does not follow the lean.
    return Place(ctx, parent, "Palm", PalmMesh(), base, yawDegrees, {0.3f, 3.5f, 0.0f}, {0.6f, 7.0f, 0.6f});
}

GameObject* CityPropBuilder::Boat(const CityBuildContext& ctx, Transform* parent, Vector3 waterline, float yawDegrees) {
    // y = 0 is the waterline, with the hull reaching 0.6 below it. The collider spans y -0.7 to
    // 2.3, up to the cabin roof.
    return Place(ctx, parent, "Boat", BoatMesh(), waterline, yawDegrees, {0.0f, 0.8f, 0.0f}, {3.2f, 3.0f, 10.4f});
}

StreetSignal* CityPropBuilder::Signal(const CityBuildContext& ctx, Transform* parent, const std::string& name,
                                      Vector3 base, float yawDegrees, SignalAspect aspect) {
    GameObject* pole = Place(ctx, parent, name, SignalPoleMesh(), base, yawDegrees, {0.0f, 2.25f, 0.0f},
                             {0.45f, 4.5f, 0.3f}, Reach::Street);
    auto* signal = pole->AddComponent<StreetSignal>();
    const auto lamp = [&](const char* lampName, float y, const std::shared_ptr<Material>& material) {
        GameObject* light = GameObject::Create(lampName, pole->transform());
        light->SetLayer(kLayerProps);
        // The housing's front is at z 0.14 and a lamp spans 0.13 to 0.17, so it stands 3 cm proud.
        // The lamps get no collider, as the pole's box already covers their height.
        light->transform()->SetLocalPosition({0.0f, y, 0.15f});
        light->transform()->SetLocalScale({0.26f, 0.26f, 0.04f});
        auto* renderer = light->AddComponent<MeshRenderer>();
        renderer->SetMesh(Primitives::Shared(PrimitiveType::Box));
        renderer->SetSharedMaterial(material);
        renderer->SetCastShadows(false);
        return light;
    };
    signal->redLight = lamp("Red", 4.2f, ctx.materials.signalRed);
    signal->yellowLight = lamp("Yellow", 3.9f, ctx.materials.signalYellow);
    signal->greenLight = lamp("Green", 3.6f, ctx.materials.signalGreen);
    // Show comes last, once the three lamp pointers it has to work with are set.
    signal->Show(aspect);
    return signal;
}

}  // namespace qv
