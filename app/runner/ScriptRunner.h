#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "app/runner/FrameDriver.h"
#include "app/runner/GameErrors.h"
#include "app/runner/RunOutcome.h"
#include "app/runner/Script.h"
#include "platform/input/BoundInput.h"

namespace qv {

class ManualClock;

/// Plays an automation script (`.qvs`) against the running game.
///
/// The language. One command a line; blank lines and lines whose first non-blank
/// character is '#' are skipped (comments take a whole line). Words are separated by
/// blanks; any word may be double-quoted to hold blanks, with the escapes \" \\ and \n.
/// The last argument of `expect text`, `expect log`, `set pref string` and
/// `expect pref string` is the rest of the line (blanks at both ends dropped) unless
/// it is one quoted word. Numbers are strict ("1", "-0.5", "2e-3"; no "1s", no "+1").
/// PATH is an object path (see ObjectPath: `A/B[1]/[0]`, `tag:T`, `find:N`, `type:C`).
///
///   wait SECONDS                  run frames for SECONDS of real time (rounded up to
///                                 whole frames), whatever the time scale
///   frames N                      run N frames
///   click PATH                    click the UI button at PATH
///   tap NAME                      press touch button NAME, run one frame, release it
///                                 (the release shows in the next frame)
///   hold NAME / release NAME      press / release touch button NAME
///   press CONTROL                 press the named control (Jump, Crouch, Walk, ...) as a
///                                 key bound to it would: only while its on-screen
///                                 button is offered; `release CONTROL` lets go
///   axis NAME VALUE               set touch axis NAME (clamped to -1..1)
///   look DX DY                    turns the view as a mouse moved DX, DY pixels would (y up)
///   key NAME down|up              press / release key NAME ("space", "left shift"), through
///                                 the bindings as the keyboard does (space jumps)
///   pointer X Y down|up           move the pointer to X Y (pixels from the bottom-left)
///                                 and press / release its left button, through the UI too
///   set pref int KEY VALUE        store a progress value
///   set pref string KEY VALUE
///   set online true|false         network reachable or not
///   advance-clock SECONDS         move the wall clock (negative goes back); without
///                                 --clock the first one fixes the clock at the time it runs
///   load SCENE                    open SCENE now, in place of the open scenes
///   expect scene NAME             the active scene is NAME
///   expect pref int KEY VALUE     an int VALUE is stored under KEY
///   expect pref string KEY VALUE  a string VALUE is stored under KEY
///   expect active PATH            the object is active in the hierarchy
///   expect inactive PATH          the object exists and is inactive; for tag:, find:
///                                 and type: (which only see active objects): none matches
///   expect text PATH TEXT         the object's Text (or the first Text below it) reads TEXT
///                                 as the player sees it (rich-text tags left out)
///   expect timescale VALUE        the time scale is VALUE (within 0.0001)
///   expect log TEXT               a kept log line (the last 4096) contains TEXT
///   expect notice TEXT            a notice shown to the player in this run contains TEXT
///   expect count tag:NAME N       N active objects carry tag NAME
///   expect near PATH PATH2 METRES the two objects are at most METRES apart
///   expect far PATH PATH2 METRES  the two objects are more than METRES apart
///   expect height PATH MIN MAX    the object's world y is within MIN..MAX
///   pos PATH                      prints `pos PATH x y z` (world position)
///   count tag:NAME                prints `count tag:NAME N`
///   teleport PATH X Y Z           moves the object (and its body) to a world position
///   teleport PATH to PATH2        moves it to PATH2's position
///   print PATH                    prints one line of the object's state
///   list buttons                  prints `button PATH` for each clickable UI button, then
///                                 `touch NAME` for each touch-control button
///   screenshot FILE               saves the frame as a PNG to FILE, under the data
///                                 directory's screenshots folder unless FILE is an
///                                 absolute path (see ScreenshotFiles); windowed only
///   advert fill|fail [FORMAT]     loads started from now on fill or fail (FORMAT: banner,
///                                 mrec, inter, rewarded, appopen; none: all); a script run
///                                 starts with every load failing
///   advert latency SECONDS        how long loads take from now on (real seconds)
///   advert revenue VALUE          what each impression pays from now on (US dollars)
///   advert init never             the advert service's initialisation never reports back
///   advert close                  closes the full-screen advert now, early or not
///   advert wait                   runs the full-screen advert's countdown out (a rewarded
///                                 video earns its reward); the advert stays until closed
///   advert show FORMAT            asks the advert manager to show one (a rewarded video's
///                                 reward logs "script: the rewarded video paid its reward")
///   advert hide banner|mrec       asks the advert manager to hide the view
///   expect advert showing FORMAT  the full-screen advert on screen (inter, rewarded,
///                                 appopen, or none)
///   expect advert journal TEXT    a call or event of the advert service contains TEXT
///   app pause|resume              the game goes to the background / comes back (its pause
///                                 hooks run; coming back can show an app-open advert)
///   repeat N                      runs the lines up to the matching `end` N times (0 to
///   ...                           1000000; blocks nest); a failure inside names the
///   end                           round: `line N (round 3 of 10): ...`
///
/// Only `wait`, `frames` and `tap` run frames; every other command acts between two
/// frames, and what it changes is seen by the next frame. Printed numbers have three
/// decimals. The whole script is parsed and checked (scene names, screenshots without
/// a window) before anything plays.
///
/// Outcome (see ExitCode): Success at the end of the script; ExpectFailed at the first
/// expect that does not hold (`line N: expected ..., got ...`), and likewise when a
/// click, pos, print or teleport finds no fitting object; BadInput for a malformed
/// line or a check that fails before playing (`line N: ...`: also a screenshot FILE
/// that climbs out of its folder); ExpectFailed, too, for a screenshot that can't be
/// written; GameError as soon as the game raised an error (a hook, scene build
/// or frame threw: `line N: the game raised an error: ...`); Stopped when the driver
/// has to stop (signal, window closed) before the last command. When the game quits
/// (the pause panel's Quit), the run ends after the command that did it: Success when
/// that was the script's last command, else Stopped (`line N: the game quit ...`).
class ScriptRunner {
public:
    /// Prints of the script go to `out`.
    ScriptRunner(const Script& script, FrameDriver& driver, std::ostream& out);

