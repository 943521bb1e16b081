/*
 * Checks how materials are shared, copied and read back. A renderer that is asked for its own
 * material swaps the shared one in its slot for a private copy, while other renderers go on using
 * the shared object. Later cases work on bare Material objects: accepted changes raise the
 * version, absent properties read as empty values, and the render queue follows the shader until
 * one is set by hand. The last case reads back what the two sky factories stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/services/Log.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

class RenderMaterial : public EngineTest {
protected:
    // SetSharedMaterial stores the pointer without copying, so two renderers built from one
    // material share it until one of them calls material().
    MeshRenderer* AddRenderer(const std::string& name, const std::shared_ptr<Material>& material) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->SetMesh(Primitives::Shared(PrimitiveType::Box));
        r->SetSharedMaterial(material);
        return r;
    }
};

TEST_F(RenderMaterial, OwnInstanceChangesOnlyThatRenderer) {
    auto shared = Material::Create(ShaderKind::Standard, "Body");
    auto texture = Texture::Solid(2, 2, Color::Red());
    // Set before the first material() call, so the checks below can tell a full copy from a fresh
    // material.
    shared->SetMainTexture(texture);
    shared->SetFloat("_Glossiness", 0.25f);
    shared->SetDrawDistance(300.0f);
    MeshRenderer* a = AddRenderer("A", shared);
    MeshRenderer* b = AddRenderer("B", shared);

    // The first call makes the copy and puts it in the slot. The rest of the test compares two
    // separate objects, hence the ASSERT on the next line.
    std::shared_ptr<Material> own = a->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own, a->material()) << "the instance is made once";
    EXPECT_TRUE(a->HasOwnMaterial());
    EXPECT_EQ(own->name(), "Body (Instance)");
    EXPECT_EQ(own->mainTexture(), texture) << "the copy starts with the shared properties";
    EXPECT_FLOAT_EQ(own->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(own->drawDistance(), 300.0f);

    own->SetColor(Color::Red().WithAlpha(0.5f));
    EXPECT_EQ(shared->color(), Color::White()) << "the shared asset is untouched";
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(b->sharedMaterial()->color(), Color::White());
    EXPECT_EQ(a->sharedMaterial(), own) << "the slot now holds the instance";

    // Written to the shared material after the copy was made: b still holds that object and sees
    // the vector, while a's instance has never had it set and reads zero.
    shared->SetVector("_PlayerPosition", {1, 2, 3, 0});
    EXPECT_EQ(b->sharedMaterial()->GetVector("_PlayerPosition"), Vector4(1, 2, 3, 0))
        << "renderers without an instance see shared changes";
    EXPECT_EQ(a->material()->GetVector("_PlayerPosition"), Vector4::Zero())
        << "the instance no longer follows the asset it was copied from";

    // Assigning a shared material puts it in the slot in place of the instance and ends ownership.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasOwnMaterial());
    EXPECT_EQ(a->sharedMaterial(), shared);
}

TEST_F(RenderMaterial, MaterialListsCopyEverySlotAndSetMaterialsUsesTheListAsGiven) {
    auto first = Material::Create(ShaderKind::Standard, "Paint");
    auto second = Material::Create(ShaderKind::Transparent, "Glass");
    auto* r = GameObject::Create("Car")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({first, second});

    // materials() does for the whole list what material() does for one slot: two slots give two
    // separate copies, each with its own shader.
    const auto own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], first);
    EXPECT_NE(own[1], second);
    EXPECT_EQ(own[1]->shader(), ShaderKind::Transparent);
    EXPECT_EQ(r->materials(), own) << "asking again returns the same copies";

    auto burnt = Material::Create(ShaderKind::Standard, "Burnt");
    // Unlike the call above, this copies nothing. The list replaces both old slots, may repeat one
    // material and may change the slot count, here from two to three, and slot 0 no longer counts
    // as owned.
    r->SetMaterials({burnt, burnt, burnt});
    EXPECT_EQ(r->sharedMaterials().size(), 3u);
    EXPECT_EQ(r->sharedMaterial(), burnt);
    EXPECT_FALSE(r->HasOwnMaterial(0));

    auto* bare = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    // This check has to come first: sharedMaterial() only reads the slot, while material() on the
    // next line makes a material when there is none.
    EXPECT_EQ(bare->sharedMaterial(), nullptr);
    ASSERT_NE(bare->material(), nullptr) << "asking a renderer with no material for its own gives a usable one";
    EXPECT_EQ(bare->material()->shader(), ShaderKind::Standard);
}

TEST_F(RenderMaterial, EveryChangeBumpsTheVersion) {
    Material m;
    auto tex = Texture::Solid(1, 1, Color::White());
    // The entries run in order on the same material, so what they set is still there after the
    // loop: the emission map, the offset (0.5, 0) and the glossiness of 0.5.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"colour", [&] { m.SetColor("_EmissionColor", Color::Yellow()); }},
        {"float", [&] { m.SetFloat("_Glossiness", 0.5f); }},
        {"vector",
         [&] {
             m.SetVector("_PlayerPosition", {1, 0, 0, 0});
         }},
        {"texture", [&] { m.SetTexture("_EmissionMap", tex); }},
        {"texture offset",
         [&] {
             m.SetTextureOffset("_MainTex", {0.5f, 0});
         }},
        {"texture scale",
         [&] {
             m.SetTextureScale("_MainTex", {2, 2});
         }},
        {"shader", [&] { m.SetShader(ShaderKind::Additive); }},
        {"queue", [&] { m.SetRenderQueue(3100); }},
        {"draw distance", [&] { m.SetDrawDistance(250.0f); }},
    };
    for (const auto& [what, change] : changes) {
        // Taken afresh for each entry, so a change that fails to raise the version is reported
        // under its own label. Only growth is required, not a step of exactly one.
        const auto before = m.version();
        change();
        EXPECT_GT(m.version(), before) << what;
    }
    EXPECT_EQ(m.GetTexture("_EmissionMap"), tex);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.5f, 0));

    const auto before = m.version();
    // The refused write leaves the 0.5 from the loop in place and logs a message that names the
    // property.
    m.SetFloat("_Glossiness", std::nanf(""));
    EXPECT_EQ(m.version(), before) << "a NaN is refused";
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.5f);
    EXPECT_TRUE(Log::Contains("_Glossiness"));
}

TEST_F(RenderMaterial, MissingPropertiesReadAsEmptyAndQueuesFollowTheShader) {
    Material m;
    EXPECT_EQ(m.color(), Color::White()) << "a new material is untinted";
    EXPECT_EQ(m.GetColor("_Nope"), Color::Clear());
    EXPECT_EQ(m.GetFloat("_Nope"), 0.0f);
    EXPECT_EQ(m.GetTexture("_Nope"), nullptr);
    // Asked after the three reads above, so it also shows that reading an absent property does not
    // create it.
    EXPECT_FALSE(m.HasProperty("_Nope"));
    EXPECT_TRUE(m.HasProperty("_Color"));

    // One material goes through all the kinds with no queue set by hand, so SetShader alone has to
    // move the queue.
    const std::vector<std::pair<ShaderKind, int>> queues = {
        {ShaderKind::Sky, Material::kQueueBackground},       {ShaderKind::Standard, Material::kQueueGeometry},
        {ShaderKind::Unlit, Material::kQueueGeometry},       {ShaderKind::Transparent, Material::kQueueTransparent},
        {ShaderKind::Additive, Material::kQueueTransparent}, {ShaderKind::Line, Material::kQueueTransparent},
    };
    for (const auto& [kind, queue] : queues) {
        m.SetShader(kind);
        EXPECT_EQ(m.renderQueue(), queue) << static_cast<int>(kind);
    }
    m.SetRenderQueue(2450);
    EXPECT_EQ(m.renderQueue(), 2450);
    // A negative queue drops the 2450 and goes back to the shader's default. The loop ended on
    // Line, so that is the transparent queue.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), Material::kQueueTransparent);

    // Drawn at any distance unless given a real one.
    EXPECT_EQ(m.drawDistance(), 0.0f);
    for (float bad : {-5.0f, 0.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        // A valid distance goes in first, so each bad value has to reset it. After 120 and then -5
        // the result is 0, not 120, unlike SetFloat, which keeps the old value when given a NaN.
        m.SetDrawDistance(120.0f);
        m.SetDrawDistance(bad);
        EXPECT_EQ(m.drawDistance(), 0.0f) << bad;
    }
}

TEST_F(RenderMaterial, SkyMaterialsCarryTheirGradientOrFaces) {
    // The arguments are top, horizon and bottom in that order; three different colours would
    // reveal a swap.
    auto gradient = Material::SkyGradient(Color::Blue(), Color::White(), Color::Gray());
    EXPECT_EQ(gradient->shader(), ShaderKind::Sky);
    EXPECT_EQ(gradient->GetColor("_SkyTopColor"), Color::Blue());
    EXPECT_EQ(gradient->GetColor("_SkyHorizonColor"), Color::White());
    EXPECT_EQ(gradient->GetColor("_SkyBottomColor"), Color::Gray());

    std::array<std::shared_ptr<Texture>, 6> faces;
    for (auto& f : faces) f = Texture::Solid(4, 4, Color::Cyan());
    auto cube = Material::SkyCubemap(faces);
    // Faces are compared by pointer and not by pixel, so giving all six the same colour does not
    // weaken the check of their order.
    for (std::size_t i = 0; i < faces.size(); ++i) EXPECT_EQ(cube->GetTexture(Material::kSkyFaces[i]), faces[i]);
}

}  // namespace
}  // namespace qv::test
