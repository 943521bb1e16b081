#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace qv {

/// A fresh world per test, stepped at a fixed 60 frames a second.
class TweenFixture : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Engine::Reset();
        Log::ClearKept();
    }
    void TearDown() override { Engine::Reset(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Get().Tick(kFrame);
    }
};

}  // namespace qv
