/*
 * Forwards each message unchanged to the platform log at info level.
 */
#include "game/services/Logging.h"

#include "platform/services/Log.h"

namespace qv {

void Logging::Log(std::string_view message) { qv::Log::Info(message); }

}  // namespace qv
