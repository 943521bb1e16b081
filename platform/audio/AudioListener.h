#pragma once
#include "platform/core/Component.h"

namespace qv {

/// The ears of the world, normally on the main camera: spatial sounds are heard
/// from its object's position and facing. With several enabled listeners the first
/// enabled one is used. Also holds the game-wide volume and pause.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    /// Master volume 0..1 for every sound.
    static float volume() { return s_volume; }
    /// Clamped to 0..1; not-a-number is refused (logged).
    static void SetVolume(float volume);
    /// While true, sources stop advancing (except those set to ignore it); they
    /// still count as playing and carry on from where they were when it is cleared.
    static bool pause() { return s_pause; }
    static void SetPause(bool paused) { s_pause = paused; }
    /// Back to full volume, unpaused (AudioSystem does this when the world is reset).
    static void ResetGlobals();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    static float s_volume;
    static bool s_pause;
    bool m_registered = false;
};

}  // namespace qv
