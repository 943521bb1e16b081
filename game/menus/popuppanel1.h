#pragma once
#include "game/menus/popuppanel.h"

namespace qv {

/// The pop-up of popuppanel preceded by a 5 s loading panel: when shown it shows
/// `loading`, hides `mainpanel` and mutes the title music; 5 s later (laodwaiting) the
/// loading goes, the main panel and the content show, and the close button follows 3 s
/// after that. Hiding the pop-up hides its main panel.
class popuppanel1 : public popuppanel {
public:
    /// Seconds of loading before the pop-up's panel shows.
    static constexpr float kLoadingDelay = 5.0f;

    Ref<GameObject> loading;
    Ref<GameObject> mainpanel;

    void OnEnable() override;
    void OnDisable() override;

    /// Ends the loading phase.
    void laodwaiting();
};

}  // namespace qv
