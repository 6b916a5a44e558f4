/*
 * Checks the buttons and the call that lead out of the game to a web page. The browser's opener is
 * replaced by one that only records addresses, so a test clicks or launches and then compares the
 * list. Addresses come from the framework settings, from the link itself or from a settings file,
 * and an unusable one must open nothing.
 */
#include <gtest/gtest.h>

#include "engine/os/browser.h"
#include "engine/scene/object.h"
#include "engine/storage/files.h"
#include "engine/ui/selectable.h"
#include "framework/core/tarvo_settings.h"
#include "framework/framework_test.h"
#include "game/services/in_app_review.h"
#include "game/services/links/open_policy_url.h"
#include "game/services/links/open_url.h"

namespace {

class LinksTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The view is copied into a string, as the list is read after the call has returned. The
        // lambda holds the fixture, so TearDown has to take it out again.
        engine::Browser::SetOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    void TearDown() override {
        engine::Browser::SetOpener({});
        FrameworkTest::TearDown();
    }
    // The button is added before the link so that the link finds it on its own object. The link is
    // returned and the button comes back through the argument.
    template <class Link>
    Link& Place(engine::Button*& button) {
        engine::Object& object = engine::NewObject("link");
        button = &object.Add<engine::Button>();
        return object.Add<Link>();
    }
    std::vector<std::string> opened;
};

TEST_F(LinksTest, PolicyButtonsOpenTheirSettingAndHideWithoutOne) {
    framework::TarvoSettingsData& settings = framework::TarvoSettings::Settings();
    // These settings are shared, so Forget at the end of the test drops the changed values for
    // whoever loads them next.
    settings.android_policy_url = "https://example.org/policy";
    settings.android_terms_url = "";
    settings.ios_policy_url = "https://example.org/ios-policy";
    engine::Button* policyButton = nullptr;
    engine::Button* termsButton = nullptr;
    Place<OpenPolicyURL>(policyButton);
    OpenPolicyURL& terms = Place<OpenPolicyURL>(termsButton);
    // Set before the first frame, in which the link decides whether its button has an address or
    // must hide.
    terms.openTermsOfUse = true;
    Frames(1, 0.02);
    EXPECT_TRUE(policyButton->Owner().ActiveSelf());
    EXPECT_FALSE(termsButton->Owner().ActiveSelf()) << "a button without an address hides itself";
    policyButton->onClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/policy"})) << "this build takes Android's";
    framework::TarvoSettings::Forget();
}

TEST_F(LinksTest, AnAddressButtonOpensItsAddressAndNothingWhenEmpty) {
    engine::Button* button = nullptr;
    OpenURL& link = Place<OpenURL>(button);
    link.overrideForIOS = "https://example.org/ios";
    Frames(1, 0.02);
    button->onClick();
    EXPECT_TRUE(opened.empty()) << "an empty address opens nothing";
    // Set after the first frame and still opened, so the address is read at the click and not kept
    // from the start.
    link.URL = "https://example.org/";
    button->onClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/"}));
}

}  // namespace

TEST_F(LinksTest, TheStorePageOpensOnlyWhereTheBuildNamesOneAndTheCallbackRunsEitherWay) {
    UseOwnDataFolder();
    struct Case {
        const char* settings;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {R"({"store_page_url": "https://store.example/crumple"})", {"https://store.example/crumple"}},
        {R"({"store_page_url": "x"})", {}},  // too short to be an address
        {"{}", {}},
    };
    for (const Case& c : cases) {
        opened.clear();
        // The file is rewritten for each case, so Launch has to read the settings anew each time.
        ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::DataFolder() + "/settings/hidden_menu.json", c.settings));
        int called = 0;
        InAppReview::Launch([&called] { ++called; });
        EXPECT_EQ(opened, c.opened) << c.settings;
        // Checked straight after Launch with no frame between, so the callback must run before
        // Launch returns, page or no page.
        EXPECT_EQ(called, 1) << c.settings;
    }
}
