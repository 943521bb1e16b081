/*
 * Checks that a burst moves the effect to the asked point, plays it and fades its material from
 * full alpha to zero over one particle lifetime. The fixture builds a single-burst effect with a
 * partly transparent shared material, and the cases read the fade through the script's own copy of
 * it. Alpha() dereferences that copy, so it may be called only once the script has made it.
 */
#include <gtest/gtest.h>

#include "game/combat/ParticleSystemScript.h"
#include "tests/game/combat/CombatFixture.h"

namespace qv::test {
namespace {

class ParticleEffect : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        GameObject* o = GameObject::Create("Sparks");
        effect = o->AddComponent<ParticleSystem>();
        effect->main().looping = false;
        effect->main().duration = 0.5f;
        effect->main().startLifetime = 2.0f;
        effect->main().playOnAwake = false;
        effect->emission().rateOverTime = 0.0f;
        effect->emission().bursts = {qv::ParticleBurst{0.0f, 20}};
        shared = Material::Create(ShaderKind::Transparent, "Sparks");
        shared->SetColor(Color(1.0f, 0.5f, 0.2f, 0.3f));
        effect->renderer()->SetSharedMaterial(shared);
        // Added last, when the renderer already holds the material that the script copies.
        script = o->AddComponent<ParticleSystemScript>();
    }
    float Alpha() const { return script->particleMaterial->color().a; }

    ParticleSystem* effect = nullptr;
    std::shared_ptr<Material> shared;
    ParticleSystemScript* script = nullptr;
};

TEST_F(ParticleEffect, PlaysAtThePointAndFadesOutOverOneLifetimeSlowlyFirst) {
    Frames(1);
    ASSERT_NE(script->particleMaterial, nullptr);
    EXPECT_NE(script->particleMaterial, shared) << "the fade works on the renderer's own copy";

    script->PlayParticleAtPosition({4.0f, 1.0f, -3.0f});
    EXPECT_EQ(script->transform()->position(), Vector3(4.0f, 1.0f, -3.0f));
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(shared->color().a, 0.3f);
    EXPECT_FLOAT_EQ(script->particleMaterial->color().r, 1.0f) << "only the alpha changes";

    // The fade lasts the 2 s lifetime: 1.0 s is its middle, 1.8 s is nine tenths of it, and 2.1 s
    // is past its end.
    Seconds(1.0);
    EXPECT_GT(Alpha(), 0.9f) << "an exponential ease-in barely moves at half time";
    Seconds(0.8);
    EXPECT_LT(Alpha(), 0.9f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(ParticleEffect, ANewBurstRestartsTheEffectAndItsFade) {
    script->PlayParticleAtPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    const int first = effect->particleCount();
    // At 1.9 s the first burst's particles are still alive and its fade has about 0.1 s left, so a
    // fade left running would soon pull the alpha down.
    Seconds(1.9);
    script->PlayParticleAtPosition({1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Frames(1);
    EXPECT_GT(effect->particleCount(), first) << "the second burst emits as well";
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        ASSERT_GT(Alpha(), 0.9f) << "frame " << frame << ": the first fade must not write over the second";
    }
}

TEST_F(ParticleEffect, ABurstAskedForBeforeStartStillPlays) {
    // No frame has run since the script was added, so the call itself has to see that the material
    // copy exists.
    script->PlayParticleAtPosition({2.0f, 0.0f, 0.0f});
    EXPECT_TRUE(effect->isPlaying());
    ASSERT_NE(script->particleMaterial, nullptr);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

}  // namespace
}  // namespace qv::test
