/*
 * Runs a controller's states on a game object and passes the outcome to its components. Parameter
 * setters and getters go through Find, while Play and CrossFade act on m_layer, the one playback
 * layer. AnimationSystem calls Animate, which advances that layer with the parameter values,
 * stores the root motion in world space and fires the events reported. Components then get
 * OnAnimatorMove, built-in root motion follows if no handler replaces it, and OnAnimatorIK comes
 * last. Handlers may destroy or disable this animator, so the pass checks again before it goes on.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <exception>
#include <utility>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorHash.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

using Type = AnimatorControllerParameterType;

// Calls made by id carry no name, so messages show the number: id 42 reads "#42".
std::string Label(int id, std::string_view name) { return name.empty() ? "#" + std::to_string(id) : std::string(name); }

// NaN is tested apart because it fails ordinary comparisons and could slip through a clamp.
float ClampWeight(float weight) { return std::isnan(weight) ? 0.0f : Mathf::Clamp01(weight); }

}  // namespace

Animator::Animator() { AnimationSystem::Get().Track(this); }

// Clears the motion of the last pass, so that nobody reads a stale step while disabled. Parameters
// and playback are kept and go on from there when enabled again.
void Animator::OnDisable() {
    m_deltaPosition = Vector3::Zero();
    m_deltaRotation = Quaternion::Identity();
}

int Animator::StringToHash(std::string_view name) { return AnimatorHash(name); }

// Values and playback are indexed by the controller's own lists, so both are dropped with the old
// one. Null is accepted and leaves the animator idle.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
    m_values.clear();
    m_layer.Clear();
    m_deltaPosition = Vector3::Zero();
    m_deltaRotation = Quaternion::Identity();
    if (!m_controller) return;
    SyncParameters();
    m_layer.EnsureStarted(*m_controller);
}

// Keeps m_values parallel to the controller's parameter list, index for index. Just the missing
// tail is filled, so values already set survive: with 3 values and 5 parameters, entries 3 and 4
// are added.
void Animator::SyncParameters() {
    const auto& params = m_controller->parameters();
    // Parameters added to the controller after it was handed out start at their defaults.
    for (std::size_t i = m_values.size(); i < params.size(); ++i) {
        AnimatorParameterValue v;
        v.floatValue = params[i].defaultFloat;
        v.intValue = params[i].defaultInt;
        v.boolValue = params[i].defaultBool;
        m_values.push_back(v);
    }
}

// SetController does not clear the flag, so an animator that has warned once stays quiet if its
// controller is taken away later.
void Animator::WarnNoController(const char* call) const {
    if (m_warnedNoController) return;
    m_warnedNoController = true;
    Log::Warning("Animator on '" + (gameObject() ? name() : std::string("?")) + "': " + call +
                 " called without a controller; set one with SetController first");
}

// The gate for parameter access: it checks controller, id and type in turn. A failed check is
// reported and gives null, on which setters do nothing and getters return a default.
const AnimatorParameterValue* Animator::Find(int id, std::string_view paramName, Type type, const char* call) const {
    if (!m_controller) {
        WarnNoController(call);
        return nullptr;
    }
    const int index = m_controller->FindParameter(id);
    // A parameter added since the last sync has an index but no value yet. Const getters cannot
    // sync, so it counts as missing until a setter or Animate does.
    if (index < 0 || static_cast<std::size_t>(index) >= m_values.size()) {
        const std::string label = Label(id, paramName);
        m_controller->WarnOnce("parameter:" + label, "Animator on '" + name() + "': controller '" +
                                                         m_controller->name() + "' has no parameter '" + label + "'; " +
                                                         call + " ignored");
        return nullptr;
    }
    const AnimatorControllerParameter& p = m_controller->parameters()[static_cast<std::size_t>(index)];
    if (p.type != type) {
        m_controller->WarnOnce("type:" + std::string(call) + ":" + p.name,
                               "Animator on '" + name() + "': parameter '" + p.name + "' of controller '" +
                                   m_controller->name() + "' is a " + ParameterTypeName(p.type) + ", not a " +
                                   ParameterTypeName(type) + "; " + call + " ignored");
        return nullptr;
    }
    return &m_values[static_cast<std::size_t>(index)];
}

// Syncs, then reuses the const lookup. Casting const away is allowed because the value belongs to
// this object, which is not const here. The pointer is good until m_values grows or is cleared, so
// use it at once and do not store it.
AnimatorParameterValue* Animator::Find(int id, std::string_view paramName, Type type, const char* call) {
    if (m_controller) SyncParameters();
    return const_cast<AnimatorParameterValue*>(std::as_const(*this).Find(id, paramName, type, call));
}

void Animator::SetFloatValue(int id, std::string_view paramName, float value) {
    if (AnimatorParameterValue* v = Find(id, paramName, Type::Float, "SetFloat")) {
        v->floatValue = value;
        // Without this a later damped call would start with the speed left from an earlier one.
        v->dampVelocity = 0.0f;
    }
}

void Animator::DampFloatValue(int id, std::string_view paramName, float value, float dampTime, float deltaTime) {
    AnimatorParameterValue* v = Find(id, paramName, Type::Float, "SetFloat");
    if (!v) return;
    // A zero, negative or NaN damp time means jumping to the value at once.
    if (!(dampTime > 0.0f)) {
        v->floatValue = value;
        v->dampVelocity = 0.0f;
        return;
    }
    // Each call covers part of the way and leaves its velocity in the parameter, so callers repeat
    // it every frame with that frame's time step until the value arrives.
    v->floatValue = Mathf::SmoothDamp(v->floatValue, value, v->dampVelocity, dampTime, Mathf::kInfinity, deltaTime);
}

// Name and id overloads meet in one helper. The hash does the lookup; the name goes along for the
// messages.
void Animator::SetFloat(std::string_view paramName, float value) {
    SetFloatValue(AnimatorHash(paramName), paramName, value);
}
void Animator::SetFloat(int id, float value) { SetFloatValue(id, {}, value); }
void Animator::SetFloat(std::string_view paramName, float value, float dampTime, float deltaTime) {
    DampFloatValue(AnimatorHash(paramName), paramName, value, dampTime, deltaTime);
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    DampFloatValue(id, {}, value, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view paramName) const {
    const AnimatorParameterValue* v = Find(AnimatorHash(paramName), paramName, Type::Float, "GetFloat");
    // A failed lookup reads as 0, which a caller cannot tell from a stored 0.
    return v ? v->floatValue : 0.0f;
}
float Animator::GetFloat(int id) const {
    const AnimatorParameterValue* v = Find(id, {}, Type::Float, "GetFloat");
    return v ? v->floatValue : 0.0f;
}

void Animator::SetBool(std::string_view paramName, bool value) {
    if (AnimatorParameterValue* v = Find(AnimatorHash(paramName), paramName, Type::Bool, "SetBool")) {
        v->boolValue = value;
    }
}
void Animator::SetBool(int id, bool value) {
    if (AnimatorParameterValue* v = Find(id, {}, Type::Bool, "SetBool")) v->boolValue = value;
}
bool Animator::GetBool(std::string_view paramName) const {
    const AnimatorParameterValue* v = Find(AnimatorHash(paramName), paramName, Type::Bool, "GetBool");
    return v && v->boolValue;
}
bool Animator::GetBool(int id) const {
    const AnimatorParameterValue* v = Find(id, {}, Type::Bool, "GetBool");
    return v && v->boolValue;
}

void Animator::SetInteger(std::string_view paramName, int value) {
    if (AnimatorParameterValue* v = Find(AnimatorHash(paramName), paramName, Type::Int, "SetInteger")) {
        v->intValue = value;
    }
}
void Animator::SetInteger(int id, int value) {
    if (AnimatorParameterValue* v = Find(id, {}, Type::Int, "SetInteger")) v->intValue = value;
}
int Animator::GetInteger(std::string_view paramName) const {
    const AnimatorParameterValue* v = Find(AnimatorHash(paramName), paramName, Type::Int, "GetInteger");
    return v ? v->intValue : 0;
}
int Animator::GetInteger(int id) const {
    const AnimatorParameterValue* v = Find(id, {}, Type::Int, "GetInteger");
    return v ? v->intValue : 0;
}

// Triggers are stored in boolValue like bools, but the type check keeps them apart: SetBool on a
// trigger is refused with a warning.
void Animator::SetTriggerValue(int id, std::string_view paramName, bool value, const char* call) {
    if (AnimatorParameterValue* v = Find(id, paramName, Type::Trigger, call)) v->boolValue = value;
}
void Animator::SetTrigger(std::string_view paramName) {
    SetTriggerValue(AnimatorHash(paramName), paramName, true, "SetTrigger");
}
void Animator::SetTrigger(int id) { SetTriggerValue(id, {}, true, "SetTrigger"); }
void Animator::ResetTrigger(std::string_view paramName) {
    SetTriggerValue(AnimatorHash(paramName), paramName, false, "ResetTrigger");
}
void Animator::ResetTrigger(int id) { SetTriggerValue(id, {}, false, "ResetTrigger"); }

// Layer 0 is the one layer there is. A true result also means m_controller is set, which the
// callers rely on when they dereference it.
bool Animator::CheckLayer(int layer, const char* call) const {
    if (!m_controller) {
        WarnNoController(call);
        return false;
    }
    if (layer == 0) return true;
    m_controller->WarnOnce("layer:" + std::to_string(layer),
                           "Animator on '" + name() + "': controller '" + m_controller->name() + "' has no layer " +
                               std::to_string(layer) + " (only layer 0); " + call + " ignored");
    return false;
}

// Call after CheckLayer, since m_controller is used here without a test. A negative result has
// already been reported, so callers simply return.
int Animator::FindStateFor(int id, std::string_view stateName, const char* call) const {
    const int index = m_controller->FindState(id);
    if (index < 0) {
        const std::string label = Label(id, stateName);
        m_controller->WarnOnce("state:" + label, "Animator on '" + name() + "': controller '" + m_controller->name() +
                                                     "' has no state '" + label + "'; " + call + " ignored");
    }
    return index;
}

void Animator::PlayState(int id, std::string_view stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer, "Play")) return;
    const int index = FindStateFor(id, stateName, "Play");
    if (index < 0) return;
    // A NaN or infinite start time is replaced by 0 before it can reach playback.
    m_layer.Play(index, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

void Animator::CrossFadeState(int id, std::string_view stateName, float duration, int layer, float offset) {
    if (!CheckLayer(layer, "CrossFade")) return;
    const int index = FindStateFor(id, stateName, "CrossFade");
    if (index < 0) return;
    // A fade needs a state to leave, so the layer is started first; PlayState goes straight to its
    // target and skips this.
    m_layer.EnsureStarted(*m_controller);
    m_layer.CrossFade(index, std::isfinite(duration) ? duration : 0.0f, std::isfinite(offset) ? offset : 0.0f);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(AnimatorHash(stateName), stateName, layer, normalizedTime);
}
void Animator::Play(int stateId, int layer, float normalizedTime) { PlayState(stateId, {}, layer, normalizedTime); }
void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedTimeOffset) {
    CrossFadeState(AnimatorHash(stateName), stateName, duration, layer, normalizedTimeOffset);
}
void Animator::CrossFade(int stateId, float duration, int layer, float normalizedTimeOffset) {
    CrossFadeState(stateId, {}, duration, layer, normalizedTimeOffset);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // A wrong layer or a missing controller yields a default-built info, not the data of layer 0.
    if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
    return m_layer.CurrentInfo(*m_controller);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetNextAnimatorStateInfo")) return {};
    return m_layer.NextInfo(*m_controller);
}

bool Animator::IsInTransition(int layer) const { return CheckLayer(layer, "IsInTransition") && m_layer.inTransition(); }

float Animator::GetNextStateWeight(int layer) const {
    return CheckLayer(layer, "GetNextStateWeight") ? m_layer.nextWeight() : 0.0f;
}

// The negated comparison catches NaN along with negative speeds; infinity needs its own test.
// Animate multiplies its time step by the result, so 0 holds the animation still while component
// callbacks keep running.
void Animator::SetSpeed(float speed) {
    if (!(speed >= 0.0f) || !std::isfinite(speed)) {
        Log::Warning("Animator on '" + name() + "': speed " + std::to_string(speed) +
                     " cannot play (animations run forwards only); using 0");
        speed = 0.0f;
    }
    m_speed = speed;
}

// The deltas are in world space, so the position is added as it is and the rotation is multiplied
// from the left. Normalising keeps rounding errors from building up over many passes.
void Animator::ApplyBuiltinRootMotion() {
    Transform* t = transform();
    if (!t) return;
    t->SetPositionAndRotation(t->position() + m_deltaPosition, (m_deltaRotation * t->rotation()).Normalized());
}

// A handler counts while it is active and enabled; disabling it hands root motion back to the
// built-in path.
bool Animator::hasRootMotionHandler() const {
    const Component* handler = m_rootMotionHandler.Get();
    return handler && handler->isActiveAndEnabled();
}

// Goals and weights stay as set from pass to pass, since Animate does not reset them. A handler
// that has finished with a goal should set its weights back to 0. The goal serves directly as the
// array index.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    m_ik[static_cast<std::size_t>(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    m_ik[static_cast<std::size_t>(goal)].rotation = rotation.Normalized();
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    m_ik[static_cast<std::size_t>(goal)].positionWeight = ClampWeight(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    m_ik[static_cast<std::size_t>(goal)].rotationWeight = ClampWeight(weight);
}

// Binding a name again replaces its function. An empty function acts like no binding, because
// FireEvents then falls back to SendMessage.
void Animator::BindEvent(std::string_view eventName, std::function<void()> function) {
    auto it = m_boundEvents.find(eventName);
    if (it == m_boundEvents.end()) {
        m_boundEvents.emplace(std::string(eventName), std::move(function));
    } else {
        it->second = std::move(function);
    }
}

void Animator::UnbindEvent(std::string_view eventName) {
    if (auto it = m_boundEvents.find(eventName); it != m_boundEvents.end()) m_boundEvents.erase(it);
}

void Animator::EvaluatePose(Pose& out, int layer) const {
    // Cleared before the checks, so a pose from an earlier call does not survive when there is
    // nothing to evaluate.
    out.Clear();
    if (!m_controller || layer != 0) return;
    m_layer.EvaluatePose(*m_controller, out);
}

// One pass, in a fixed order: advance, events, move callbacks, root motion, IK callbacks. The
// caller lends components as a reusable list; what it holds on entry does not matter.
void Animator::Animate(float deltaTime, std::vector<Ref<Component>>& components) {
    if (!m_controller) return;
    // Held for the whole pass: an event handler may swap the controller.
    const std::shared_ptr<AnimatorController> controller = m_controller;
    // A local, so it can still be tested after a handler has destroyed this object.
    const Ref<Animator> self(this);
    SyncParameters();

    m_firedEvents.clear();
    const RootMotionDelta motion = m_layer.Advance(*controller, deltaTime * m_speed, m_values, name(), m_firedEvents);
    const Quaternion rotation = transform()->rotation();
    // The layer reports motion relative to the object's facing. Turned by +90 degrees about up, a
    // forward step of (0, 0, 1) becomes (1, 0, 0) in the world.
    m_deltaPosition = rotation * motion.position;
    // Turns a yaw about the object's own up axis into the same turn expressed in world space.
    // Multiplying it from the left onto the rotation then equals applying the yaw locally; for an
    // upright object it is the plain yaw.
    m_deltaRotation = (rotation * Quaternion::AngleAxis(motion.yaw, Vector3::Up()) * rotation.Inverse()).Normalized();

    FireEvents(*controller);
    // An event may have disabled or destroyed us (a death event); the pass ends there.
    if (!self || !isActiveAndEnabled()) return;

    Engine& engine = Engine::Get();
    components.clear();
    // Copied to Refs because a handler may add or remove components, which would disturb a walk
    // over the object's own list.
    for (const auto& c : gameObject()->components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        // Tested right before the call, as an earlier handler may have destroyed or disabled this
        // component.
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            c->OnAnimatorMove();
        } catch (const std::exception& ex) {
            engine.ReportError(c, "OnAnimatorMove", ex.what());
        } catch (...) {
            engine.ReportError(c, "OnAnimatorMove", "unknown exception");
        }
    }
    // Members are read next, so a destroyed animator has to stop here.
    if (!self) return;
    // Placed after the move callbacks, so they see the transform as it was before the built-in
    // step. An active handler replaces that step; the two do not add up.
    if (m_applyRootMotion && !hasRootMotionHandler()) ApplyBuiltinRootMotion();
    // A second walk, so IK callbacks start once every move callback and the root motion are done.
    // It reuses the same list: components added meanwhile wait for the next pass.
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            c->OnAnimatorIK(0);
        } catch (const std::exception& ex) {
            engine.ReportError(c, "OnAnimatorIK", ex.what());
        } catch (...) {
            engine.ReportError(c, "OnAnimatorIK", "unknown exception");
        }
    }
}

// Calls the handlers for the events of this pass, in the order playback reported them. It takes
// the controller from Animate, not m_controller, because a handler may swap that one while
// recorded indices still refer to the old.
void Animator::FireEvents(const AnimatorController& controller) {
    const Ref<Animator> self(this);
    // Index loop over a copy: a handler may Play or CrossFade, which must not
    // disturb the events still due from this pass.
    const std::vector<AnimatorLayerPlayback::FiredEvent> due = m_firedEvents;
    for (const auto& fired : due) {
        // Tested before each event: a handler that disables or destroys the animator cancels the
        // events still due.
        if (!self || !isActiveAndEnabled()) return;
        if (fired.state < 0 || fired.state >= controller.stateCount()) continue;
        const auto& events = controller.state(fired.state).events();
        if (fired.eventIndex < 0 || static_cast<std::size_t>(fired.eventIndex) >= events.size()) continue;
        const std::string& eventName = events[static_cast<std::size_t>(fired.eventIndex)].name;
        try {
            // A bound function takes the place of SendMessage for its event; one firing does not
            // do both.
            if (const auto it = m_boundEvents.find(eventName); it != m_boundEvents.end() && it->second) {
                const std::function<void()> call = it->second;  // the handler may rebind itself
                call();
            } else {
                gameObject()->SendMessage(eventName);
            }
        } catch (const std::exception& ex) {
            Engine::Get().ReportError(this, "animation event '" + eventName + "'", ex.what());
        } catch (...) {
            Engine::Get().ReportError(this, "animation event '" + eventName + "'", "unknown exception");
        }
    }
}

}  // namespace qv
