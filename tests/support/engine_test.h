#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/loop.h"
#include "engine/scene/scene.h"

namespace testing_support {

/// Error lines logged during the current test. Each test must say how many it expects: any other number fails it.
void ExpectErrors(int count);
const std::vector<std::string>& ErrorLines();
/// Warning lines logged during the current test.
const std::vector<std::string>& WarningLines();

/// A clean engine for each test: no objects, no scenes (none registered either), clocks at zero.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::Reset();
        engine::Scenes::ClearRegistry();
    }
    void TearDown() override { engine::Loop::Reset(); }
    static void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) engine::Loop::Frame(seconds);
    }
};

}  // namespace testing_support
