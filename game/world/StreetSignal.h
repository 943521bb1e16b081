#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// What a traffic signal shows.
enum class SignalAspect { Off, Red, Yellow, Green };

/// A traffic-light pole at a junction corner, facing the cars that arrive from
/// one road. Its three lamps are child objects ("Red", "Yellow", "Green") that
/// traffic code shows and hides; Show does that for one aspect.
class StreetSignal : public Component {
public:
    Ref<GameObject> redLight;
    Ref<GameObject> yellowLight;
    Ref<GameObject> greenLight;
    /// the junction (CityLayout::junctions) and the road (CityLayout::roads) whose
    /// arriving cars this signal faces
    int junction = -1;
    int road = -1;

    /// Shows the one lamp of `aspect` and hides the others (all hidden for Off).
    void Show(SignalAspect aspect);
    /// The aspect now shown: the first lamp found active, or Off.
    SignalAspect aspect() const;
};

}  // namespace qv
