/*
 * Registers the template that builds the testers' overlay as one canvas with a TestHelper
 * component at its root. The builder makes a panel with an info box and a time-scale slider, three
 * buttons beside that panel, and a full-screen error log that covers them. It wires no clicks
 * itself: its last step hands pointers to the widgets to the TestHelper. Those pointers lead into
 * the template's own tree, so they hold only while these objects exist.
 */
#include "content/screens/services/test_helper_overlay.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "game/services/developer/test_helper.h"

namespace content {

using namespace engine;

namespace {
constexpr int kOverEverything = 1100;  ///< canvas order: above the ad card too, as a tester's tool should be
constexpr Vec2 kButtonSize{170, 96};   ///< canvas units
constexpr float kEdge = 20;            ///< from the screen's left edge
constexpr float kSliderWidth = kButtonSize.x * 3;
constexpr float kSliderGap = kButtonSize.x * 0.1f;
constexpr Vec2 kInfoSize{760, 230};
constexpr float kGap = 6;
const Vec4 kLogShade = kit::Linear({0, 0, 0, 0.9f});

/// Places `object` by its top-left corner at `offset` from the middle of the screen's left edge.
void PlaceLeft(Object& object, Vec2 size, Vec2 offset) {
    RectTransform& box = *object.Get<RectTransform>();
    // Both anchors sit on one point, so `size` is the real size and not a difference from the
    // parent's. Positive y goes up: the main button's top at 48 with a height of 96 spans +48 to
    // -48, centred on the screen's edge.
    box.anchorMin = box.anchorMax = {0, 0.5f};
    box.pivot = {0, 1};
    box.sizeDelta = size;
    box.anchoredPosition = offset;
}

// The search must also reach inactive objects, since the errors button is already switched off
// when its label is looked up for the TestHelper. The result is dereferenced unchecked, so the
// button needs a text under it.
Text& LabelOf(Button& button) { return *button.Owner().GetInChildren<Text>(true); }
}  // namespace

void RegisterTestHelperOverlay() {
    Resources::RegisterTemplate(TestHelper::kTemplate, [](Object& root) {
        root.Add<RectTransform>();
        Canvas& canvas = root.Add<Canvas>();
        canvas.referenceResolution = kit::Space::kReference;
        canvas.scaleMode = Canvas::ScaleMode::Expand;
        canvas.sortingOrder = kOverEverything;
        // Added before its widgets exist; its pointers are filled in at the end of the builder.
        TestHelper& helper = root.Add<TestHelper>();

        Object& panel = NewObject("Test Panel", &root);
        panel.Add<RectTransform>().Stretch();
        Object& infoBox = kit::Panel(panel, "Test Info", false);
        RectTransform& infoRect = *infoBox.Get<RectTransform>();
        infoRect.anchorMin = infoRect.anchorMax = infoRect.pivot = {0, 1};
        infoRect.sizeDelta = kInfoSize;
        infoRect.anchoredPosition = {kEdge, -kEdge};
        Text& info = kit::Label(infoBox, "", kit::Type::kCaption);
        info.Box().Stretch(Vec4(kit::Space::kMedium));
        info.vertical = Text::Align::Start;
        info.bestFit = false;

        Object& sliderBox = NewObject("Time Scale", &panel);
        sliderBox.Add<RectTransform>();
        // Starts at x = 20 + 170 + 17 = 207, with its top level with the main button's.
        PlaceLeft(sliderBox, {kSliderWidth, kButtonSize.y}, {kEdge + kButtonSize.x + kSliderGap, kButtonSize.y * 0.5f});
        Slider& scale = kit::Slider(sliderBox, "", 2);
        scale.Owner().Parent()->Get<RectTransform>()->Stretch();  // the slider takes the whole box, with no label
        scale.Owner().Get<RectTransform>()->anchorMin.x = 0;
        Object& scaleLine = NewObject("Scale Line", &panel);
        scaleLine.Add<RectTransform>();
        // The line is 57.6 high with its top at 105.6, so its lower edge rests at 48, right on the
        // slider box's top.
        PlaceLeft(scaleLine, {kSliderWidth, kButtonSize.y * 0.6f},
                  {kEdge + kButtonSize.x + kSliderGap, kButtonSize.y * 1.1f});
        Text& scaleLabel = kit::Label(scaleLine, "", kit::Type::kCaption);

        // A child of the root and not of the panel, so it stays on screen when the panel is
        // hidden.
        Button& main = kit::Button(root, "Test Helper");
        PlaceLeft(main.Owner(), kButtonSize, {kEdge, kButtonSize.y * 0.5f});
        Button& errors = kit::Button(root, "Errors");
        PlaceLeft(errors.Owner(), {kButtonSize.x * 2, kButtonSize.y}, {kEdge, -kButtonSize.y * 0.5f - kGap});
        LabelOf(errors).color = kit::Palette::kDanger;
        Button& copy = kit::Button(root, "Click to copy");
        PlaceLeft(copy.Owner(), {kButtonSize.x * 2, kButtonSize.y}, {kEdge, -kButtonSize.y * 1.5f - kGap * 2});

        // Made last, so it lies over the panel and the buttons.
        Object& log = NewObject("Error Log", &root);
        log.Add<RectTransform>().Stretch();
        log.Add<Image>().color = kLogShade;
        Button& closeLog = log.Add<Button>();  // a tap anywhere on the log closes it, and reaches nothing below
        Object& list = kit::ScrollList(log, "Error Lines", 0);
        list.Parent()->Get<RectTransform>()->Stretch(Vec4(kEdge));
        Text& lines = kit::Label(list, "", kit::Type::kCaption);
        lines.bestFit = false;
        lines.vertical = Text::Align::Start;
        log.SetActive(false);
        errors.Owner().SetActive(false);
        copy.Owner().SetActive(false);

        helper.mainButton = &main;
        helper.mainLabel = &LabelOf(main);
        helper.panel = &panel;
        helper.info = &info;
        helper.scale = &scale;
        helper.scaleLabel = &scaleLabel;
        helper.errorsButton = &errors;
        helper.errorsLabel = &LabelOf(errors);
        helper.copyErrors = &copy;
        helper.errorLog = &log;
        helper.errorLogText = &lines;
        helper.closeLog = &closeLog;
        helper.mainDrag = &main.Owner().Add<PointerEvents>();
        // These keep their places relative to the main button only if they move with it. The info
        // box is not among them, as it belongs to the screen's corner.
        for (Object* follower : {&sliderBox, &scaleLine, &errors.Owner(), &copy.Owner()})
            helper.dragFollowers.push_back(follower->Get<RectTransform>());
    });
}

}  // namespace content
