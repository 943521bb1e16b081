#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qv {

class Animator;
class Rigidbody;

/// Relays two scene calls to its object's animator: `go` fires the trigger "go",
/// `back` fires "back" (doors, barriers and the like that open and close).
class AnimationController : public Component {
public:
    Ref<Animator> animator;
    Ref<Rigidbody> character;

    void Start() override;

    void go();
    void back();
};

}  // namespace qv
