#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The markers that open the six story missions. Walking the hero into one brings a
/// flying hero down, hides the hero's action buttons and shows the mission's
/// briefing (at once for the timed missions, 7 s after the demo for the quota
/// missions). A marker stays live; entering it again repeats the steps. While a
/// mission runs the whole marker container is hidden.

/// Quota-mission marker: shows the demo at once and the briefing image 7 s later.
/// Each entry queues its own delayed call.
class QuotaMissionTrigger : public Component {
public:
    /// The mission's demo shown on entry.
    Ref<GameObject> Bomb_Blast_Demo;
    /// The briefing image with the start and skip buttons.
    Ref<GameObject> Bomb_Blast_Image;

    void OnTriggerEnter(Collider& other) override;
    /// Hides the hero's action buttons.
    void Button_False();
    void Bomb_Blast_Image_On();

protected:
    QuotaMissionTrigger() = default;
};

class Bank_Trigger : public QuotaMissionTrigger {
public:
    static inline Ref<Bank_Trigger> ins;
    void Start() override { ins = this; }
};

class Club_Trigger : public QuotaMissionTrigger {
public:
    static inline Ref<Club_Trigger> ins;
    void Start() override { ins = this; }
};

class Bomb_Blast_Trigger : public QuotaMissionTrigger {
public:
    static inline Ref<Bomb_Blast_Trigger> ins;
    void Start() override { ins = this; }
};

class Fight_Enemy_Trigger : public Component {
public:
    Ref<GameObject> Fight_Enemy_Image;
    static inline Ref<Fight_Enemy_Trigger> ins;

    void Start() override { ins = this; }
    void OnTriggerEnter(Collider& other) override;
    void Button_False();
};

class Kill_Civilians_Trigger : public Component {
public:
    Ref<GameObject> Kill_Civilians_Image;

    void OnTriggerEnter(Collider& other) override;
    void Button_False();
};

class CheckPoint_Trigger : public Component {
public:
    Ref<GameObject> Check_Point_Image;

    void OnTriggerEnter(Collider& other) override;
    void Button_False();
};

}  // namespace qv
