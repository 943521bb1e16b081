#include <gtest/gtest.h>

#include "platform/services/Log.h"

namespace qv {
namespace {

// The console shows lines from the echo level up; the kept lines (and the file) get all.
TEST(Log, EchoLevelFiltersTheConsoleOnly) {
    Log::SetEcho(true);
    Log::SetEchoLevel(LogLevel::Warning);
    Log::ClearKept();
    testing::internal::CaptureStderr();
    Log::Info("a debug line");
    Log::Warning("a warning line");
    Log::Error("an error line");
    const std::string console = testing::internal::GetCapturedStderr();
    Log::SetEchoLevel(LogLevel::Info);
    Log::SetEcho(false);
    EXPECT_EQ(console.find("a debug line"), std::string::npos) << console;
    EXPECT_NE(console.find("[warning] a warning line"), std::string::npos) << console;
    EXPECT_NE(console.find("[error] an error line"), std::string::npos) << console;
    EXPECT_TRUE(Log::Contains("a debug line"));
}

}  // namespace
}  // namespace qv
