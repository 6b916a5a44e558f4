/*
 * Registers a template whose builder puts a canvas, a group, a backdrop and the fade component on
 * one root object, with the sweep, title and caption as children. The framework's ServiceFade is
 * added last, because it is handed the group, backdrop and fill made before it. The curtain starts
 * with group alpha and fill amount both at 0, and nothing here raises either.
 */
#include "content/screens/menu/fade_screen_template.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "framework/localisation/language_text_key.h"
#include "framework/ui/service_fade.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
// The loading screen's canvas has order 90 and the quit question's 100, so 95 falls between them.
constexpr int kOverLoadingScreen = 95;  ///< canvas order: over the loading screen, under ads and the quit question
constexpr float kTitleSize = 120;       ///< canvas units
const Vec4 kCurtain = Linear({0.035f, 0.04f, 0.055f, 1});
}  // namespace

void RegisterFadeScreen() {
    Resources::RegisterTemplate(std::string(framework::ServiceFade::kTemplatePath), [](Object& root) {
        root.Add<RectTransform>().Stretch();
        Canvas& canvas = root.Add<Canvas>();
        canvas.referenceResolution = Space::kReference;
        canvas.scaleMode = Canvas::ScaleMode::Expand;
        canvas.sortingOrder = kOverLoadingScreen;
        CanvasGroup& group = root.Add<CanvasGroup>();
        group.alpha = 0;
        Image& backdrop = root.Add<Image>();
        backdrop.color = kCurtain;  // takes every tap while the screen is covered

        Object& sweep = NewObject("Fill", &root);
        sweep.Add<RectTransform>().Stretch();
        Image& fill = sweep.Add<Image>();
        fill.color = kCurtain;
        fill.type = Image::Type::Filled;
        fill.fillMethod = Image::FillMethod::Radial;
        fill.fillAmount = 0;

        Object& brand = NewObject("Brand", &root);
        // With a title size of 120 the box is 1200 by 156, offset 40 units from the centre.
        brand.Add<RectTransform>().Pin({0.5f, 0.5f}, {1200, kTitleSize * 1.3f}, {0, Space::kLarge});
        Text& title = Label(brand, "CRUMPLE", kTitleSize);
        title.style = FontStyle::Bold;
        title.horizontal = Text::Align::Center;
        Object& line = NewObject("Loading", &root);
        line.Add<RectTransform>().Pin({0.5f, 0}, {720, Type::kBody * 2}, {0, Space::kLarge * 3});
        // Starts empty: the text comes from the key "loading", through the LanguageTextKey put on
        // the caption's own object.
        Text& caption = Label(line, "", Type::kBody, Palette::kTextMuted);
        caption.horizontal = Text::Align::Center;
        caption.Owner().Add<framework::LanguageTextKey>([&](framework::LanguageTextKey& made) {
            made.text_key = "loading";
            made.text = caption;
        });

        root.Add<framework::ServiceFade>([&](framework::ServiceFade& made) {
            made.fade_group = group;
            made.background = backdrop;
            made.imageFillAmount = fill;
        });
    });
}

}  // namespace content