    /// The wall clock that advance-clock moves (the one --clock installed).
    void SetClock(std::shared_ptr<ManualClock> clock) { m_clock = std::move(clock); }
    /// Where key, press and release go (the window's, with the player's bindings); until
    /// set, the runner's own, with the default bindings.
    void SetInput(BoundInput* input) { m_input = input ? input : m_ownInput.get(); }
    /// The data directory, whose screenshots folder takes the script's screenshots.
    void SetDataDirectory(std::string dir) { m_dataDir = std::move(dir); }

    /// What is wrong with the script before anything plays (syntax, unknown scenes,
    /// screenshots with no window); Success when it can run.
    RunOutcome Check() const;
    /// Checks, then plays the script to its end or to its first failure.
    RunOutcome Run();

private:
    RunOutcome Execute(const ScriptCommand& command);
    RunOutcome RunFrames(const ScriptCommand& command, std::int64_t count);
    RunOutcome CheckGameErrors(const ScriptCommand& command);
    RunOutcome Expect(const ScriptCommand& command, bool holds, const std::string& expected,
                      const std::string& got) const;
    void AdvanceClock(double seconds);
    RunOutcome Advert(const ScriptCommand& command);
    RunOutcome ExpectAdvert(const ScriptCommand& command) const;

    const Script& m_script;
    FrameDriver& m_driver;
    std::ostream& m_out;
    std::shared_ptr<ManualClock> m_clock;
    std::string m_dataDir;
    GameErrors m_errors;
    std::unique_ptr<BoundInput> m_ownInput = std::make_unique<BoundInput>();
    BoundInput* m_input = m_ownInput.get();
};

}  // namespace qv
