#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// A pop-up that, when shown, shows its content, mutes the title music and reveals its
/// close button 3 s later. The music comes back only through the close button (crossoff).
class popuppanel : public Component {
public:
    /// Seconds from showing the content to revealing the close button.
    static constexpr float kCrossDelay = 3.0f;

    /// The pop-up's content.
    Ref<GameObject> panel;
    /// The close button; its animation controller's "cross" state reveals it. Without an
    /// animation controller it is hidden while the pop-up waits and shown by crosson.
    Ref<GameObject> cross;
    /// Holds the audio source of the title music; may be empty.
    Ref<GameObject> titlesound;

    void OnEnable() override;

    /// Reveals the close button.
    void crosson();
    /// Bound to the close button: the title music plays again.
    void crossoff();

protected:
    /// Mutes the title music and hides a close button that has no animation to reveal it.
    void MuteAndHideCross();
};

}  // namespace qv
