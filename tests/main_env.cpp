#include <gtest/gtest.h>

#include "platform/services/Log.h"

namespace {
// Keeps the test output to the test runner's own lines; tests read the log back.
class QuietLog : public ::testing::Environment {
public:
    void SetUp() override { qv::Log::SetEcho(false); }
};
const auto* const kQuietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);
}  // namespace
