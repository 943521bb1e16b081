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

/// What every story marker shares: it answers the hero only, and a marker shown again
/// while the hero stands in it (the container comes back after a reward) waits until
/// the hero has stepped out before it answers again.
class StoryMarker : public Component {
public:
    void OnEnable() override;
    void OnTriggerExit(Collider& other) override;

    /// True while the marker waits for the hero to leave it.
    bool waitingForExit() const { return m_waitForExit; }

protected:
    StoryMarker() = default;
    /// The common steps of an entry (landing a flying hero); false when the body is
    /// not the hero or the marker is waiting for the hero to leave.
    bool Arrive(Collider& other);

private:
    bool HeroInside() const;

    bool m_waitForExit = false;
};

/// Quota-mission marker: shows the demo at once and the briefing image 7 s later.
/// Each entry queues its own delayed call.
class QuotaMissionTrigger : public StoryMarker {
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

class Fight_Enemy_Trigger : public StoryMarker {
public:
    Ref<GameObject> Fight_Enemy_Image;
    static inline Ref<Fight_Enemy_Trigger> ins;

    void Start() override { ins = this; }
    void OnTriggerEnter(Collider& other) override;
    void Button_False();
};

class Kill_Civilians_Trigger : public StoryMarker {
public:
    Ref<GameObject> Kill_Civilians_Image;

    void OnTriggerEnter(Collider& other) override;
    void Button_False();
};

class CheckPoint_Trigger : public StoryMarker {
public:
    Ref<GameObject> Check_Point_Image;

    void OnTriggerEnter(Collider& other) override;
    void Button_False();
};

}  // namespace qv
