#pragma once

namespace qv::testing_runner {

/// Registers the small scenes the runner tests play scripts on:
///  - "RunnerFixture": Canvas/{Play (button at the screen centre, label "Plays: N"),
///    Pause (button 300 px above it: time scale 0), Locked (300 px below, not
///    interactable), Status (text written every frame by the
///    player's InputProbe), Item, Item, an unnamed child, Hidden (inactive, holds a
///    button)}, Player (tag Player, InputProbe), Spawn at (5, 0, -2), three Enemy
///    (tag Enemy, the third inactive) and Director (FixtureDirector, which throws in
///    Update while the int pref "Explode" is 1);
///  - "RunnerOther": one root, Marker;
///  - "RunnerBroken": its build throws;
///  - "RunnerSignal": raises SIGTERM in its 10th frame.
void RegisterRunnerFixtureScenes();

}  // namespace qv::testing_runner
