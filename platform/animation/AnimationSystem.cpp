#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"

namespace qv {
namespace {

template <typename T>
void DropGone(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem system;
    static const bool registered = [] {
        Engine::Get().AddSystem(&system);
        return true;
    }();
    (void)registered;
    return system;
}

void AnimationSystem::Track(Animator* animator) { m_animators.emplace_back(animator); }

void AnimationSystem::Track(Animation* animation) { m_clipPlayers.emplace_back(animation); }

void AnimationSystem::OnReset() {
    m_animators.clear();
    m_clipPlayers.clear();
    m_scratch.clear();
}

void AnimationSystem::OnPhysicsStep(float dt) { RunAnimators(true, dt); }

void AnimationSystem::OnAnimation(float dt) {
    // Players created by a hook during the pass wait for the next one.
    const std::size_t players = m_clipPlayers.size();
    for (std::size_t i = 0; i < players; ++i) {
        Animation* a = m_clipPlayers[i].Get();
        if (a && a->isActiveAndEnabled()) a->Advance(dt);
    }
    DropGone(m_clipPlayers);
    RunAnimators(false, dt);
}

void AnimationSystem::RunAnimators(bool physicsStep, float dt) {
    const AnimatorUpdateMode mode = physicsStep ? AnimatorUpdateMode::AnimatePhysics : AnimatorUpdateMode::Normal;
    // The scratch list is reused by every animator; an animator created inside a
    // hook is appended to m_animators, so walk by index up to the starting count.
    std::vector<Ref<Component>> scratch;
    scratch.swap(m_scratch);
    const std::size_t count = m_animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = m_animators[i].Get();
        if (!a || !a->isActiveAndEnabled() || a->updateMode() != mode) continue;
        a->Animate(dt, scratch);
    }
    scratch.swap(m_scratch);
    DropGone(m_animators);
}

}  // namespace qv
