#pragma once

namespace qv {

/// Tells every component that the game went to the background (true) or came back
/// (false), as a phone does: the window losing and regaining focus, or a script's
/// `app pause` / `app resume`. What a hook throws is reported as the game's error.
struct ApplicationPause {
    static void Notify(bool paused);
};

}  // namespace qv
