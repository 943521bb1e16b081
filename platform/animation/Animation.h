#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The simple clip player: named clips that move transforms below this object or
/// drive floats along keyframes. One clip plays at a time, in scaled game time,
/// while the component is enabled (a disabled player keeps its place and goes on
/// when enabled again). With playAutomatically, enabling starts the default clip
/// from the beginning.
///
/// Float setters are called during the animation pass; a setter that writes into
/// another component should hold it by Ref, since clips outlive components.
class Animation : public Component {
public:
    Animation();

    void OnEnable() override;

    /// Adds a clip, replacing one of the same name. The first clip added is the default.
    void AddClip(std::shared_ptr<AnimationClip> clip);
    const AnimationClip* GetClip(std::string_view clipName) const;
    int clipCount() const { return static_cast<int>(m_clips.size()); }
    /// The clip that Play() and playAutomatically start.
    void SetDefaultClip(std::string_view clipName);
    const AnimationClip* defaultClip() const;

    bool playAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(bool play) { m_playAutomatically = play; }

    /// Starts the default clip from its beginning; false when there is none.
    bool Play();
    /// Starts the named clip from its beginning, stopping any other; false (and a
    /// warning, once per name) when there is no such clip.
    bool Play(std::string_view clipName);
    /// Stops playback where it is; the animated values keep their last sample.
    void Stop();
    bool isPlaying() const { return m_isPlaying; }
    bool IsPlaying(std::string_view clipName) const;
    /// Seconds since the playing clip started.
    float time() const { return static_cast<float>(m_time); }

private:
    friend class AnimationSystem;

    struct Target {
        Ref<GameObject> object;
        std::vector<std::size_t> curves;
    };

    void Advance(float deltaTime);
    void Bind();
    void Sample(float clipTime);
    void WarnOnce(const std::string& key, const std::string& message);

    std::vector<std::shared_ptr<AnimationClip>> m_clips;
    std::string m_defaultClip;
    bool m_playAutomatically = true;
    std::shared_ptr<AnimationClip> m_playing;
    bool m_isPlaying = false;
    double m_time = 0.0;
    std::vector<Target> m_targets;
    std::vector<std::size_t> m_floatCurves;
    // Bumped by every Bind, so a sample can tell that a setter rebound under it.
    std::uint64_t m_binding = 0;
    std::set<std::string, std::less<>> m_warned;
};

}  // namespace qv
