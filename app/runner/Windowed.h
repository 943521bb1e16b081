#pragma once
#include "app/runner/Options.h"

namespace qv {

/// `qorvan` without --headless: opens the window and plays (or runs the script of
/// --script with the window showing). Returns the exit status (see ExitCode).
int RunWindowed(const Options& options);

}  // namespace qv
