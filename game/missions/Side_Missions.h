#pragma once
#include "platform/core/Component.h"

namespace qv {

/// The gameplay scene's side-mission starter: when the scene starts on the city and a
/// side-mission flag reads 1 ("Robbery", "Gangster_Chase", "Police_Chase", as the
/// main menu's side-missions panel left it), it starts the bank, bomb blast or club
/// mission at once, in that order. It must start after the gameplay hub. While the
/// wrestling intro still has to be won the scene plays the intro and nothing starts;
/// the flag waits for the city, which the intro opens next.
class Side_Missions : public Component {
public:
    void Start() override;
};

}  // namespace qv
