/*
 * Keeps four charge counters in step with their labels, video buttons and stored values. Start
 * loads the counters, the Counter methods spend a charge and the Add methods refill. The static
 * helpers take the counter by reference with its label and key, so one body serves several powers;
 * only the roll spends by its own rules. Awake publishes the component both as itself and as the
 * IAbilityCounters that other code calls.
 */
#include "game/powers/Abilities_on_Video.h"

#include <string>

#include "game/core/ProgressKeys.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

void ShowLabel(Text* label, int count) {
    if (label) label->SetText(std::to_string(count));
}

}  // namespace

void Abilities_on_Video::Awake() {
    _instance = this;
    IAbilityCounters::instance = this;
}

void Abilities_on_Video::Start() {
    Load(Laser_counter, Counter_Txt.Get(), ProgressKeys::kLaser);
    Load(Kick_Counter, Kick_Counter_Text.Get(), ProgressKeys::kSuperKick);
    Load(Rock_Counter, Rock_Counter_Text.Get(), ProgressKeys::kRocks);
    Load(Roll_Counter, Roll_Counter_Text.Get(), ProgressKeys::kRolls);
}

// A stored 1 stays 1, while 0 or a negative value becomes 2 and is written back at once, so the
// store and the label agree from the start.
void Abilities_on_Video::Load(int& counter, Text* label, std::string_view key) {
    const int stored = Prefs::GetInt(key);
    if (stored <= 0) {
        // Used up last level, never written, or damaged: the power starts afresh.
        counter = kRefill;
        Prefs::SetInt(key, kRefill);
    } else {
        counter = stored;
    }
    ShowLabel(label, counter);
}

// The count stops at 0. From 2, the first use leaves 1 with the video hidden, the second leaves 0
// and shows it, and a further call keeps 0 and shows it again.
void Abilities_on_Video::Spend(int& counter, GameObject* video, Text* label, std::string_view key) {
    if (counter > 0) --counter;
    if (video) video->SetActive(counter <= 0);
    ShowLabel(label, counter);
    Prefs::SetInt(key, counter);
}

// Sets the count instead of adding to it: a refill at 1 gives 2, not 3.
void Abilities_on_Video::Refill(int& counter, GameObject* video, Text* label, std::string_view key) {
    counter = kRefill;
    Prefs::SetInt(key, kRefill);
    if (video) video->SetActive(false);
    ShowLabel(label, counter);
}

// There is no lockout here, so each call costs a charge, unlike the kick and the rock smash.
void Abilities_on_Video::LaserCounter() {
    Spend(Laser_counter, VideoLaser.Get(), Counter_Txt.Get(), ProgressKeys::kLaser);
}

void Abilities_on_Video::KickCounter() {
    // Calls during the lockout return before anything is spent. With the button held from 2
    // charges, the first goes at once and the second about 2 s later.
    if (Kick) return;
    Spend(Kick_Counter, VideoKick.Get(), Kick_Counter_Text.Get(), ProgressKeys::kSuperKick);
    Kick = true;
    Invoke(&Abilities_on_Video::Kick_Off, kLockout);
}

void Abilities_on_Video::RockCounter() {
    if (Rock) return;
    Spend(Rock_Counter, VideoROck.Get(), Rock_Counter_Text.Get(), ProgressKeys::kRocks);
    Rock = true;
    Invoke(&Abilities_on_Video::Rock_Off, kLockout);
}

// Does not use Spend, because that would show the video at 0 even during the intro. Here a count
// of 0 in the intro leaves the video button as it was, while the label and the stored value still
// follow.
void Abilities_on_Video::RollCounter() {
    if (Roll_Counter > 0) {
        --Roll_Counter;
        if (Roll_Counter > 0) {
            if (GameObject* video = VideoRoll.Get()) video->SetActive(false);
        }
    }
    // During the wrestling intro no video is offered for the roll.
    if (Roll_Counter <= 0 && Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) != 0) {
        if (GameObject* video = VideoRoll.Get()) video->SetActive(true);
    }
    ShowLabel(Roll_Counter_Text.Get(), Roll_Counter);
    Prefs::SetInt(ProgressKeys::kRolls, Roll_Counter);
}

void Abilities_on_Video::AddLaser() {
    Refill(Laser_counter, VideoLaser.Get(), Counter_Txt.Get(), ProgressKeys::kLaser);
}

// Leaves the Kick flag alone, so a refill does not shorten a lockout that is still running.
void Abilities_on_Video::AddKick() {
    Refill(Kick_Counter, VideoKick.Get(), Kick_Counter_Text.Get(), ProgressKeys::kSuperKick);
}

void Abilities_on_Video::AddRock() {
    Refill(Rock_Counter, VideoROck.Get(), Rock_Counter_Text.Get(), ProgressKeys::kRocks);
}

void Abilities_on_Video::AddRoll() {
    Refill(Roll_Counter, VideoRoll.Get(), Roll_Counter_Text.Get(), ProgressKeys::kRolls);
}

void Abilities_on_Video::Kick_Off() { Kick = false; }

void Abilities_on_Video::Rock_Off() { Rock = false; }

}  // namespace qv
