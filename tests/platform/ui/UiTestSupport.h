/*
 * Shared support for UI tests: a fixture that resets the engine around each test, and a tolerant
 * Rect comparison whose failure message prints both rectangles through the stream operator.
 */
#pragma once
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

namespace qv {

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}

inline ::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float eps = 1e-3f) {
    // Subtracts the smaller from the larger, so the sign never matters; a difference equal to eps
    // passes, and a NaN fails.
    const auto near = [eps](float a, float b) { return (a > b ? a - b : b - a) <= eps; };
    if (near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.width, expected.width) &&
        near(actual.height, expected.height)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

/// Every UI test starts from an empty world.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

}  // namespace qv
