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
const Vec4 kDim = kit::Linear({0, 0, 0, 0.82f});
}  // namespace

void RegisterAdCard() {
    Resources::RegisterTemplate(AdCardView::kTemplate, [](Object& root) {
        root.Add<RectTransform>();
        Canvas& canvas = root.Add<Canvas>();
        canvas.referenceResolution = kit::Space::kReference;
        canvas.scaleMode = Canvas::ScaleMode::Expand;
        canvas.sortingOrder = kAboveEverything;

        Object& card = NewObject("Card", &root);
        card.Add<RectTransform>().Stretch();
        card.Add<Image>().color = kDim;  // the game stays visible but out of reach behind the ad
        Object& panel = kit::Panel(card, "Panel");
        RectTransform& box = *panel.Get<RectTransform>();
        box.sizeDelta = {kCardWidth, kCardHeight};
        kit::Label(panel, "AD", kit::Type::kCaption, kit::Palette::kAccent);
        Text& title = kit::Label(panel, "", kit::Type::kTitle);
        Text& countdown = kit::Label(panel, "", kit::Type::kBody, kit::Palette::kTextMuted);
        Button& close = kit::Button(panel, "Close", true, "close");

        AdCardView& view = root.Add<AdCardView>();
        view.card = &card;
        view.title = &title;
        view.countdown = &countdown;
        view.closeButton = &close;
        card.SetActive(false);
    });
}

}  // namespace content
