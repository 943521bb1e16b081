/*
 * Switches a signal's lamp objects on and off and reads the aspect back from them, so no separate
 * state is stored that could disagree.
 */
#include "game/world/StreetSignal.h"

namespace qv {

void StreetSignal::Show(SignalAspect aspect) {
    if (redLight) redLight->SetActive(aspect == SignalAspect::Red);
    if (yellowLight) yellowLight->SetActive(aspect == SignalAspect::Yellow);
    if (greenLight) greenLight->SetActive(aspect == SignalAspect::Green);
}

SignalAspect StreetSignal::aspect() const {
    // Red and green lit together read as Red.
    if (redLight && redLight->activeSelf()) return SignalAspect::Red;
    if (yellowLight && yellowLight->activeSelf()) return SignalAspect::Yellow;
    if (greenLight && greenLight->activeSelf()) return SignalAspect::Green;
    return SignalAspect::Off;
}

}  // namespace qv
