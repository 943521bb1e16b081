#include "game/traffic/CarComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr std::size_t kThrownOutSound = 1;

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
    if (const GameObject* door = handleTrigger.Get()) {
        man->transform()->SetPositionAndRotation(door->transform()->position(), door->transform()->rotation());
    }
    for (Rigidbody* body : man->GetComponentsInChildren<Rigidbody>(true)) body->SetIsKinematic(false);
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
