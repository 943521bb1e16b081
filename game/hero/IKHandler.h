#pragma once
#include "game/hero/HeroPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class Animator;

/// Puts the hero's hands on the grips of the gun in hand. Each IK pass, while
/// ikActive is set both hands are pulled onto rightHand and leftHand with `weight`;
/// otherwise every hand weight is 0 and the hands follow the animation alone.
class IKHandler : public IHandIk {
public:
    /// The hero's animator that runs the IK pass; taken from the hero when empty.
    Ref<Animator> animator;
    /// Grip points of the gun in hand.
    Ref<GameObject> rightHand;
    Ref<GameObject> leftHand;
    /// 0..1: how far the hands are pulled onto the grips (position and rotation)
    float weight = 1.0f;

    void Awake() override;
    void OnAnimatorIK(int layer) override;
};

}  // namespace qv
