#pragma once

namespace qv {

class Canvas;
class GameObject;
class levelmanager;

/// The level's typed briefing in the city: puts the `missions` component on the
/// gameplay hub (beside level set-up, whose `delaystartup` starts it), with every
/// level's briefing and voice, and its box at the bottom of the start-up overlay.
class MissionBriefingBuilder {
public:
    /// Seconds from the city coming up to the briefing.
    static constexpr float kStartupDelay = 1.5f;

    /// `overlay` is level set-up's `othercanvas`; the coin targets are level set-up's.
    /// On the city path (`cityPath`) the start-up, and with it the briefing, is
    /// scheduled here; the intro has none.
    static void Build(GameObject* hub, levelmanager* level, Canvas* overlay, bool cityPath);
};

}  // namespace qv
