// The ordered views: only the top order shows, lower views wait hidden, a fullscreen ad hides them all, and views
// that vanish or throw are dropped.

#include <stdexcept>

#include "engine/scene/object.h"
#include "framework/framework_test.h"
#include "framework/scenes/ads_interop.h"
#include "framework/ui/ordered_views_manager.h"

using namespace framework;
using testing_support::ExpectErrors;

namespace {
/// Remembers what the stack last told it.
class CountingView : public engine::Component, public IOrderedView {
public:
    bool shown = false;
    // Counts the calls, including those that throw, so a test can tell a view that was never
    // notified from one told to stay hidden.
    int told = 0;
    bool throws = false;
    void OnVisibilityChanged(bool visible) override {
        ++told;
        // Throwing before the assignment leaves shown at its earlier value.
        if (throws) throw std::runtime_error("view broke");
        shown = visible;
    }
};
}  // namespace

class OrderedViewsTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The stack of views is static, so it is emptied before and after each test. In TearDown
        // this comes before the base class cleans up, so the manager lets go of the views first.
        OrderedViewsManager::Reset();
    }
    void TearDown() override {
        OrderedViewsManager::Reset();
        FrameworkTest::TearDown();
    }
    static CountingView& NewView(const char* name) { return engine::NewObject(name).Add<CountingView>(); }
};

TEST_F(OrderedViewsTest, TheNewestViewGoesOnTopAndTheOneBelowReturnsWhenItLeaves) {
    CountingView& a = NewView("A");
    CountingView& b = NewView("B");
    // Order 0 asks for the next free place above the top: a gets 1 and b then gets 2. Orders lists
    // them from the top down.
    OrderedViewsManager::AddView(a, 0);
    EXPECT_TRUE(a.shown);
    OrderedViewsManager::AddView(b, 0);
    EXPECT_EQ(OrderedViewsManager::Orders(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(b.shown);
    EXPECT_FALSE(a.shown);
    OrderedViewsManager::AddView(b, 0);  // already on top: nothing moves
    EXPECT_EQ(OrderedViewsManager::Orders(), (std::vector<int>{2, 1}));
    OrderedViewsManager::RemoveView(b);
    EXPECT_TRUE(a.shown);
    // The next order is one above the present top, so with only a left at 1 it is 2 again.
    EXPECT_EQ(OrderedViewsManager::GetNextOrder(), 2);
    ExpectErrors(0);
}

TEST_F(OrderedViewsTest, ALowerOrderIsHiddenAtOnceAndEqualOrdersShowTogether) {
    CountingView& a = NewView("A");
    CountingView& b = NewView("B");
    CountingView& c = NewView("C");
    OrderedViewsManager::AddView(a, 5);
    OrderedViewsManager::AddView(b, 3);
    EXPECT_FALSE(b.shown);
    EXPECT_EQ(b.told, 1);  // told to hide although it never showed
    OrderedViewsManager::AddView(c, 5);
    EXPECT_TRUE(a.shown);
    EXPECT_TRUE(c.shown);
    EXPECT_EQ(OrderedViewsManager::Orders(), (std::vector<int>{5, 5, 3}));
    // Both views at 5 have to leave before b at 3 becomes the top and shows.
    OrderedViewsManager::RemoveView(a);
    OrderedViewsManager::RemoveView(c);
    EXPECT_TRUE(b.shown);
    OrderedViewsManager::AddView(b, 7);  // an explicit new order moves it
    // The view moves from 3 to 7 and is not listed twice.
    EXPECT_EQ(OrderedViewsManager::Orders(), (std::vector<int>{7}));
    ExpectErrors(0);
}

TEST_F(OrderedViewsTest, AFullscreenAdHidesEveryViewAndItsEndShowsTheTopAgain) {
    CountingView& a = NewView("A");
    CountingView& b = NewView("B");
    OrderedViewsManager::AddView(a, 1);
    OrderedViewsManager::AddView(b, 2);
    // The ad hides the views without removing them, so when it ends b at 2 shows again and a at 1
    // stays below it.
    AdsInterop::isFullscreenAdVisible(true);
    EXPECT_FALSE(a.shown);
    EXPECT_FALSE(b.shown);
    EXPECT_FALSE(OrderedViewsManager::IsVisibilityAny());
    AdsInterop::isFullscreenAdVisible(false);
    EXPECT_TRUE(b.shown);
    EXPECT_FALSE(a.shown);
    ExpectErrors(0);
}

TEST_F(OrderedViewsTest, AVanishedViewIsDroppedWithAWarningAndAThrowingOneIsDropped) {
    CountingView& a = NewView("A");
    CountingView& b = NewView("B");
    OrderedViewsManager::AddView(a, 1);
    OrderedViewsManager::AddView(b, 2);
    engine::Destroy(b.Owner());
    // Destruction is given a frame to finish, so that Refresh meets a view that is really gone.
    Frames(1, 0.02);
    OrderedViewsManager::Refresh();
    EXPECT_TRUE(a.shown);
    EXPECT_EQ(OrderedViewsManager::Orders(), (std::vector<int>{1}));
    EXPECT_NE(testing_support::WarningLines().back().find("removed from memory"), std::string::npos);

    CountingView& c = NewView("C");
    // Set before the view is added, so that its very first notification throws. Order 3 would have
    // hidden a; dropping c must bring a back. The throw is logged as an error, whereas the
    // vanished view only gave a warning.
    c.throws = true;
    OrderedViewsManager::AddView(c, 3);
    EXPECT_EQ(OrderedViewsManager::Orders(), (std::vector<int>{1}));
    EXPECT_TRUE(a.shown);
    ExpectErrors(1);
}

TEST_F(OrderedViewsTest, AnOrderedObjectSwitchedOnHidesTheOneBelowUntilSwitchedOff) {
    engine::Object& lower = engine::NewObject("Lower");
    OrderedGameObject& lowerView = lower.Add<OrderedGameObject>();
    std::vector<std::string> told;
    // Listening begins after the view was added, so its own first showing is not recorded.
    lowerView.OnShown.Add(this, [&] { told.push_back("shown"); });
    lowerView.OnHide.Add(this, [&] { told.push_back("hidden"); });
    engine::Object& upper = engine::NewObject("Upper");
    upper.Add<OrderedGameObject>();
    // The manager hides a view by switching its object off but keeps its place, which is why lower
    // can return.
    EXPECT_FALSE(lower.ActiveSelf());
    EXPECT_TRUE(upper.ActiveSelf());
    EXPECT_EQ(told, std::vector<std::string>{"hidden"});
    // Switching the top object off from outside takes it out of the stack, so only lower's order 1
    // remains.
    upper.SetActive(false);
    EXPECT_TRUE(lower.ActiveSelf());
    EXPECT_EQ(told, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_EQ(OrderedViewsManager::Orders(), (std::vector<int>{1}));
    ExpectErrors(0);
}
