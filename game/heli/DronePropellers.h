#pragma once
#include <memory>

#include "game/assets/RotorSpin.h"
#include "game/heli/HeliPeers.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace qv {

/// Spins the main and tail rotors while enabled: they run up to speed over
/// `spinUpSeconds` and, once disabled, wind down over `spinDownSeconds` and stop.
/// The rotor sound (on `rotorSound`, when set) rises and falls with them.
class DronePropellers : public IDronePropellers {
public:
    Ref<RotorSpin> mainRotor;
    Ref<RotorSpin> tailRotor;
    Ref<AudioSource> rotorSound;
    /// degrees per second at full speed
    float mainRotorSpeed = 1100.0f;
    float tailRotorSpeed = 1900.0f;
    float spinUpSeconds = 2.5f;
    float spinDownSeconds = 3.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// 0 stopped .. 1 full speed.
    float spin() const { return m_spin; }

    /// A seamless loop of blade beats over the turbine's whine.
    static std::shared_ptr<AudioClip> RotorClip();

private:
    Routine WindDown();
    void HoldSoundWhilePaused();
    /// Sets the rotors and the sound for the current spin.
    void Apply();

    float m_spin = 0.0f;
    RoutineHandle m_windDown;
};

}  // namespace qv
