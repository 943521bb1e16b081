#pragma once
#include <cstdint>
#include <optional>
#include <ostream>

#include "app/runner/FrameDriver.h"
#include "app/runner/Options.h"
#include "app/runner/RunOutcome.h"

namespace qv {

/// `qorvan --headless`: opens the start scene and runs frames of the fixed frame time
/// with no window, as fast as the machine allows:
///   - with --script FILE, until the script ends or fails (see ScriptRunner);
///   - with --frames N, for N frames;
///   - with neither, until SIGINT or SIGTERM, which end it cleanly with status 0.
/// A stop signal during a script or --frames run gives status 4; the game quitting
/// ends a --frames or free run with 0. Any error the game raises ends the run at once
/// with status 3. Script prints go to `out`; failures and start-up problems to `err`.
/// Returns the exit status (see ExitCode). The game's scenes must be registered first.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);
/// The same on stdout and stderr.
int RunHeadless(const Options& options);
/// Runs `limit` frames on `driver` (without a limit, until it stops): a stop signal
/// during a counted run fails with Stopped, the game quitting ends it normally, and
/// the first error the game raises fails it with GameError. Shared by the windowed
/// program's --frames runs.
RunOutcome RunFrames(FrameDriver& driver, std::optional<std::int64_t> limit);

}  // namespace qv
