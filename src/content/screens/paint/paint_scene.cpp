#include "content/screens/paint/paint_scene.h"

#include <array>
#include <functional>

#include "content/cars/car_geometry.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/paint/decal_pictures.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "framework/input/pointer_click_handler.h"
#include "game/garage/paint/body_customization.h"
#include "game/garage/paint/color_picker/color_picker_mediator.h"
#include "game/garage/paint/color_picker/quad_palette_color_picker.h"
#include "game/garage/paint/color_picker/vertical_strip_color_picker.h"
#include "game/garage/paint/customization_button.h"
#include "game/garage/paint/decal_paint.h"
#include "game/garage/paint/paint_manager.h"
#include "game/garage/paint/paint_ui_controller.h"
#include "game/garage/paint/select_decal_click.h"
#include "game/garage/paint/text_management.h"
#include "game/garage/paint/wheels_customization.h"
#include "game/level/config.h"
#include "game/level/controls/rotate_ui.h"
#include "game/shell/boot/scene_loader_service.h"
#include "packages/orbit/orbit_camera.h"

namespace content {

namespace {

using engine::Object;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace kit;

constexpr float kPanelWidth = 560;                 ///< canvas units: the tools' column on the left
constexpr float kTabsHeight = 110;                 ///< the tab row across the top
constexpr float kPaletteSide = 380;                ///< the colour square
constexpr float kSmallPaletteSide = 280;           ///< the colour square under the wheel strips
constexpr float kMiddleWidth = 680;                ///< canvas units between the left column and the right one
constexpr float kMainYaw = 105, kMainPitch = 14;   ///< degrees: the view the shop opens on, the car's front left
constexpr float kPlateYaw = 165, kPlatePitch = 8;  ///< degrees: the view of the front plate
/// The open tab's face: the accent, dimmed enough that its white label still reads.
const Vec4 kOpenTab = Linear({1.0f, 0.48f, 0.1f, 0.62f});

Object& Element(Object& parent, const std::string& name) {
    Object& made = engine::NewObject(name, &parent);
    made.Add<RectTransform>();
    return made;
}

/// The tools of one tab: a column down the left below the tabs.
/// As tall as the screen allows, or `height` canvas units.
Object& ToolPanel(Object& screen, const std::string& name, float height = 0) {
    Object& panel = Panel(screen, name);
    RectTransform& box = *panel.Get<RectTransform>();
    box.anchorMin = {0, height > 0 ? 1.0f : 0.0f};
    box.anchorMax = {0, 1};
    box.pivot = {0, 1};
    box.sizeDelta = {kPanelWidth, height > 0 ? height : -(kTabsHeight + 2 * Space::kMedium + Space::kMedium)};
    box.anchoredPosition = {Space::kMedium, -(kTabsHeight + 2 * Space::kMedium)};
    panel.SetActive(false);
    return panel;
}

/// A colour square with its hue strip beside it; the square's pick is what the editors get.
ColorPickerModule::QuadPaletteColorPicker& ColourPicker(Object& parent, const std::string& name,
                                                        float side = kPaletteSide) {
    Object& row = Row(parent, name, side);
    Object& square = Element(row, "Palette");
    square.Add<engine::LayoutElement>().preferredSize = Vec2(side);
    square.Add<engine::Image>();
    Object& marker = Element(square, "Pointer");
    marker.Get<RectTransform>()->sizeDelta = Vec2(28);
    marker.Add<engine::Image>().color = Palette::kText;
    auto& palette = square.Add<ColorPickerModule::QuadPaletteColorPicker>();
    palette.pointer = *marker.Get<RectTransform>();
    Object& hues = Element(row, "Hues");
    hues.Add<engine::LayoutElement>().preferredSize = Vec2(56, side);
    hues.Add<engine::Image>();
    Object& hueMarker = Element(hues, "Pointer");
    hueMarker.Get<RectTransform>()->sizeDelta = Vec2(64, 10);
    hueMarker.Add<engine::Image>().color = Palette::kText;
    auto& strip = hues.Add<ColorPickerModule::VerticalStripColorPicker>();
    strip.pointer = *hueMarker.Get<RectTransform>();
    row.Add<ColorPickerModule::ColorPickerMediator>([&](ColorPickerModule::ColorPickerMediator& made) {
        made.verticalStrip = strip;
        made.quadPalette = palette;
    });
    return palette;
}

engine::Slider& RangeSlider(Object& parent, const std::string& label, float low, float high, float value) {
    engine::Slider& slider = Slider(parent, label, 0);
    slider.minValue = low;
    slider.maxValue = high;
    slider.SetValueWithoutNotify(value);
    return slider;
}

/// The tab buttons across the top, and the save button at the right; returns the tabs' faces.
std::vector<PaintTabFace> BuildTabs(Object& screen, paintManager& manager, WheelsCustomization& wheels,
                                    orbit::OrbitCamera* orbit) {
    std::vector<PaintTabFace> faces;
    // On a dark panel of their own: the sky behind them is bright.
    Object& bar = Panel(screen, "Tabs", false);
    engine::LayoutGroup& tabs = bar.Add<engine::LayoutGroup>();
    tabs.axis = engine::LayoutGroup::Axis::Horizontal;
    tabs.spacing = Space::kSmall;
    tabs.padding = Vec4(Space::kSmall);
    tabs.childAlignment = {0, 0.5f};
    tabs.expandHeight = true;
    RectTransform& box = *bar.Get<RectTransform>();
    box.anchorMin = {0, 1};
    box.anchorMax = {1, 1};
    box.pivot = {0.5f, 1};
    box.sizeDelta = {-2 * Space::kMedium, kTabsHeight};
    box.anchoredPosition = {0, -Space::kMedium};
    struct Tab {
        const char* key;
        PaintType type;
    };
    for (Tab tab : {Tab{"paint_main", PaintType::Main}, Tab{"paint_decals", PaintType::Decals},
                    Tab{"paint_text", PaintType::Text}, Tab{"paint_body", PaintType::Body},
                    Tab{"paint_rims", PaintType::Rims}, Tab{"paint_plate", PaintType::Plate}}) {
        engine::Button& button = Button(bar, menu::Text(tab.key));
        button.Owner().name = tab.key;
        CustomizationButton& choice = button.Owner().Add<CustomizationButton>();
        choice._paintType = tab.type;
        button.onClick.Add(&choice, [&choice] { choice.Press(); });
        faces.push_back({tab.type, button.Owner().Get<engine::Image>()});
        if (tab.type == PaintType::Plate) {
            manager._licensePlateButton = button;
            // The plate being typed is in view: the car's nose turns towards the player.
            if (orbit) button.onClick.Add(orbit, [orbit] { orbit->TurnTo(kPlateYaw, kPlatePitch); });
        }
        if (tab.type != PaintType::Rims) continue;
        wheels.rimsButton[0] = button.Owner();
        // A car whose wheels belong to its design shows the tab greyed, in the same place.
        engine::Button& fixed = Button(bar, menu::Text(tab.key));
        fixed.Owner().name = "paint_rims_fixed";
        fixed.interactable = false;
        fixed.Owner().SetActive(false);
        wheels.rimsButton[1] = fixed.Owner();
    }
    engine::Button& back = Button(bar, menu::Text("paint_back"));
    back.Owner().name = "paint_back";
    back.onClick.Add(&manager, [] {
        SceneLoaderService::LoadThroughGame(config::latestLevel.empty() ? paintManager::kDefaultReturn
                                                                        : config::latestLevel);
    });
    engine::Button& save = Button(bar, menu::Text("paint_save"), true);
    save.Owner().name = "paint_save";
    save.onClick.Add(&manager, [&manager] { manager.clickSave(); });
    return faces;
}

/// The colour picker and its two swatches in the left column; returns the finish's column, which shows with it.
Object& BuildBodyPanel(Object& screen, Object*& colours, BodyCustomization& body, paintManager& manager) {
    Object& panel =
        ToolPanel(screen, "Body", kPaletteSide + 2 * Space::kTouchTarget + 2 * Space::kMedium + 2 * Space::kLarge);
    colours = &panel;
    body._colorPicker = ColourPicker(panel, "BodyColour");
    engine::Toggle& base = Toggle(panel, menu::Text("paint_base_colour"), true);
    engine::Toggle& pearl = Toggle(panel, menu::Text("paint_pearl_colour"), false);
    body.toggleColor0 = base;
    body.toggleColor1 = pearl;
    base.onValueChanged.Add(&body, [&body](bool) { body.clickFirstColor(); });
    pearl.onValueChanged.Add(&body, [&body](bool) { body.clickSecondColor(); });
    // The finish has a column of its own on the right, clear of the car.
    Object& finish = Panel(screen, "BodyFinish");
    RectTransform& box = *finish.Get<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = {1, 1};
    box.sizeDelta = {kPanelWidth, 4 * Space::kTouchTarget + 3 * Space::kMedium + 2 * Space::kLarge};
    box.anchoredPosition = {-Space::kMedium, -(kTabsHeight + 2 * Space::kMedium)};
    finish.SetActive(false);
    body.sliderMetallic = Slider(finish, menu::Text("paint_metal"), body.metal);
    body.sliderGlossines = Slider(finish, menu::Text("paint_gloss"), body.gloss);
    body.sliderShinesIntensity = Slider(finish, menu::Text("paint_sparkle"), body.shinesIntensity);
    body.sliderShinesVisible = RangeSlider(finish, menu::Text("paint_flakes"), 100, 2000, body.shinesVisible);
    for (engine::Slider* slider : {body.sliderMetallic.Get(), body.sliderGlossines.Get(),
                                   body.sliderShinesIntensity.Get(), body.sliderShinesVisible.Get()})
        slider->onValueChanged.Add(&manager, [&manager](float) { manager.changeProperties(); });
    return finish;
}

constexpr float kKnobCell = 108;        ///< canvas units: a knob's square, its caption below it
constexpr float kKnobRing = 96;         ///< the ring its handle is turned round or dragged along
constexpr float kKnobHandle = 56;       ///< the handle a finger takes
constexpr float kSizerReach = 30;       ///< how far a sizer's handle rests from the ring's centre
constexpr float kDefaultRadius = 0.3f;  ///< metres: a new decal's radius before the player sizes it

/// A button one of three in a row of the tools' column: its label shrinks to fit when it must.
engine::Button& Narrow(engine::Button& button) {
    constexpr float kWidth = (kPanelWidth - 2 * Space::kLarge - 2 * Space::kMedium) / 3;
    button.Owner().Get<engine::LayoutElement>()->preferredSize.x = kWidth;
    if (engine::Text* label = button.Owner().GetInChildren<engine::Text>()) {
        label->bestFit = true;
        label->maxSize = Type::kBody;
        label->minSize = Type::kCaption * 0.75f;
        label->Box().Stretch({Space::kSmall, 0, Space::kSmall, 0});
    }
    return button;
}

/// A knob of the decal tools: a ring with a handle on it that a finger takes, and its caption beneath. The handle
/// rests `rest` from the ring's centre.
rotateUI& Knob(Object& parent, const std::string& name, const std::string& caption, const std::string& icon,
               Vec2 rest) {
    Object& cell = Element(parent, name);
    cell.Add<engine::LayoutElement>().preferredSize = Vec2(kKnobCell, kKnobCell + Type::kCaption + Space::kSmall);
    Object& ring = Element(cell, name + "Ring");
    ring.Get<RectTransform>()->Pin({0.5f, 1}, Vec2(kKnobRing), {0, -(kKnobCell - kKnobRing) * 0.5f});
    engine::Image& face = ring.Add<engine::Image>();
    face.texture = RoundedTexture();  // its corners are as large as itself: a disc
    face.color = Palette::kSurfaceRaised;
    face.raycastTarget = false;
    Object& inner = Element(ring, "Inside");
    inner.Get<RectTransform>()->Stretch(Vec4(10));
    engine::Image& hollow = inner.Add<engine::Image>();
    hollow.texture = RoundedTexture();
    hollow.color = Palette::kPanel;
    hollow.raycastTarget = false;
    engine::Text& label = Label(cell, caption, Type::kCaption, Palette::kTextMuted);
    label.horizontal = engine::Text::Align::Center;
    label.Box().Pin({0.5f, 0}, {kKnobCell, Type::kCaption + Space::kSmall}, {0, (Type::kCaption + Space::kSmall) / 2});
    Object& handle = Element(ring, name + "Handle");
    handle.Get<RectTransform>()->Pin({0.5f, 0.5f}, Vec2(kKnobHandle), rest);
    engine::Image& grip = handle.Add<engine::Image>();
    grip.texture = RoundedTexture();
    grip.color = Palette::kAccent;
    Icon(handle, icon, Type::kIcon * 0.8f, Palette::kText).raycastTarget = false;
    rotateUI& knob = handle.Add<rotateUI>();
    knob.targetGraphic = grip;
    knob.center = *ring.Get<RectTransform>();
    knob.originalPosition = rest;
    return knob;
}

/// A sizer: dragged out from the ring's centre it grows `size` by `reach` per rest distance, pulled in it shrinks by
/// half that, between `least` and `most`; let go, it springs back and keeps the size.
rotateUI& Sizer(Object& parent, const std::string& name, const std::string& caption, const std::string& icon,
                Vec2 direction, float start, float reach, float least, float most) {
    rotateUI& sizer = Knob(parent, name, caption, icon, direction * kSizerReach);
    sizer.sizer = true;
    sizer.size = sizer.sizeVal = start;
    sizer.sizeAddMax = reach;
    sizer.minVal = least;
    sizer.maxVal = most;
    return sizer;
}

/// The decal tools both decal tabs share: zoom, undo and the resets, and while a decal is in focus the knobs that
/// turn, size, stretch and move it, its flips and the button that prints it.
Object& BuildDecalTools(Object& screen, DecalPaint& decals) {
    Object& panel = ToolPanel(screen, "DecalTools");
    Label(panel, menu::Text("paint_tap_car"), Type::kCaption, Palette::kTextMuted);
    decals.zoomSlider = Slider(panel, menu::Text("paint_zoom"), 0);
    Object& resets = Row(panel, "Resets");
    engine::Button& undo = Narrow(Button(resets, menu::Text("paint_undo")));
    undo.Owner().name = "paint_undo";
    undo.onClick.Add(&decals, [&decals] { decals.clickUndo(); });
    decals.undoBtn = undo.Owner();
    Narrow(Button(resets, menu::Text("paint_clear"))).onClick.Add(&decals, [&decals] { decals.clickClear(); });
    Narrow(Button(resets, menu::Text("paint_original"))).onClick.Add(&decals, [&decals] { decals.clickOriginal(); });

    // Everything that shapes a decal shows only while one is in focus.
    Object& others = Element(panel, "DecalOthers");
    engine::LayoutGroup& column = others.Add<engine::LayoutGroup>();
    column.spacing = Space::kMedium;
    Object& knobs = Row(others, "Knobs", kKnobCell + Type::kCaption + Space::kSmall);
    knobs.Get<engine::LayoutGroup>()->spacing = Space::kSmall;
    Object& turn = Element(knobs, "TurnKnob");
    turn.Add<engine::LayoutGroup>();
    rotateUI& rotator = Knob(turn, "Turn", menu::Text("paint_turn"), "rotate_left", {0, kKnobRing * 0.5f});
    rotator.checkRot = true;
    decals.decalRotator = rotator;
    decals.decalRotatorObj = turn;
    Object& sizes = Element(knobs, "SizeKnobs");
    sizes.Add<engine::LayoutGroup>();
    decals.decalSizer = Sizer(sizes, "Size", menu::Text("paint_size"), "zoom_out_map", Vec2(0.7071f), kDefaultRadius,
                              0.3f, 0.05f, 1.2f);
    decals.defMoversGroup = sizes;
    Object& stretch = Element(knobs, "StretchKnobs");
    engine::LayoutGroup& pair = stretch.Add<engine::LayoutGroup>();
    pair.axis = engine::LayoutGroup::Axis::Horizontal;
    pair.spacing = Space::kSmall;
    decals.decalSizerX = Sizer(stretch, "Width", menu::Text("paint_width"), "swap_horiz", {1, 0}, 1, 0.8f, 0.2f, 4);
    decals.decalSizerY = Sizer(stretch, "Height", menu::Text("paint_height"), "swap_vert", {0, 1}, 1, 0.8f, 0.2f, 4);
    decals.decalSizerX->sizerX = true;
    decals.decalSizerY->sizerY = true;
    decals.xyMoversGroup = stretch;
    stretch.SetActive(false);
    Object& move = Element(knobs, "MoveKnob");
    move.Add<engine::LayoutGroup>();
    rotateUI& mover = Knob(move, "Move", menu::Text("paint_move"), "open_with", Vec2(0));
    decals.decalMover = mover;
    decals.decalMoverObj = move;
    // While the decal is dragged about, the other knobs keep still.
    for (rotateUI* knob : {&rotator, decals.decalSizer.Get(), decals.decalSizerX.Get(), decals.decalSizerY.Get()})
        knob->moverDecal = mover;

    Object& shape = Row(others, "Shape");
    engine::Button& stretchButton = Button(shape, menu::Text("paint_stretch"));
    stretchButton.Owner().name = "paint_stretch";
    stretchButton.onClick.Add(&decals, [&decals] { decals.clickChangeXYDecal(); });
    Button(shape, menu::Text("paint_even")).onClick.Add(&decals, [&decals] { decals.clickAsignXYDecal(); });
    Object& flips = Row(others, "Flips");
    Narrow(Button(flips, menu::Text("paint_flip_x"))).onClick.Add(&decals, [&decals] { decals.clickFlipXDecal(); });
    Narrow(Button(flips, menu::Text("paint_flip_y"))).onClick.Add(&decals, [&decals] { decals.clickFlipYDecal(); });
    engine::Button& done = Narrow(Button(flips, menu::Text("paint_done"), true));
    done.Owner().name = "paint_done";
    done.onClick.Add(&decals, [&decals] { decals.asignNewDecal(); });
    decals.decalChangeOthObj = others;
    return panel;
}

/// The decal's colour, in a column of its own on the right, clear of the car.
Object& BuildDecalColour(Object& screen, DecalPaint& decals) {
    Object& panel = Panel(screen, "DecalColour");
    RectTransform& box = *panel.Get<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = {1, 1};
    box.sizeDelta = {kPanelWidth, kPaletteSide + Type::kCaption + Space::kMedium + 2 * Space::kLarge};
    box.anchoredPosition = {-Space::kMedium, -(kTabsHeight + 2 * Space::kMedium)};
    Label(panel, menu::Text("paint_decal_colour"), Type::kCaption, Palette::kTextMuted);
    decals._decalColorPicker = ColourPicker(panel, "DecalColourPicker");
    panel.SetActive(false);
    return panel;
}

/// Every decal picture as a tile in the tools' place; a tap takes it and closes the choice.
Object& BuildDecalChoice(Object& screen, DecalPaint& decals) {
    constexpr float kTile = 150;
    Object& panel = ToolPanel(screen, "DecalChoice");
    Object& grid = Element(panel, "Tiles");
    grid.Get<RectTransform>()->Stretch(Vec4(Space::kMedium));
    engine::LayoutGroup& layout = grid.Add<engine::LayoutGroup>();
    layout.axis = engine::LayoutGroup::Axis::Grid;
    layout.columns = 3;
    layout.cellSize = Vec2(kTile);
    layout.gridSpacing = Vec2(Space::kMedium);
    for (size_t i = 0; i < decals.pictures.size(); ++i) {
        Object& tile = Element(grid, "DecalTile" + std::to_string(i));
        Object& picture = Element(tile, "Picture");
        picture.Get<RectTransform>()->Stretch(Vec4(Space::kSmall));
        engine::Image& image = picture.Add<engine::Image>();
        image.texture = decals.pictures[i];
        image.preserveAspect = true;
        image.raycastTarget = false;
        engine::Image& face = tile.Add<engine::Image>();
        face.color = Palette::kSurface;
        engine::Button& button = tile.Add<engine::Button>();
        button.targetGraphic = face;
        selectDecalClick& click = tile.Add<selectDecalClick>([](selectDecalClick& made) { made.decalClick = true; });
        button.onClick.Add(&click, [&click] { click.clickN(); });
    }
    panel.SetActive(false);
    return panel;
}

Object& BuildDecalStrip(Object& screen, DecalPaint& decals) {
    Object& panel = Panel(screen, "DecalStrip", false);
    RectTransform& box = *panel.Get<RectTransform>();
    // Centred under the car, in the room right of the tools' column.
    box.Pin({0.5f, 0}, {140 + 2 * 110 + 3 * Space::kTouchTarget + 7 * Space::kMedium, 180},
            {(kPanelWidth + Space::kMedium) / 2, Space::kMedium + 90});
    Object& row = Row(panel, "Pictures", 140);
    row.Get<RectTransform>()->Stretch(Vec4(Space::kMedium));
    IconButton(row, "DecalPrevious", "chevron_left").onClick.Add(&decals, [&decals] { decals.clickNextSpriteBar(); });
    for (size_t i = 0; i < 3; ++i) {
        Object& picture = Element(row, "Decal" + std::to_string(i));
        picture.Add<engine::LayoutElement>().preferredSize = Vec2(i == 1 ? 140 : 110);
        engine::Image& image = picture.Add<engine::Image>();
        image.preserveAspect = true;
        image.color = i == 1 ? Palette::kText : Palette::kTextMuted;
        decals.spritesBar[i] = image;
    }
    IconButton(row, "DecalNext", "chevron_right").onClick.Add(&decals, [&decals] { decals.clickPrevSpriteBar(); });
    engine::Button& choose = IconButton(row, "DecalChoose", "apps");
    CustomizationButton& all = choose.Owner().Add<CustomizationButton>();
    all._paintType = PaintType::Decals;
    all._subPaintType = SubPaintType::SelectDecals;
    choose.onClick.Add(&all, [&all] { all.Press(); });
    panel.SetActive(false);
    return panel;
}

Object& BuildTextPanel(Object& screen, TextManagement& text) {
    // Below the car, where the decal strip is on the Decals tab: the decal tools keep the left column.
    Object& panel = Panel(screen, "TextDecal");
    // Between the tools' column and the colour's.
    panel.Get<RectTransform>()->Pin({0.5f, 0}, {kMiddleWidth, 300}, {0, Space::kMedium + 150});
    panel.SetActive(false);
    text.inputFieldText = InputField(panel, menu::Text("paint_decal_text"), menu::Text("paint_text_hint"));
    StepperParts fonts = Stepper(panel, "Font", menu::Text("paint_font"));
    text.fontsBar[1] = fonts.value;
    fonts.decrease.OnClick([&text](const engine::PointerEvent&) { text.clickNextFontBar(); });
    fonts.increase.OnClick([&text](const engine::PointerEvent&) { text.clickPrevFontBar(); });
    return panel;
}

/// A strip of the wheel tab under its caption: the current item large between the buttons that step on and back,
/// and beneath them the names of the items either side.
std::array<engine::Ref<engine::Text>, 3> WheelStrip(Object& panel, const std::string& name, const std::string& caption,
                                                    std::function<void()> previous, std::function<void()> next) {
    Label(panel, caption, Type::kCaption, Palette::kTextMuted);
    Object& row = Row(panel, name);
    IconButton(row, name + "Previous", "chevron_left").onClick.Add(&row, std::move(previous));
    Object& middle = Element(row, name + "Current");
    engine::LayoutElement& size = middle.Add<engine::LayoutElement>();
    size.preferredSize = {0, Space::kTouchTarget};
    size.flexible = {1, 0};
    engine::Text& current = Label(middle, "", Type::kBody, Palette::kText);
    current.horizontal = engine::Text::Align::Center;
    current.style = engine::FontStyle::Bold;
    current.maxSize = Type::kBody;
    IconButton(row, name + "Next", "chevron_right").onClick.Add(&row, std::move(next));
    Object& around = Row(panel, name + "Around", Type::kCaption + Space::kSmall);
    std::array<engine::Ref<engine::Text>, 3> bar;
    bar[1] = current;
    for (size_t i : {size_t{0}, size_t{2}}) {
        Object& side = Element(around, name + (i == 0 ? "Before" : "After"));
        engine::LayoutElement& half = side.Add<engine::LayoutElement>();
        half.preferredSize = {0, Type::kCaption + Space::kSmall};
        half.flexible = {1, 0};
        engine::Text& text = Label(side, "", Type::kCaption, Palette::kTextMuted);
        text.horizontal = i == 0 ? engine::Text::Align::Start : engine::Text::Align::End;
        text.maxSize = Type::kCaption;
        bar[i] = text;
    }
    return bar;
}

/// The wheels: a strip of rims, a strip of tyres and the rims' colour.
Object& BuildRimsPanel(Object& screen, WheelsCustomization& wheels) {
    Object& panel = ToolPanel(screen, "Rims");
    for (int i = 0; i < WheelsCustomization::kRimCount; ++i)
        wheels.rimName.push_back(menu::Text("rim_" + std::to_string(i)));
    for (int i = 0; i < WheelsCustomization::kTyreCount; ++i)
        wheels.tireName.push_back(menu::Text("tyre_" + std::to_string(i)));
    wheels.rimsBar = WheelStrip(
        panel, "Rim", menu::Text("paint_rim"), [&wheels] { wheels.clickPrevRim(); },
        [&wheels] { wheels.clickNextRim(); });
    wheels.tiresBar = WheelStrip(
        panel, "Tyre", menu::Text("paint_tyre"), [&wheels] { wheels.clickPrevTire(); },
        [&wheels] { wheels.clickNextTire(); });
    Label(panel, menu::Text("paint_rim_colour"), Type::kCaption, Palette::kTextMuted);
    wheels._colorPicker = ColourPicker(panel, "RimColour", kSmallPaletteSide);
    return panel;
}

/// The car on its own: only a word on what to do, under it.
Object& BuildMainPanel(Object& screen) {
    Object& panel = Panel(screen, "MainHint");
    panel.Get<RectTransform>()->Pin({0.5f, 0}, {kMiddleWidth, Type::kBody + 2 * Space::kLarge},
                                    {0, Space::kMedium + (Type::kBody + 2 * Space::kLarge) / 2});
    Label(panel, menu::Text("paint_main_hint"), Type::kBody, Palette::kText).horizontal = engine::Text::Align::Center;
    return panel;
}

Object& BuildPlatePanel(Object& screen, TextManagement& text) {
    Object& panel =
        ToolPanel(screen, "Plate", Type::kCaption + Space::kTouchTarget + Space::kMedium + 2 * Space::kLarge);
    Label(panel, menu::Text("paint_plate_hint"), Type::kCaption, Palette::kTextMuted);
    text.inputFieldPlate = InputField(panel, menu::Text("paint_plate_text"), "ZAVAV");
    return panel;
}

/// Drags anywhere off the panels turn the camera round the car; a tap on the car places a decal.
void BuildLookPad(Object& screen, orbit::OrbitCamera& orbit, DecalPaint& decals) {
    Object& pad = Element(screen, "LookPad");
    pad.SetSiblingIndex(0);
    pad.Get<RectTransform>()->Stretch();
    pad.Add<engine::Image>().color = Vec4(0);
    engine::PointerEvents& events = pad.Add<engine::PointerEvents>();
    events.onDrag.Add(&events, [&orbit, &decals](const engine::PointerEvent& drag) {
        orbit.Look(Vec2(drag.delta.x, -drag.delta.y) * decals.lookSensitivity);
    });
    events.onClick.Add(&events, [&decals](const engine::PointerEvent& tap) {
        if (!tap.dragging) decals.PlaceAt(tap.position);
    });
    // A control as well, so that it can be pressed on like one (the pointer events take the press first).
    pad.Add<engine::Button>();
}

void BuildPaintScene(engine::Scene&) {
    engine::Scenes::Load("render showcase", engine::LoadMode::Additive);
    Object* stand = nullptr;
    Object* eye = nullptr;
    for (Object* root : engine::Scenes::Find("render showcase")->Roots()) {
        if (root->name == "glass pane" || root->name == "pane post") root->SetActive(false);
        if (root->name == "showcase car") stand = root;
        if (root->name == "main camera") eye = root;
    }
    Object& spawn = engine::NewObject("paint spawn point");
    if (stand) {
        spawn.SetPose(stand->Position(), stand->Rotation());
        stand->SetActive(false);
    }

    Object& screen = Screen("Paint");
    paintManager& manager = screen.Add<paintManager>([&](paintManager& made) {
        made.spawnPoint = spawn;
        made.paintSlot = PaintSurface;
        made.plateSlot = PlateSurface;
    });
    Object& editors = engine::NewObject("paint editors", &screen);
    TextManagement& text = editors.Add<TextManagement>();
    BodyCustomization& body = editors.Add<BodyCustomization>();
    DecalPaint& decals = editors.Add<DecalPaint>();
    WheelsCustomization& wheels = editors.Add<WheelsCustomization>();
    manager._wheelsCustomization = wheels;
    decals.textEditor = text;
    decals.pictures = DecalPictures();
    manager._textManagment = text;
    manager._bodyCustomization = body;
    manager._decalPaint = decals;

    Object& target = engine::NewObject("paint camera target", &spawn);
    target.SetLocalPosition({0, 0.6f, 0});
    if (eye) {
        decals.cam = eye->Get<engine::Camera>();
        orbit::OrbitCamera& orbit = eye->Add<orbit::OrbitCamera>([&](orbit::OrbitCamera& made) {
            made.target = target;
            made.distance = decals.wideDistance;
        });
        orbit.Place(kMainYaw, kMainPitch);
        decals.orbitCam = orbit;
        BuildLookPad(screen, orbit, decals);
    }

    std::vector<PaintTabFace> tabFaces = BuildTabs(screen, manager, wheels, decals.orbitCam.Get());
    Object& mainPanel = BuildMainPanel(screen);
    Object* bodyPanel = nullptr;
    Object& finishPanel = BuildBodyPanel(screen, bodyPanel, body, manager);
    Object& decalTools = BuildDecalTools(screen, decals);
    Object& strip = BuildDecalStrip(screen, decals);
    Object& textPanel = BuildTextPanel(screen, text);
    Object& platePanel = BuildPlatePanel(screen, text);
    Object& rimsPanel = BuildRimsPanel(screen, wheels);
    Object& decalColour = BuildDecalColour(screen, decals);
    Object& decalChoice = BuildDecalChoice(screen, decals);
    Object& saving = Element(screen, "Saving");
    saving.Get<RectTransform>()->Stretch();
    saving.Add<engine::Image>().color = Palette::kPanel;
    Label(saving, menu::Text("paint_saving"), Type::kHeading);
    saving.SetActive(false);
    manager.loadUI = saving;

    screen.Add<PaintUiController>([&](PaintUiController& made) {
        made._paintPanelsHolders = {{PaintType::Main, {&mainPanel}},
                                    {PaintType::Decals, {decalTools, strip, decalColour}},
                                    {PaintType::Text, {decalTools, textPanel, decalColour}},
                                    {PaintType::Body, {bodyPanel, &finishPanel}},
                                    {PaintType::Rims, {rimsPanel}},
                                    {PaintType::Plate, {platePanel}}};
        made._subPaintPanelsHolders = {{PaintType::Decals, SubPaintType::SelectDecals, {decalChoice}, {decalTools}}};
        made.tabFaces = tabFaces;
        made.openTabColour = kOpenTab;
        made.closedTabColour = Palette::kSurfaceRaised;
    });
}

}  // namespace

void RegisterPaintScene() { engine::Scenes::Register(paintManager::kSceneName, BuildPaintScene); }

}  // namespace content
