/*
 * Checks the shape of a light beam's band as seen from different eye points, and which beams count
 * as drawn. MakeBeam puts each beam on its own object, so a test can switch off the component or
 * the whole object separately.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/LightBeam.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

class RenderLightBeam : public EngineTest {
protected:
    LightBeam* MakeBeam(const std::string& name, Vector3 position = {}) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        return object->AddComponent<LightBeam>();
    }
};

TEST_F(RenderLightBeam, BandStandsUprightAcrossTheLineOfSight) {
    LightBeam* beam = MakeBeam("Beam", {10.0f, 2.0f, 20.0f});
    beam->SetHeight(100.0f);
    beam->SetWidth(2.0f);
    beam->SetWidthPerMetre(0.01f);
    struct Case {
        Vector3 eye;
        float width;
    };
    // Widened by a hundredth of the flat distance to the axis; the eye's height does not count.
    const Case eyes[] = {{{10.0f, 2.0f, 0.0f}, 2.2f},
                         {{310.0f, 80.0f, 20.0f}, 5.0f},
                         {{-90.0f, 300.0f, 120.0f}, 2.0f + 0.01f * 141.4214f}};
    for (const Case& c : eyes) {
        // Points 0 and 2 are the two ends of the lower edge with 1 midway at the base; 3 is level
        // with the top above 2, and 4 above 1.
        const LightBeam::Band band = beam->BandFacing(c.eye);
        EXPECT_NEAR(Vector3::Distance(band[0], band[2]), c.width, 1e-3f) << c.eye.x;
        EXPECT_NEAR(Vector3::Distance(band[1], {10.0f, 2.0f, 20.0f}), 0.0f, 1e-4f);
        EXPECT_NEAR(band[4].y - band[1].y, 100.0f, 1e-3f);
        EXPECT_NEAR(band[3].y - band[2].y, 100.0f, 1e-3f);
        // The band lies across the flat line from the eye to the axis.
        const Vector3 across = band[2] - band[0];
        const Vector3 sight(beam->Base().x - c.eye.x, 0.0f, beam->Base().z - c.eye.z);
        EXPECT_NEAR(Vector3::Dot(across, sight), 0.0f, 1e-2f) << c.eye.x;
        EXPECT_NEAR(across.y, 0.0f, 1e-5f);
    }
    // Straight above the axis the band still has a width.
    const LightBeam::Band above = beam->BandFacing({10.0f, 500.0f, 20.0f});
    // The flat distance is zero here, so there is no sight line to lie across and no widening; the
    // plain width of 2 remains.
    EXPECT_NEAR(Vector3::Distance(above[0], above[2]), 2.0f, 1e-3f);
}

TEST_F(RenderLightBeam, OnlyEnabledVisibleBeamsOnActiveObjectsAreDrawn) {
    LightBeam* shown = MakeBeam("Shown");
    LightBeam* hidden = MakeBeam("Hidden");
    LightBeam* disabled = MakeBeam("Disabled");
    LightBeam* inactive = MakeBeam("Inactive");
    LightBeam* flat = MakeBeam("Flat");
    hidden->SetVisible(false);
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    // A negative height is clamped to zero, and a beam of no height is not drawn.
    flat->SetHeight(-3.0f);
    EXPECT_FLOAT_EQ(flat->height(), 0.0f);
    EXPECT_TRUE(shown->IsDrawn());
    for (const LightBeam* beam : {hidden, disabled, inactive, flat}) EXPECT_FALSE(beam->IsDrawn()) << beam->name();
    const auto& active = LightBeam::Active();
    EXPECT_EQ(std::count(active.begin(), active.end(), inactive), 0);
    EXPECT_EQ(std::count(active.begin(), active.end(), disabled), 0);
    inactive->gameObject()->SetActive(true);
    EXPECT_TRUE(inactive->IsDrawn());
    Engine::Get().DestroyImmediate(shown->gameObject());
    // The reference follows the live list, and the destroyed beam's pointer is only compared, not
    // followed.
    EXPECT_EQ(std::count(active.begin(), active.end(), shown), 0);
}

}  // namespace
}  // namespace qv::test
