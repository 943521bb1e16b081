#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace qv {

class Animation;
class Animator;
class Component;

/// Drives every Animator and legacy Animation clip player. It joins the engine
/// the first time either is created. In the frame's animation pass it advances
/// the clip players, then the animators in Normal update mode; in each physics
/// step it advances the animators in AnimatePhysics mode. It orders itself before
/// the other systems so that, inside a physics step, root motion is taken before
/// the physics system moves the bodies.
class AnimationSystem final : public EngineSystem {
public:
    static AnimationSystem& Get();

    int Order() const override { return -100; }
    void OnPhysicsStep(float dt) override;
    void OnAnimation(float dt) override;
    void OnReset() override;

    /// Called by the constructors of Animator and Animation.
    void Track(Animator* animator);
    void Track(Animation* animation);

private:
    AnimationSystem() = default;

    void RunAnimators(bool physicsStep, float dt);

    std::vector<Ref<Animator>> m_animators;
    std::vector<Ref<Animation>> m_clipPlayers;
    std::vector<Ref<Component>> m_scratch;
};

}  // namespace qv
