#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "framework/framework_test.h"
#include "game/services/analytics_backend.h"
#include "game/services/analytics_manager.h"
#include "game/services/json_lines.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/local_mobile_backend.h"

namespace testing_support {

/// The game's analytics writing to a local back end in a data folder of the test's own.
class LocalAnalyticsTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        Clean();
        local = std::make_unique<backend::LocalMobileBackend>(backend::LocalBackendSettings{}, ownFolder);
        AnalyticsBackend::SetBackend(local.get());
        AnalyticsBackend::Subscribe();
    }
    void TearDown() override {
        Clean();
        FrameworkTest::TearDown();
    }
    /// The services the test touches, as at start; before and after each test.
    virtual void Clean() {
        AnalyticsBackend::Reset();
        AnalyticsManager::Reset();
        backend::BackendDependencies::Reset();
    }
    std::vector<nlohmann::json> Events() const { return ReadJsonLines(local->AnalyticsFile().Path()); }

    std::unique_ptr<backend::LocalMobileBackend> local;
};

}  // namespace testing_support
