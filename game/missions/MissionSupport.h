#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

/// Small steps every story mission takes through the gameplay hub: landing the
/// flying hero, the hero's action buttons, the mission-trigger container, the win
/// particles and the coin balance. Each is skipped while the hub or the object it
/// needs is absent.
namespace qv::MissionSupport {

/// Coins of a quota mission.
inline constexpr int kQuotaReward = 500;
/// Coins per death counted by a timed mission.
inline constexpr int kCoinsPerKill = 50;
/// Seconds the win particles stay up after a reward.
inline constexpr float kParticleSeconds = 2.0f;
/// Seconds from entering a quota mission's marker to its briefing image.
inline constexpr float kQuotaBriefingDelay = 7.0f;

/// When the flying hero is up: hides it and shows the ground hero; `throughController`
/// also lets the hub put the ground hero, its camera and controls at the flyer's pose.
/// True when the hero was flying.
bool LandFlyingHero(bool throughController);
/// Shows or hides the action buttons of the hub's ground hero.
void HeroButtons(bool on);
/// Shows or hides the whole mission-trigger container.
void ShowTriggers(bool show);
/// Shows or hides the hub's win particles.
void WinParticles(bool show);
/// Adds `coins` to the stored balance, which stops at the integer limits as every
/// other coin source does.
void PayCash(int coins);
/// Sets the object's active flag when the reference is set.
void SetActive(const Ref<GameObject>& object, bool active);

}  // namespace qv::MissionSupport
