/*
 * Checks what RenderWorld offers for drawing and how that follows the scene. Renderers and lights
 * join or leave its lists as they are enabled, hidden or destroyed, and a layer mask narrows each
 * walk. ForEachBatch groups renderers by material and mesh in a fixed order and has to reflect
 * changes made between calls. The last cases cover line renderers and RenderSettings, whose static
 * state lasts until the engine is reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/services/Log.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

class RenderWorldTest : public EngineTest {
protected:
    // The mesh may be null, which one test uses to make a renderer with nothing to draw.
    MeshRenderer* AddBox(const std::string& name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m,
                         Vector3 position = {}) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(std::move(mesh));
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    // Bit n of the mask stands for layer n; the default has all bits set and lets every layer
    // through.
    static int CountRenderers(std::uint32_t mask = 0xFFFFFFFFu) {
        int n = 0;
        RenderWorld::Get().ForEachRenderer([&](const RenderWorld::RenderItem&) { ++n; }, mask);
        return n;
    }
};

TEST_F(RenderWorldTest, ListsFollowEnableDeactivateAndDestroy) {
    auto mat = Material::Create();
    auto* parent = GameObject::Create("Block");
    MeshRenderer* a = AddBox("A", Primitives::Shared(PrimitiveType::Box), mat);
    // Only A sits under the parent, so switching the parent off must hide A and leave B.
    a->transform()->SetParent(parent->transform());
    MeshRenderer* b = AddBox("B", Primitives::Shared(PrimitiveType::Box), mat);
    auto* light = GameObject::Create("Lamp")->AddComponent<Light>();
    auto* line = GameObject::Create("Rope")->AddComponent<LineRenderer>();
    EXPECT_EQ(CountRenderers(), 2);
    EXPECT_EQ(RenderWorld::Get().LightCount(), 1u);
    EXPECT_EQ(RenderWorld::Get().RendererCount(RendererKind::Line), 1u);

    parent->SetActive(false);
    EXPECT_EQ(CountRenderers(), 1) << "a renderer under a switched-off parent is not drawn";
    // B goes by its component flag and A by its parent's active state, so both ways of leaving the
    // list are covered, and both are undone below.
    b->SetEnabled(false);
    EXPECT_EQ(CountRenderers(), 0);
    parent->SetActive(true);
    b->SetEnabled(true);
    EXPECT_EQ(CountRenderers(), 2);

    // Takes effect at once, without waiting for a frame; a must not be used after this line.
    Engine::Get().DestroyImmediate(a->gameObject());
    light->SetEnabled(false);
    line->gameObject()->SetActive(false);
    EXPECT_EQ(CountRenderers(), 1);
    EXPECT_EQ(RenderWorld::Get().LightCount(), 0u);
    EXPECT_EQ(RenderWorld::Get().RendererCount(RendererKind::Line), 0u);

    AddBox("NoMesh", nullptr, mat);
    EXPECT_EQ(CountRenderers(), 1) << "a renderer without a mesh has nothing to draw";

    // Destroys the objects of this world, so the pointers held above are dead and only the counts
    // may be asked.
    Engine::Reset();
    EXPECT_EQ(RenderWorld::Get().RendererCount(RendererKind::Mesh), 0u);
}

TEST_F(RenderWorldTest, ItemsCarryTheWorldMatrixAndLayersFilterThem) {
    auto mat = Material::Create();
    MeshRenderer* box = AddBox("Box", Primitives::Shared(PrimitiveType::Box), mat, {5, 0, 0});
    MeshRenderer* icon = AddBox("Icon", Primitives::Shared(PrimitiveType::Quad), mat);
    icon->gameObject()->SetLayer(9);
    RenderWorld::Get().ForEachRenderer([&](const RenderWorld::RenderItem& item) {
        // The walk also visits the icon, whose mesh and position differ.
        if (item.renderer != box) return;
        EXPECT_EQ(item.localToWorld->GetPosition(), Vector3(5, 0, 0));
        EXPECT_EQ(item.mesh, Primitives::Shared(PrimitiveType::Box).get());
        EXPECT_EQ((*item.materials)[0], mat);
    });
    // The two masks are complements, so each of the two objects is seen by exactly one of them.
    EXPECT_EQ(CountRenderers(1u << 9), 1) << "the map camera sees only the icon layer";
    EXPECT_EQ(CountRenderers(~(1u << 9)), 1);
}

TEST_F(RenderWorldTest, BatchesGroupByMaterialAndMeshInQueueOrder) {
    auto concrete = Material::Create(ShaderKind::Standard, "Concrete");
    auto glass = Material::Create(ShaderKind::Transparent, "Glass");
    const auto box = Primitives::Shared(PrimitiveType::Box);
    const auto quad = Primitives::Shared(PrimitiveType::Quad);
    // 40 towers, 30 windows, 20 signs and one painted box make 91 renderers but only four pairs of
    // material and mesh, hence four batches.
    for (int i = 0; i < 40; ++i) AddBox("Tower", box, concrete, {static_cast<float>(i), 0, 0});
    for (int i = 0; i < 30; ++i) AddBox("Window", quad, glass);
    for (int i = 0; i < 20; ++i) AddBox("Sign", quad, concrete);
    MeshRenderer* painted = AddBox("Painted", box, concrete);
    // material() gives this renderer its own copy, so it leaves the concrete batch although mesh
    // and shader are the same. The copy's name ends in (Instance), which tells the two batches
    // apart below.
    painted->material()->SetColor(Color::Red());

    std::vector<std::tuple<std::string, const Mesh*, std::size_t, int>> batches;
    RenderWorld::Get().ForEachBatch(0xFFFFFFFFu, [&](const RenderWorld::Batch& b) {
        batches.emplace_back(b.material->name(), b.mesh, b.matrices->size(), b.material->renderQueue());
    });
    ASSERT_EQ(batches.size(), 4u);
    std::map<std::pair<std::string, const Mesh*>, std::size_t> sizes;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        // Keyed by material name and mesh, because this test fixes only the order between queues,
        // not the order within one.
        sizes[{std::get<0>(batches[i]), std::get<1>(batches[i])}] = std::get<2>(batches[i]);
        if (i > 0) {
            EXPECT_LE(std::get<3>(batches[i - 1]), std::get<3>(batches[i])) << "queue order";
        }
    }
    EXPECT_EQ((sizes[{"Concrete", box.get()}]), 40u);
    EXPECT_EQ((sizes[{"Concrete", quad.get()}]), 20u);
    EXPECT_EQ((sizes[{"Glass", quad.get()}]), 30u);
    EXPECT_EQ((sizes[{"Concrete (Instance)", box.get()}]), 1u) << "an own material draws on its own";
    EXPECT_EQ(std::get<0>(batches.back()), "Glass") << "blended after opaque";
}

// The batches of one queue come in the order their materials, then their meshes, were
// made, not in the order of their addresses: the draws, and the pixels where two surfaces
// meet at the same depth, are then the same on every run. The fixture makes each later
// material and mesh reuse a freed block that lies lower in memory than the one before.
TEST_F(RenderWorldTest, BatchesComeInTheOrderTheirMaterialsAndMeshesWereMade) {
    constexpr int kCount = 8;
    std::vector<std::shared_ptr<Material>> spareMaterials, materials;
    std::vector<std::shared_ptr<Mesh>> spareMeshes, meshes;
    // All spares exist before any is released, so there is a row of blocks to reuse from the back.
    for (int i = 0; i < kCount; ++i) {
        spareMaterials.push_back(Material::Create());
        spareMeshes.push_back(std::make_shared<Mesh>());
    }
    for (int i = 0; i < kCount; ++i) {
        // One spare is released right before its replacement is made. Where the allocator hands
        // back the block freed last, M0 takes the place of the last spare, M1 the one before it,
        // and so on downwards.
        spareMaterials.pop_back();
        materials.push_back(Material::Create(ShaderKind::Standard, "M" + std::to_string(i)));
        spareMeshes.pop_back();
        // A copy must count as a newly made mesh. If it kept the place of the shared box it was
        // copied from, the eight copies would have no order among themselves.
        meshes.push_back(std::make_shared<Mesh>(*Primitives::Shared(PrimitiveType::Box)));
        meshes.back()->SetName("Mesh" + std::to_string(i));
    }
    // Added in a scrambled order, so the order of the renderers does not give it away.
    for (int i : {5, 2, 7, 0, 3, 6, 1, 4}) {
        // Each step adds one renderer that varies only the material and one that varies only the
        // mesh. M0 thus draws the shared box and all eight copies, while M1 to M7 draw the box
        // alone.
        AddBox("ByMaterial", Primitives::Shared(PrimitiveType::Box), materials[static_cast<std::size_t>(i)]);
        AddBox("ByMesh", meshes[static_cast<std::size_t>(i)], materials[0]);
    }
    std::vector<std::string> order;
    RenderWorld::Get().ForEachBatch(
        0xFFFFFFFFu, [&](const RenderWorld::Batch& b) { order.push_back(b.material->name() + "/" + b.mesh->name()); });
    // The shared box was made before every mesh of the test, so it leads among M0's batches.
    const std::string box = Primitives::Shared(PrimitiveType::Box)->name();
    // Material first, then mesh: M0 with the box, M0 with Mesh0 to Mesh7, then M1 to M7 with the
    // box, 1 + 8 + 7 = 16 batches.
    std::vector<std::string> expected{"M0/" + box};
    for (int i = 0; i < kCount; ++i) expected.push_back("M0/Mesh" + std::to_string(i));
    for (int i = 1; i < kCount; ++i) expected.push_back("M" + std::to_string(i) + "/" + box);
    EXPECT_EQ(order, expected);
}

// Frame after frame the batches follow what changed since the last one, for each of two
// cameras' layer masks asked in turn: a material swapped, a renderer hidden, one added,
// a layer moved, a mesh swapped.
TEST_F(RenderWorldTest, BatchesFollowChangesBetweenFramesForEachMask) {
    auto concrete = Material::Create(ShaderKind::Standard, "Concrete");
    auto brick = Material::Create(ShaderKind::Standard, "Brick");
    const auto box = Primitives::Shared(PrimitiveType::Box);
    const auto quad = Primitives::Shared(PrimitiveType::Quad);
    std::vector<MeshRenderer*> towers;
    for (int i = 0; i < 6; ++i) towers.push_back(AddBox("Tower", box, concrete, {static_cast<float>(i), 0, 0}));
    // Turns one walk into a map from material name and mesh to the x positions drawn. Tower i
    // stands at x = i, so the numbers say which towers are in a batch; sorting them makes the
    // order of the matrices irrelevant.
    const auto batches = [](std::uint32_t mask) {
        std::map<std::pair<std::string, const Mesh*>, std::vector<float>> out;
        RenderWorld::Get().ForEachBatch(mask, [&](const RenderWorld::Batch& b) {
            auto& xs = out[{b.material->name(), b.mesh}];
            for (const Matrix4x4& m : *b.matrices) xs.push_back(m.GetPosition().x);
        });
        for (auto& [key, xs] : out) std::sort(xs.begin(), xs.end());
        return out;
    };
    using Batches = std::map<std::pair<std::string, const Mesh*>, std::vector<float>>;
    const std::uint32_t screen = ~(1u << 9), map = 1u << 9;
    // Nothing changes between the two rounds, so the second must repeat the first for both masks.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(batches(screen), (Batches{{{"Concrete", box.get()}, {0, 1, 2, 3, 4, 5}}}));
        EXPECT_TRUE(batches(map).empty());
    }
    // Tower 2 leaves the concrete batch and forms one of its own, although its mesh is the same.
    towers[2]->SetSharedMaterial(brick);
    EXPECT_EQ(batches(screen), (Batches{{{"Concrete", box.get()}, {0, 1, 3, 4, 5}}, {{"Brick", box.get()}, {2}}}));
    // Two changes before either mask is asked again. The map is asked first and the screen must
    // still notice both: tower 4 is gone everywhere and tower 0 has moved to the map, which leaves
    // 1, 3 and 5.
    towers[4]->gameObject()->SetActive(false);
    towers[0]->gameObject()->SetLayer(9);
    EXPECT_EQ(batches(map), (Batches{{{"Concrete", box.get()}, {0}}}));
    EXPECT_EQ(batches(screen), (Batches{{{"Concrete", box.get()}, {1, 3, 5}}, {{"Brick", box.get()}, {2}}}));
    // The sign shares brick with tower 2 but not its mesh, and tower 5 keeps concrete but changes
    // mesh, so each opens a new batch and the total is four.
    AddBox("Sign", quad, brick, {7, 0, 0});
    towers[5]->SetMesh(quad);
    EXPECT_EQ(batches(screen), (Batches{{{"Concrete", box.get()}, {1, 3}},
                                        {{"Brick", box.get()}, {2}},
                                        {{"Brick", quad.get()}, {7}},
                                        {{"Concrete", quad.get()}, {5}}}));
    // Only a transform changes here. The grouping stays as it was, but the matrices must be fresh,
    // so 3 becomes 30.
    towers[3]->transform()->SetPosition({30, 0, 0});
    EXPECT_EQ(batches(screen), (Batches{{{"Concrete", box.get()}, {1, 30}},
                                        {{"Brick", box.get()}, {2}},
                                        {{"Brick", quad.get()}, {7}},
                                        {{"Concrete", quad.get()}, {5}}}));
}

TEST_F(RenderWorldTest, LinesKeepTheirPointsAndRefuseBadIndices) {
    auto* beam = GameObject::Create("Beam")->AddComponent<LineRenderer>();
    // Valid indices are now 0 to 2. Writing point 3 is logged and does not lengthen the line, and
    // reading point -1 gives zero.
    beam->SetPositionCount(3);
    beam->SetPosition(2, {0, 0, 10});
    beam->SetPosition(3, {1, 1, 1});
    EXPECT_TRUE(Log::Contains("point 3"));
    EXPECT_EQ(beam->positionCount(), 3);
    EXPECT_EQ(beam->GetPosition(2), Vector3(0, 0, 10));
    EXPECT_EQ(beam->GetPosition(-1), Vector3::Zero());

    // The stored points now count from the object, so (0, 0, 10) with the object at (0, 5, 0)
    // comes out at (0, 5, 10).
    beam->SetUseWorldSpace(false);
    beam->transform()->SetPosition({0, 5, 0});
    EXPECT_EQ(beam->WorldPositions()[2], Vector3(0, 5, 10));
    // Start and end width, blended evenly along the line: halfway between 0.2 and 0 is 0.1.
    beam->SetWidth(0.2f, 0.0f);
    EXPECT_FLOAT_EQ(beam->WidthAt(0.5f), 0.1f);
    EXPECT_TRUE(beam->isVisible());
    beam->SetPositionCount(1);
    EXPECT_FALSE(beam->isVisible()) << "one point draws nothing";
}

TEST_F(RenderWorldTest, RenderSettingsHoldSkyAndFogUntilTheWorldIsReset) {
    auto sky = Material::SkyGradient(Color::Blue(), Color::White(), Color::Gray());
    RenderSettings::SetSkybox(sky);
    // Refused because its shader is not Sky: the earlier sky stays and the log names the material.
    RenderSettings::SetSkybox(Material::Create(ShaderKind::Standard, "Brick"));
    EXPECT_EQ(RenderSettings::skybox(), sky) << "a non-sky material is refused";
    EXPECT_TRUE(Log::Contains("Brick"));

    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(100.0f);
    RenderSettings::SetFogEndDistance(300.0f);
    // Linear fog is (distance - 100) / (300 - 100), held between 0 and 1: 50 would give -0.25 and
    // becomes 0, 200 gives 0.5, and 400 would give 1.5 and becomes 1.
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(50.0f), 0.0f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(200.0f), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(400.0f), 1.0f);
    RenderSettings::SetFogMode(FogMode::Exponential);
    RenderSettings::SetFogDensity(0.01f);
    // Exponential fog is 1 - exp(-density * distance). Here 0.01 * 100 = 1, so the amount is about
    // 0.632; the start and end distances play no part.
    EXPECT_NEAR(RenderSettings::FogAmount(100.0f), 1.0f - std::exp(-1.0f), 1e-6f);

    // The settings are static and would otherwise carry over into the next test. With fog off the
    // amount is 0 even at 1000, where the exponential fog set above would be almost full.
    Engine::Reset();
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(1000.0f), 0.0f);
}

}  // namespace
}  // namespace qv::test
