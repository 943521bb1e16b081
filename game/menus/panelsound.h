#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// A panel with a sound of its own: when shown it silences the scene's game music
/// and switches on the audio source on its own object, if it has one.
class panelsound : public Component {
public:
    /// Holds the game music; may be empty.
    Ref<GameObject> gamesound;

    void OnEnable() override;
};

}  // namespace qv
