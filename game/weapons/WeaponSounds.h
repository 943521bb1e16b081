#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"

namespace qv {

/// The guns' sounds, made in code on first use and shared afterwards.
class WeaponSounds {
public:
    /// A short sharp crack with a little body.
    static std::shared_ptr<AudioClip> PistolShot();
    /// A harder, brighter crack for rapid fire.
    static std::shared_ptr<AudioClip> RifleShot();
    /// A rushing whoosh with a low thump as a rocket leaves the tube.
    static std::shared_ptr<AudioClip> RocketLaunch();
    /// The dull crack of a street gun.
    static std::shared_ptr<AudioClip> ShooterShot();
};

}  // namespace qv
