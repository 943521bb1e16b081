#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qv {

class BasicBehaviour;

/// Base of the flying hero's movement behaviours (walking, flight). The manager on
/// the same object runs the physics-step and after-frame work of exactly one of
/// them, chosen by behaviour code. This is a mixin rather than a component base,
/// because a behaviour's component base may be an interface of its own (flight is
/// reached by the gameplay controller as an IFlightToggle); each behaviour derives
/// from its component base and from this, and calls WakeBehaviour() in its Awake.
class GenericBehaviour {
public:
    virtual ~GenericBehaviour() = default;
    GenericBehaviour(const GenericBehaviour&) = delete;
    GenericBehaviour& operator=(const GenericBehaviour&) = delete;

    /// Id of the animation parameter "Speed".
    int speedFloat = 0;
    /// The manager on the same object, taken when the behaviour wakes.
    Ref<BasicBehaviour> behaviourManager;
    /// Id of the behaviour's class, the same for every instance of it and above 0.
    int behaviourCode = 0;
    /// The behaviour lets the hero sprint.
    bool canSprint = true;

    /// Physics-step work while this behaviour moves the hero.
    virtual void LocalFixedUpdate() {}
    /// After-frame work while this behaviour moves the hero.
    virtual void LocalLateUpdate() {}
    /// Another behaviour has started to override this one.
    virtual void OnOverride() {}
    virtual int GetBehaviourCode() const { return behaviourCode; }
    virtual bool AllowSprint() const { return canSprint; }

    /// The component this behaviour is.
    Component& component() const { return *m_self; }
    /// The code of a behaviour class: a positive id of its name.
    static int CodeOf(std::string_view className);

protected:
    GenericBehaviour(Component& self, std::string_view className);
    /// Waking: the manager, the "Speed" id and the sprint permission.
    void WakeBehaviour();
    /// The manager, looked up now if the behaviour has not woken yet: the flight toggle
    /// reaches a hidden hero that may never have been shown.
    BasicBehaviour* Manager();

private:
    Component* m_self;
};

}  // namespace qv
