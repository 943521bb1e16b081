/*
 * Loads the control bindings without letting a problem stop the game: whatever bindings come back
 * are returned even when problems were reported, and an empty directory touches no file.
 */
#include "app/runner/ControlsFile.h"

#include <filesystem>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/Notices.h"

namespace qv {

Bindings LoadControlsFile(const std::string& dataDir) {
    if (dataDir.empty()) return Bindings::Defaults();
    std::vector<std::string> problems;
    Bindings bindings = Bindings::LoadOrCreate((std::filesystem::path(dataDir) / "controls.txt").string(), problems);
    for (const std::string& problem : problems) {
        Log::Warning(problem);
        Notices::Post(problem);
    }
    return bindings;
}

}  // namespace qv
