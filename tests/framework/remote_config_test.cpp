/*
 * Checks how reads of remote values fall back when no service module is registered, and how a
 * registered module takes over. The first read brings the module in, so a test must register its
 * type, or announce the expected error, before reading anything. The facade keeps its state in
 * statics, which is why the fixture resets it before and after each test.
 */
#include "framework/services/remote_config.h"

#include <gtest/gtest.h>

#include "support/engine_test.h"

using framework::RemoteConfig;

namespace {

class RemoteConfigFacadeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RemoteConfig::Reset();
    }
    void TearDown() override {
        RemoteConfig::Reset();
        EngineTest::TearDown();
    }
};

/// A module that has fetched one value.
class FetchedService : public RemoteConfig::InvalidService {
public:
    // Any key but "laps" goes to the base class, which has no value to give, so the facade returns
    // the caller's default: 3 for "laps", 7 for "rounds".
    int GetInt(const std::string& key) override { return key == "laps" ? 3 : InvalidService::GetInt(key); }
};

}  // namespace

TEST_F(RemoteConfigFacadeTest, WithoutAModuleEveryReadGivesItsDefaultAndUpdatesAtOnce) {
    EXPECT_FALSE(RemoteConfig::IsUpdated());
    testing_support::ExpectErrors(1);  // the module's type is missing
    EXPECT_EQ(RemoteConfig::GetInt("laps", 7), 7);
    // The failed lookup also settles the state: not updated before the first read, updated after
    // it.
    EXPECT_TRUE(RemoteConfig::IsUpdated());
    EXPECT_EQ(RemoteConfig::GetString("name", "none"), "none");
    EXPECT_TRUE(RemoteConfig::GetBool("on", true));
    // With true as the third argument a missing value throws and the default is not used.
    EXPECT_THROW(RemoteConfig::GetInt("laps", 7, true), std::out_of_range);
    bool called = false;
    // No frame runs here, so the callback has to come from inside Update itself.
    RemoteConfig::Update([&] { called = true; });
    EXPECT_TRUE(called);
}

TEST_F(RemoteConfigFacadeTest, ARegisteredModuleAnswersWhatItHas) {
    RemoteConfig::RegisterServiceType(RemoteConfig::kServiceType, [] { return std::make_shared<FetchedService>(); });
    EXPECT_EQ(RemoteConfig::GetInt("laps", 7), 3);
    EXPECT_EQ(RemoteConfig::GetInt("rounds", 7), 7);
}
