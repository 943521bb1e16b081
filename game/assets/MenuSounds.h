#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"

namespace qv {

/// Sounds of the menu screens, made in code on first use and shared afterwards.
class MenuSounds {
public:
    /// A menu button press: a soft tick over a short bright blip, rounder than the HUD's tick.
    static std::shared_ptr<AudioClip> ButtonClick();
};

}  // namespace qv
