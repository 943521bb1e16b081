/*
 * Switches the hero's on-screen button sets and carries out boarding and leaving the helicopter.
 * Button slots may be missing or empty, and such slots are passed over. Boarding and leaving both
 * work on the helicopter held by the Enter_Heli component on the same object. The walking stick is
 * shared with other controls, so the helicopter set remembers whether it was the one that hid it.
 */
#include "game/hero/weapons.h"

#include <string>

#include "game/core/PeerSeams.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/heli/HeliPeers.h"
#include "game/hero/Enter_Heli.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

namespace qv {
namespace {

// An empty reference is skipped, so a scene may leave buttons unassigned.
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void weapons::Awake() { ins = this; }

// Repeats the assignment from Awake, so that of several heroes the one enabled last becomes the
// shared instance again.
void weapons::OnEnable() { ins = this; }

void weapons::Start() {
    if (Text* t = Counter_Txt.Get()) t->SetText(std::to_string(counter));
    if (Text* t = Kick_Counter_Text.Get()) t->SetText(std::to_string(Kick_Counter));
    if (Text* t = Rock_Counter_Text.Get()) t->SetText(std::to_string(Rock_Counter));
}

// Gives null for a slot outside the list as well as for an empty one: with 10 buttons, slot 10 is
// null. Callers have to check the result.
GameObject* weapons::FireButton(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(firebuttons.size())) return nullptr;
    return firebuttons[static_cast<std::size_t>(slot)].Get();
}

// Covers the fire and fight lists only; the helicopter buttons have their own pair of methods.
void weapons::ShowAll(bool shown) {
    for (const Ref<GameObject>& button : firebuttons) Show(button, shown);
    for (const Ref<GameObject>& button : fightButtons) Show(button, shown);
}

void weapons::Buttons_On() {
    ShowAll(true);
    // Runs after everything has been shown, since ShowAll would bring the gun buttons back.
    for (int slot : kGunSlots) {
        if (GameObject* button = FireButton(slot)) button->SetActive(false);
    }
    Heli_Buttons_off();
}

void weapons::Buttons_off() { ShowAll(false); }

void weapons::Punch_Button_True() {
    ShowAll(false);
    for (int slot : {kPunchSlot, kComboSlot}) {
        if (GameObject* button = FireButton(slot)) button->SetActive(true);
    }
    // ShowAll(false) has just hidden these as well, so they are shown again here.
    for (const Ref<GameObject>& button : fightButtons) Show(button, true);
}

void weapons::Heli_Buttons_On() {
    for (const Ref<GameObject>& button : Heli_Buttons) Show(button, true);
    // The walking stick would sit over the helicopter's flight pad.
    if (!Heli_Buttons.empty() && TouchControls::IsJoystickVisible(kWalkStick)) {
        TouchControls::HideJoystick(kWalkStick);
        // Set only when this call really hid the stick. A second call finds it hidden already and
        // leaves the flag as it was, so the stick still comes back later.
        m_walkStickHiddenForHeli = true;
    }
}

void weapons::Heli_Buttons_off() {
    Show(Exit_heli_Button, false);
    for (const Ref<GameObject>& button : Heli_Buttons) Show(button, false);
    // A stick that was hidden for some other reason stays hidden.
    if (m_walkStickHiddenForHeli) {
        TouchControls::ShowJoystick(kWalkStick);
        m_walkStickHiddenForHeli = false;
    }
}

// Swaps the boarding button for the exit button, points the camera at the helicopter and starts
// its flight and rotors. Each helper is optional and skipped when absent.
void weapons::Enter_Heli_Function() {
    Show(Enter_Heli_Button, false);
    Show(Exit_heli_Button, true);
    Enter_Heli* zone = GetComponent<Enter_Heli>();
    GameObject* heli = zone ? zone->Heli.Get() : nullptr;
    if (heli) {
        if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) {
            if (GameObject* cam = game->Heli_Cam.Get()) {
                if (IDroneCamera* droneCam = Peers::InChildren<IDroneCamera>(this, cam, true)) droneCam->SetDrone(heli);
            }
        }
        if (IDroneFlight* flight = Peers::InChildren<IDroneFlight>(this, heli, true)) flight->SetEnabled(true);
        if (IDronePropellers* rotors = Peers::InChildren<IDronePropellers>(this, heli, true)) rotors->SetEnabled(true);
        // `zone` needs no check here, because `heli` can only be set when the zone exists.
        zone->Heli_Mass();
        if (IPilotSeat* seat = Peers::InChildren<IPilotSeat>(this, heli, true)) seat->PlayerPrefab();
    } else {
        Log::Warning("weapons '" + name() + "': boarding with no helicopter nearby; walk into a boarding zone first");
    }
    Buttons_off();
    Heli_Buttons_On();
}

// Stops flight and rotors, removes the pilot and puts the hero at the exit point. It leaves the
// buttons alone; Buttons_On or Heli_Buttons_off switches those back. Without a helicopter it
// changes nothing.
void weapons::Exit_Heli() {
    Enter_Heli* zone = GetComponent<Enter_Heli>();
    GameObject* heli = zone ? zone->Heli.Get() : nullptr;
    if (!heli) return;
    if (IDroneFlight* flight = Peers::InChildren<IDroneFlight>(this, heli, true)) flight->SetEnabled(false);
    zone->Heli_mass_increase();
    if (IDronePropellers* rotors = Peers::InChildren<IDronePropellers>(this, heli, true)) rotors->SetEnabled(false);
    if (IPilotSeat* seat = Peers::InChildren<IPilotSeat>(this, heli, true)) seat->DestroyPlayerPrefab();
    if (GameObject* exit = zone->Heli_Exit_Point.Get()) {
        transform()->SetPositionAndRotation(exit->transform()->position(), exit->transform()->rotation());
        // Keeps speed from before the move from carrying him away from the exit point. If there is
        // no exit point he stays where he is.
        if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetVelocity(Vector3::Zero());
    }
}

void weapons::SetJumpIcon(int sprite) {
    if (sprite < 0 || sprite >= static_cast<int>(jumper.size())) return;
    // Remembered even if the button has no picture to recolour. An index beyond the list is
    // refused above, so icon 2 needs at least three entries in `jumper`.
    m_jumpIcon = sprite;
    GameObject* jump = FireButton(kJumpSlot);
    // The picture is looked for on the button's first child, not on the button itself.
    GameObject* icon = jump && jump->childCount() > 0 ? jump->GetChild(0) : nullptr;
    if (Image* image = icon ? icon->GetComponent<Image>() : nullptr) {
        image->color = jumper[static_cast<std::size_t>(sprite)];
    }
}

}  // namespace qv
