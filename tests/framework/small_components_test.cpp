// Small framework components: links out of the game kept off a covered screen, obsolete objects and timed
// destruction.

#include "engine/scene/object.h"
#include "framework/framework_test.h"
#include "framework/scenes/scene_utilities.h"
#include "framework/ui/external_link_component.h"

using namespace framework;
using testing_support::ErrorLines;
using testing_support::ExpectErrors;

namespace {
constexpr double kFrame = 0.02;

/// Remembers what the stack last told it.
class PanelView : public engine::Component, public IOrderedView {
public:
    bool shown = false;
    void OnVisibilityChanged(bool visible) override { shown = visible; }
};
}  // namespace

class SmallComponentsTest : public testing_support::FrameworkTest {
protected:
    // The object stays inactive while the component is configured, so `is_static` and both
    // handlers are in place when SetActive(true) brings the link to life. Set later, the handlers
    // would miss the first show, which the test below reads straight after this call.
    static ExternalLinkComponent& NewLink(bool is_static, bool& shown) {
        engine::Object& element = engine::NewObject("Link");
        element.SetActive(false);
        ExternalLinkComponent& link = element.Add<ExternalLinkComponent>([&](ExternalLinkComponent& made) {
            made.is_static = is_static;
            made.OnExternalLinkShow = [&shown] { shown = true; };
            made.OnExternalLinkHide = [&shown] { shown = false; };
        });
        element.SetActive(true);
        return link;
    }
};

TEST_F(SmallComponentsTest, AStaticLinkShowsOnlyAloneAndANewLinkGoesOverAnOpenPanel) {
    bool staticShown = false;
    ExternalLinkComponent& link = NewLink(true, staticShown);
    EXPECT_TRUE(staticShown);
    PanelView& panel = engine::NewObject("Panel").Add<PanelView>();
    // Order 0 is enough to cover the static link: it is hidden as soon as another view joins the
    // stack.
    OrderedViewsManager::AddView(panel, 0);
    EXPECT_FALSE(staticShown);
    EXPECT_TRUE(panel.shown);
    bool newShown = false;
    NewLink(false, newShown);
    EXPECT_TRUE(newShown);
    EXPECT_FALSE(panel.shown);
    // The flag is false at this point, so the true below proves that adding the link to an emptied
    // stack calls its show handler again.
    OrderedViewsManager::Reset();
    OrderedViewsManager::AddView(link, ExternalLinkComponent::kStaticOrder);
    EXPECT_TRUE(staticShown);
    link.Owner().SetActive(false);
    EXPECT_TRUE(OrderedViewsManager::Orders().empty());
    ExpectErrors(0);
}

TEST_F(SmallComponentsTest, AnObsoleteObjectSaysSoOnceAndSwitchesOffAndATimedOneGoesWhenAsked) {
    engine::Object& old = engine::NewObject("Old sign");
    old.Add<ObsoletedPrefabComponent>().comment = "use the new gantry";
    // The second frame would expose a repeated message, since exactly one error is expected.
    Frames(2, kFrame);
    EXPECT_FALSE(old.ActiveSelf());
    ExpectErrors(1);
    EXPECT_NE(ErrorLines().at(0).find("Old sign"), std::string::npos);
    EXPECT_NE(ErrorLines().at(0).find("use the new gantry"), std::string::npos);

    engine::Object& spark = engine::NewObject("Spark");
    DestroyWithDelay& timed = spark.Add<DestroyWithDelay>();
    timed.seconds = 0.1f;
    // Ten frames make 0.2 s, twice the delay, so a timer that started by itself would have fired.
    Frames(10, kFrame);
    EXPECT_FALSE(spark.Destroying());  // nothing happens until asked
    engine::Ref<engine::Object> held(&spark);
    timed.DestroyLater();
    // Eight frames make 0.16 s, past the 0.1 s delay. The reference then tests false because its
    // object is gone.
    Frames(8, kFrame);
    EXPECT_FALSE(held);
}
