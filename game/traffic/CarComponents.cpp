#include "game/traffic/CarComponents.h"

#include "game/assets/HumanoidPoser.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr std::size_t kThrownOutSound = 1;
/// metres above his feet from which a thrown-out driver's limbs are pushed, and how fast
constexpr float kToppleHeight = 0.9f;
constexpr float kThrowSpeed = 2.5f;

}  // namespace

void CarComponents::FixedUpdate() {
    GameObject* man = driver.Get();
    if (!man) return;
    if (interval > 1 && Time::frameCount() % static_cast<std::uint64_t>(interval) != 0) return;
    if (driving) {
        // A driver seated under the seat rides along with it; one elsewhere is put back.
        const GameObject* seat = sitPoint.Get();
        if (seat && man->parent() != seat) {
            man->transform()->SetPositionAndRotation(seat->transform()->position(), seat->transform()->rotation());
        }
        return;
    }
    man->transform()->SetParent(nullptr);
    // Nothing poses him any more: the bodies take the limbs.
    for (HumanoidPoser* poser : man->GetComponentsInChildren<HumanoidPoser>(true)) poser->SetEnabled(false);
    for (Animator* animator : man->GetComponentsInChildren<Animator>(true)) animator->SetEnabled(false);
    if (const GameObject* door = handleTrigger.Get()) {
        man->transform()->SetPositionAndRotation(door->transform()->position(), door->transform()->rotation());
    }
    // Out through the door: the upper body is pushed away from the car so that he topples
    // over instead of standing on his own stacked limbs.
    Vector3 out = man->transform()->position() - transform()->position();
    out.y = 0.0f;
    out = out.SqrMagnitude() > 1e-6f ? out.Normalized() : -transform()->right();
    const float feet = man->transform()->position().y;
    for (Rigidbody* body : man->GetComponentsInChildren<Rigidbody>(true)) {
        body->SetIsKinematic(false);
        if (body->transform()->position().y - feet > kToppleHeight) body->SetVelocity(out * kThrowSpeed);
    }
    for (Collider* collider : man->GetComponentsInChildren<Collider>(true)) collider->SetEnabled(true);
    if (deathSoundClips.size() > kThrownOutSound && deathSoundClips[kThrownOutSound]) {
        auto* voice = man->GetComponent<AudioSource>();
        if (!voice) voice = man->AddComponent<AudioSource>();
        voice->SetClip(deathSoundClips[kThrownOutSound]);
        voice->Play();
    }
    Destroy(man, kDriverLingers);
    driver = nullptr;
}

}  // namespace qv
