/*
 * Remembers the helicopter whose boarding zone the hero entered and toggles the board button. The
 * mass methods act on that remembered helicopter, even after the hero has left the zone, and do
 * nothing if it is gone or has no Rigidbody.
 */
#include "game/hero/Enter_Heli.h"

#include "game/core/ProgressKeys.h"
#include "game/hero/weapons.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

// Must match Helicopter::kExitPointChild and the order in which Helicopter::Build creates the
// children.
constexpr int kExitPointChild = 2;

bool IntroOver() { return Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) != 0; }

}  // namespace

void Enter_Heli::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Enter_Heli") || !IntroOver()) return;
    GameObject* root = other.transform()->root()->gameObject();
    Heli = root;
    // Too few children clears the exit point, so one from an earlier helicopter isn't kept.
    Heli_Exit_Point = root->childCount() > kExitPointChild ? root->GetChild(kExitPointChild) : nullptr;
    ShowBoardButton(true);
}

void Enter_Heli::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Enter_Heli") || !IntroOver()) return;
    ShowBoardButton(false);
}

void Enter_Heli::ShowBoardButton(bool shown) const {
    if (weapons* buttons = GetComponent<weapons>()) {
        if (GameObject* board = buttons->Enter_Heli_Button.Get()) board->SetActive(shown);
    }
}

void Enter_Heli::Heli_Mass() {
    if (GameObject* heli = Heli.Get()) {
        if (Rigidbody* body = heli->GetComponent<Rigidbody>()) body->SetMass(weapons::kFlyingMass);
    }
}

void Enter_Heli::Heli_mass_increase() {
    if (GameObject* heli = Heli.Get()) {
        if (Rigidbody* body = heli->GetComponent<Rigidbody>()) body->SetMass(weapons::kParkedMass);
    }
}

}  // namespace qv
