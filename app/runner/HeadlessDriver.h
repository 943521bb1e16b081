#pragma once
#include "app/runner/FrameDriver.h"

namespace qv {

/// Runs frames with no window: one engine tick of a fixed frame time per call, as
/// fast as the machine allows (while a full-screen advert covers the game, the frame
/// only runs the advert's countdown: see AdvertCover). Stops on a stop signal or when
/// the game asks to quit.
class HeadlessDriver : public FrameDriver {
public:
    HeadlessDriver(double frameTime, Vector2 screenSize);

    bool RunFrame() override;
    std::string stopReason() const override { return m_stopReason; }
    double frameTime() const override { return m_frameTime; }
    Vector2 screenSize() const override { return m_screenSize; }
    bool CanScreenshot() const override { return false; }
    bool Screenshot(const std::string& path, std::string& error) override;

private:
    double m_frameTime;
    Vector2 m_screenSize;
    std::string m_stopReason;
};

}  // namespace qv
