#pragma once
#include <string>

#include "platform/input/Bindings.h"

namespace qv {

/// The player's controls: `controls.txt` in the data directory (see
/// Bindings::LoadOrCreate), or the defaults with no data directory. Each problem with
/// the file is logged as a warning and shown on screen as a notice.
Bindings LoadControlsFile(const std::string& dataDir);

}  // namespace qv
