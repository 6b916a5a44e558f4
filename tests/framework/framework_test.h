#pragma once

#include "framework/core/channel_log.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/tarvo_settings.h"
#include "support/engine_test.h"

namespace testing_support {

/// A clean engine and framework: default settings, no queued calls, every log channel on its rule.
class FrameworkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetFramework();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetFramework();
    }
    static void ResetFramework() {
        framework::NextFrameCall::Clear();
        framework::TarvoSettings::Forget();
        framework::AwakeStatic::SetEnabled(true);
        framework::TarvoDebugExtensions::Reset();
    }
};

}  // namespace testing_support
