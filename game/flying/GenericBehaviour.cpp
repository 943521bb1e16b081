/*
 * Supplies what the movement behaviours share: a stable positive code made from the class name,
 * and access to the manager, which is looked up on waking or at first use.
 */
#include "game/flying/GenericBehaviour.h"

#include "game/flying/BasicBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorHash.h"

namespace qv {

GenericBehaviour::GenericBehaviour(Component& self, std::string_view className)
    : behaviourCode(CodeOf(className)), m_self(&self) {}

int GenericBehaviour::CodeOf(std::string_view className) {
    // 0 means "no behaviour" in the manager's lock, so codes stay positive.
    const int code = AnimatorHash(className) & 0x7fffffff;
    // A hash of 0x80000000 masks to 0 and so becomes 1.
    return code == 0 ? 1 : code;
}

void GenericBehaviour::WakeBehaviour() {
    behaviourManager = m_self->GetComponent<BasicBehaviour>();
    speedFloat = Animator::StringToHash("Speed");
    canSprint = true;
}

BasicBehaviour* GenericBehaviour::Manager() {
    if (!behaviourManager) behaviourManager = m_self->GetComponent<BasicBehaviour>();
    return behaviourManager.Get();
}

}  // namespace qv
