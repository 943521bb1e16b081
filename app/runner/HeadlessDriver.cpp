/*
 * Advances the game one fixed step per call, checking for a reason to stop before anything runs.
 * The signal is tested before the game's own quit, so it gives the reason when both are pending.
 */
#include "app/runner/HeadlessDriver.h"

#include "app/runner/AdvertCover.h"
#include "app/runner/StopSignal.h"
#include "platform/core/Engine.h"
#include "platform/services/Platform.h"

namespace qv {

HeadlessDriver::HeadlessDriver(double frameTime, Vector2 screenSize)
    : m_frameTime(frameTime), m_screenSize(screenSize) {}

bool HeadlessDriver::RunFrame() {
    if (StopSignal::Requested()) {
        m_stopReason = "stopped by a signal";
        return false;
    }
    if (Platform::QuitRequested()) {
        m_stopReason = "the game quit";
        return false;
    }
    // A frame spent on an advert also returns true, so it counts towards a frame limit.
    if (!AdvertCover::Step(m_frameTime)) Engine::Get().Tick(m_frameTime);
    return true;
}

bool HeadlessDriver::Screenshot(const std::string& path, std::string& error) {
    error = "screenshot " + path + " needs the windowed program; run without --headless";
    return false;
}

}  // namespace qv
