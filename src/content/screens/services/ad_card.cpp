/*
 * Registers a template that builds an ad card and a separate banner strip on one canvas, both
 * inactive at first. The builder makes the widgets, then hands their addresses to an AdCardView on
 * the root. Texts left empty here are reached through those pointers.
 */
#include "content/screens/services/ad_card.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "game/services/ad_card_view.h"

namespace content {

using namespace engine;

namespace {
constexpr int kAboveEverything = 1000;  ///< canvas order: the card covers every screen and the HUD
constexpr float kCardWidth = 760;       ///< canvas units
constexpr float kCardHeight = 420;
constexpr float kBannerWidth = 960;  ///< canvas units: a phone banner strip at the reference size
constexpr float kBannerHeight = 110;
const Vec4 kDim = kit::Linear({0, 0, 0, 0.82f});
}  // namespace

void RegisterAdCard() {
    // The builder captures nothing, so it relies on no local of this function after it returns.
    Resources::RegisterTemplate(AdCardView::kTemplate, [](Object& root) {
        root.Add<RectTransform>();
        Canvas& canvas = root.Add<Canvas>();
        canvas.referenceResolution = kit::Space::kReference;
        canvas.scaleMode = Canvas::ScaleMode::Expand;
        canvas.sortingOrder = kAboveEverything;

        Object& card = NewObject("Card", &root);
        card.Add<RectTransform>().Stretch();
        card.Add<Image>().color = kDim;  // the game stays visible but out of reach behind the ad
        // The panel is a child of the card, so switching the card off hides the dimming and the
        // panel together.
        Object& panel = kit::Panel(card, "Panel");
        RectTransform& box = *panel.Get<RectTransform>();
        box.sizeDelta = {kCardWidth, kCardHeight};
        kit::Label(panel, "AD", kit::Type::kCaption, kit::Palette::kAccent);
        Text& title = kit::Label(panel, "", kit::Type::kTitle);
        Text& countdown = kit::Label(panel, "", kit::Type::kBody, kit::Palette::kTextMuted);
        Button& close = kit::Button(panel, "Close", true, "close");

        // A sibling of the card, not its child: the strip can show while the card and its dimming
        // are off.
        Object& banner = NewObject("Banner", &root);
        banner.Add<RectTransform>().Pin({0.5f, 0}, {kBannerWidth, kBannerHeight});
        banner.Add<Image>().color = kit::Palette::kPanel;
        Text& bannerText = kit::Label(banner, "AD  \u00b7  Crash, repair, repeat.", kit::Type::kBody);
        bannerText.Box().Stretch();
        bannerText.horizontal = Text::Align::Center;
        banner.SetActive(false);

        // The view sits on the root, so deactivating the card or the banner does not deactivate
        // the object that holds it.
        AdCardView& view = root.Add<AdCardView>();
        view.banner = &banner;
        view.card = &card;
        view.title = &title;
        view.countdown = &countdown;
        view.closeButton = &close;
        card.SetActive(false);
    });
}

}  // namespace content
