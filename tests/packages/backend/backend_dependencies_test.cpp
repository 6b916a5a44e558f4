// The back end's start-up check: who waits for it is told once, in order, and one waiter's failure stops no other.

#include "packages/backend/backend_dependencies.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/engine_test.h"

namespace {

class BackendDependenciesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend::BackendDependencies::Reset();
    }
    void TearDown() override {
        backend::BackendDependencies::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(BackendDependenciesTest, EveryWaiterIsToldOnceInOrderEvenAfterOneFails) {
    std::vector<int> told;
    backend::BackendDependencies::WhenResolved([&](bool) { told.push_back(1); });
    backend::BackendDependencies::WhenResolved([&](bool) {
        told.push_back(2);
        throw std::runtime_error("a waiter broke");
    });
    backend::BackendDependencies::WhenResolved([&](bool available) { told.push_back(available ? 3 : -3); });
    testing_support::ExpectErrors(1);
    backend::BackendDependencies::Check(true);
    Frames(2, 1.0 / 60);
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(testing_support::ErrorLines().size(), 1u);
    EXPECT_NE(testing_support::ErrorLines()[0].find("a waiter broke"), std::string::npos);

    // Once finished, a new waiter hears at once, and nothing is told twice.
    backend::BackendDependencies::WhenResolved([&](bool) { told.push_back(4); });
    Frames(1, 1.0 / 60);
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(backend::BackendDependencies::IsAvailable());
}

}  // namespace
