/*
 * Plays one keyframe clip at a time on transforms and float setters. Play picks the clip, rewinds
 * the clock and calls Bind, which resolves curve paths to objects once. AnimationSystem then calls
 * Advance in its animation pass while the component is enabled; Advance maps running time to clip
 * time and hands it to Sample. Sample runs the float setters first and writes transforms after
 * them.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/services/Log.h"

namespace qv {

// Tracking starts here and needs no counterpart on destruction: the system holds a Ref and drops
// it once the player is gone.
Animation::Animation() { AnimationSystem::Get().Track(this); }

void Animation::OnEnable() {
    // With playAutomatically set, enabling again rewinds to the default clip even if another one
    // was playing before.
    if (m_playAutomatically && defaultClip()) Play();
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) return;
    const auto same =
        std::find_if(m_clips.begin(), m_clips.end(), [&](const auto& c) { return c->name() == clip->name(); });
    // Swapping the list entry leaves m_playing alone. It shares ownership of the old clip, which
    // plays on until the next Play.
    if (same != m_clips.end()) {
        *same = std::move(clip);
    } else {
        m_clips.push_back(std::move(clip));
    }
    if (m_defaultClip.empty()) m_defaultClip = m_clips.front()->name();
}

const AnimationClip* Animation::GetClip(std::string_view clipName) const {
    const auto it = std::find_if(m_clips.begin(), m_clips.end(), [&](const auto& c) { return c->name() == clipName; });
    return it == m_clips.end() ? nullptr : it->get();
}

void Animation::SetDefaultClip(std::string_view clipName) {
    if (!GetClip(clipName)) {
        WarnOnce("default:" + std::string(clipName), "Animation on '" + name() + "': no clip '" +
                                                         std::string(clipName) + "' to make the default; add it first");
        return;
    }
    m_defaultClip = std::string(clipName);
}

const AnimationClip* Animation::defaultClip() const { return m_defaultClip.empty() ? nullptr : GetClip(m_defaultClip); }

bool Animation::Play() {
    if (m_defaultClip.empty()) {
        WarnOnce("default", "Animation on '" + name() + "': Play without a clip; add a clip first");
        return false;
    }
    return Play(m_defaultClip);
}

bool Animation::Play(std::string_view clipName) {
    const auto it = std::find_if(m_clips.begin(), m_clips.end(), [&](const auto& c) { return c->name() == clipName; });
    if (it == m_clips.end()) {
        WarnOnce("clip:" + std::string(clipName),
                 "Animation on '" + name() + "': no clip '" + std::string(clipName) + "'; Play ignored");
        return false;
    }
    // Bind reads m_playing, so the clip is set first. Nothing is sampled here; the values first
    // change in the next Advance.
    m_playing = *it;
    m_time = 0.0;
    m_isPlaying = true;
    Bind();
    return true;
}

// m_playing and m_time stay as they are, so time() still tells where the clip stopped.
void Animation::Stop() { m_isPlaying = false; }

bool Animation::IsPlaying(std::string_view clipName) const {
    return m_isPlaying && m_playing && m_playing->name() == clipName;
}

// The key decides what counts as the same warning. Prefixes such as "clip:" and "default:" keep
// one kind from silencing another about the same name.
void Animation::WarnOnce(const std::string& key, const std::string& message) {
    if (m_warned.contains(key)) return;
    m_warned.insert(key);
    Log::Warning(message);
}

// Sorts the playing clip's curves into float curves and per-object targets. Both hold indices into
// the clip's curve list, so a curve added to the clip during playback waits for the next Play.
void Animation::Bind() {
    ++m_binding;
    m_targets.clear();
    m_floatCurves.clear();
    const auto& curves = m_playing->curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const AnimationClipCurve& c = curves[i];
        if (c.property == AnimatedProperty::Float) {
            m_floatCurves.push_back(i);
            continue;
        }
        // Paths are looked up once per Play; a child created afterwards is not found until the
        // clip is started again.
        Transform* target = c.path.empty() ? transform() : transform()->Find(c.path);
        if (!target) {
            WarnOnce("path:" + m_playing->name() + ":" + c.path,
                     "Animation on '" + name() + "': clip '" + m_playing->name() + "' animates '" + c.path +
                         "', which is not below this object; that curve is skipped");
            continue;
        }
        GameObject* object = target->gameObject();
        // Grouping by object lets Sample read and write each transform once. Three position curves
        // on one arm make one target with three indices.
        auto same =
            std::find_if(m_targets.begin(), m_targets.end(), [&](const Target& t) { return t.object.Get() == object; });
        if (same == m_targets.end()) {
            m_targets.push_back({Ref<GameObject>(object), {}});
            same = m_targets.end() - 1;
        }
        same->curves.push_back(i);
    }
}

void Animation::Advance(float deltaTime) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!m_isPlaying || !m_playing || !(deltaTime > 0.0f)) return;
    m_time += deltaTime;
    const double length = m_playing->length();
    double clipTime = m_time;
    switch (m_playing->wrapMode()) {
        case WrapMode::Once:
            // The last frame is still sampled, at exactly the clip's length. The flag is cleared
            // before Sample runs, so a setter that calls Play during that frame is not undone.
            if (m_time >= length) {
                clipTime = length;
                m_isPlaying = false;
            }
            break;
        case WrapMode::ClampForever: clipTime = std::min(m_time, length); break;
        // Takes whole rounds off the time: with length 2 and m_time 5, floor(2.5) is 2 and
        // clipTime is 1. A zero length would divide by zero, so it reads 0.
        case WrapMode::Loop: clipTime = length > 0.0 ? m_time - std::floor(m_time / length) * length : 0.0; break;
        case WrapMode::PingPong:
            if (length > 0.0) {
                // t runs through one there-and-back round of twice the length. With length 2 and
                // m_time 7, t is 7 - 4 = 3 and clipTime is 2 - |3 - 2| = 1, on the way back.
                const double t = m_time - std::floor(m_time / (2.0 * length)) * 2.0 * length;
                clipTime = length - std::fabs(t - length);
            } else {
                clipTime = 0.0;
            }
            break;
    }
    Sample(static_cast<float>(clipTime));
}

void Animation::Sample(float clipTime) {
    // Held here: a setter may replace the clip (AddClip) or start another (Play),
    // which rebinds; the rest of this sample is then dropped.
    const std::shared_ptr<AnimationClip> clip = m_playing;
    const std::uint64_t binding = m_binding;
    const auto& curves = clip->curves();
    for (std::size_t k = 0; k < m_floatCurves.size() && binding == m_binding; ++k) {
        const std::size_t i = m_floatCurves[k];
        // A setter that throws loses its own curve for this sample; the remaining curves still
        // run.
        try {
            curves[i].setter(curves[i].curve.Evaluate(clipTime));
        } catch (const std::exception& ex) {
            Engine::Get().ReportError(this, "animation clip '" + clip->name() + "'", ex.what());
        } catch (...) {
            Engine::Get().ReportError(this, "animation clip '" + clip->name() + "'", "unknown exception");
        }
    }
    // After a rebind m_targets holds indices into the new clip while curves is still the old list,
    // so going on would mix the two.
    if (binding != m_binding) return;
    for (const Target& target : m_targets) {
        GameObject* object = target.object.Get();
        // The object was destroyed after Bind; its curves are passed over quietly.
        if (!object) continue;
        Transform* t = object->transform();
        // Starting from the current values lets channels without a curve keep theirs: a clip that
        // drives just LocalPositionY leaves x and z as they were.
        Vector3 position = t->localPosition();
        Vector3 euler = t->localEulerAngles();
        Vector3 scale = t->localScale();
        bool moved = false;
        bool turned = false;
        bool scaled = false;
        // Where two curves drive the same channel, the one added to the clip later wins.
        for (const std::size_t i : target.curves) {
            const float v = curves[i].curve.Evaluate(clipTime);
            switch (curves[i].property) {
                case AnimatedProperty::LocalPositionX:
                    position.x = v;
                    moved = true;
                    break;
                case AnimatedProperty::LocalPositionY:
                    position.y = v;
                    moved = true;
                    break;
                case AnimatedProperty::LocalPositionZ:
                    position.z = v;
                    moved = true;
                    break;
                case AnimatedProperty::LocalEulerAnglesX:
                    euler.x = v;
                    turned = true;
                    break;
                case AnimatedProperty::LocalEulerAnglesY:
                    euler.y = v;
                    turned = true;
                    break;
                case AnimatedProperty::LocalEulerAnglesZ:
                    euler.z = v;
                    turned = true;
                    break;
                case AnimatedProperty::LocalScaleX:
                    scale.x = v;
                    scaled = true;
                    break;
                case AnimatedProperty::LocalScaleY:
                    scale.y = v;
                    scaled = true;
                    break;
                case AnimatedProperty::LocalScaleZ:
                    scale.z = v;
                    scaled = true;
                    break;
                case AnimatedProperty::Float: break;
            }
        }
        if (moved) t->SetLocalPosition(position);
        // Written only when a curve touched it, so an unanimated rotation is not sent through
        // Euler angles and back.
        if (turned) t->SetLocalEulerAngles(euler);
        if (scaled) t->SetLocalScale(scale);
    }
}

}  // namespace qv
