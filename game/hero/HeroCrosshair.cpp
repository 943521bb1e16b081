#include "game/hero/HeroCrosshair.h"

#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/hero/HeroPeers.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

bool HasParameter(const Animator& animator, std::string_view name) {
    const auto& controller = animator.controller();
    return controller && controller->FindParameter(Animator::StringToHash(name)) >= 0;
}

}  // namespace

bool HeroCrosshair::Wanted() const {
    // The wrestling intro has no jumps and no powers to aim.
    if (Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) != 1) return false;
    const auto* character = GetComponent<ThirdPersonCharacter>();
    const Animator* animator = GetComponent<Animator>();
    bool airborne = character && !character->m_IsGrounded;
    // The same test as the airborne button set: the animation's ground flag.
    if (animator && HasParameter(*animator, "OnGround")) airborne = !animator->GetBool("OnGround");
    const IShootMode* shoot = Peers::Own<IShootMode>(this);
    // The laser's pose flag comes with the powers; a hero without them never aims it.
    const bool laser = animator && HasParameter(*animator, "laserchk") && animator->GetBool("laserchk");
    return airborne || laser || (shoot && shoot->shootmode);
}

void HeroCrosshair::LateUpdate() {
    GameObject* shown = crosshair.Get();
    if (!shown) return;
    const bool wanted = Wanted();
    if (shown->activeSelf() != wanted) shown->SetActive(wanted);
}

void HeroCrosshair::OnDisable() {
    if (GameObject* shown = crosshair.Get()) shown->SetActive(false);
}

}  // namespace qv
