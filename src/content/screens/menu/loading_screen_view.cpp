#include "content/screens/menu/loading_screen_view.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "framework/localisation/language_text_key.h"
#include "framework/scenes/fade_screen.h"
#include "framework/scenes/loading_indicators.h"
#include "framework/ui/service_fade_cover.h"
#include "game/hud/ui/loading_screen.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
constexpr int kOverMenus = 90;  ///< canvas sorting order: over menus and HUD, under the quit question
constexpr float kTitleSize = 140;
constexpr float kBarWidth = 720;  ///< canvas units
constexpr float kBarHeight = 10;
constexpr float kRowBottom = 140;  ///< from the screen's bottom edge
const Vec4 kBackdrop = Linear({0.045f, 0.05f, 0.065f, 1});
}  // namespace

void BuildLoadingScreen() {
    Object& screen = Screen("LoadingScreen", kOverMenus);
    KeepAcrossScenes(screen);
    CanvasGroup& group = screen.Add<CanvasGroup>();
    Object& backdrop = NewObject("Backdrop", &screen);
    backdrop.Add<RectTransform>().Stretch();
    backdrop.Add<Image>().color = kBackdrop;  // takes every tap while the screen is covered

    Object& brand = NewObject("Brand", &screen);
    brand.Add<RectTransform>().Pin({0.5f, 0.5f}, {1200, kTitleSize * 1.3f}, {0, Space::kLarge});
    Text& title = Label(brand, "CRUMPLE", kTitleSize);
    title.style = FontStyle::Bold;
    title.horizontal = Text::Align::Center;
    Object& stripe = NewObject("Stripe", &screen);
    stripe.Add<RectTransform>().Pin({0.5f, 0.5f}, {kBarWidth * 0.25f, kBarHeight * 0.6f},
                                    {0, Space::kLarge - kTitleSize * 0.75f});
    stripe.Add<Image>().color = Palette::kAccent;

    Object& row = NewObject("Progress", &screen);
    row.Add<RectTransform>().Pin({0.5f, 0}, {kBarWidth, Type::kBody * 2 + kBarHeight}, {0, kRowBottom});
    // Made before the first text table is read: the caption takes its text once the language is loaded.
    Text& caption = Label(row, "", Type::kBody, Palette::kTextMuted);
    caption.Owner().Add<framework::LanguageTextKey>([&](framework::LanguageTextKey& made) {
        made.text_key = "loading";
        made.text = caption;
    });
    caption.horizontal = Text::Align::Center;
    caption.Box().Stretch({0, kBarHeight + Space::kSmall, 0, 0});
    Object& track = NewObject("Track", &row);
    RectTransform& trackBox = track.Add<RectTransform>();
    trackBox.Stretch();
    trackBox.anchorMax.y = 0;
    trackBox.pivot = {0.5f, 0};
    trackBox.sizeDelta.y = kBarHeight;
    Image& bar = ProgressBar(track);
    bar.Owner().Add<framework::LoadingIndicator>();  // the fill follows the loader

    LoadingScreen& loading = screen.Add<LoadingScreen>([&](LoadingScreen& made) {
        made.group = group;
        made.bar = bar;
        made.progressRow = row;
    });
    loading.SetCovered(false);
    // Fill fades run on the framework's curtain, the others on this screen.
    framework::FadeScreen::Set(std::make_shared<framework::ServiceFadeCover>(LoadingScreen::Cover()));
}

}  // namespace content
