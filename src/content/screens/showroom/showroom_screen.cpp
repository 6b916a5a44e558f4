/*
 * Builds the car showroom over the HUD: a scrolling catalogue on the left, the sheet of a car on
 * the right, a page of one car's variants in the catalogue's place, and the pop-ups. BuildShowroom
 * makes the widgets first, gives them to a showcaseStats component, and then wires the buttons to
 * its methods, so clicks run from the widgets to that one component. Catalogue tiles are built
 * before it exists and look it up through its static instance when picked. The variant tiles are
 * not built with the screen but registered as templates by RegisterShowroomTiles, which has to run
 * before anything creates them.
 */
#include "content/screens/showroom/showroom_screen.h"

#include <algorithm>
#include <string>

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "framework/ui/layout/endless_rotation.h"
#include "game/garage/pictures/car_picture_studio.h"
#include "game/garage/showroom/car_element_view.h"
#include "game/garage/showroom/car_info_view.h"
#include "game/garage/showroom/car_interactive_buttons_state_machine.h"
#include "game/garage/showroom/car_preset_view.h"
#include "game/garage/showroom/glyph_warmer.h"
#include "game/garage/showroom/remote_gated_car_cards.h"
#include "game/garage/showroom/rewarded_ad_counter_view.h"
#include "game/garage/showroom/showcase_stats.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/reward/seven_day_reward_rules.h"
#include "game/shell/reward/tank_garage_disabler.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

constexpr int kOverHud = 40;  ///< canvas sorting order: over the HUD, under the pause menu and the ad cards
constexpr float kEdge = 48;   ///< the HUD's distance from the screen's edges, canvas units
constexpr float kMargin = 60;
constexpr float kCatalogueWidth = 1090;
constexpr float kSheetWidth = 690;
constexpr float kGap = 20;
// Works out as -(1090 + 20 + 690) / 2 = -900: the catalogue spans -900 to 190 and the sheet 210 to
// 900, measured from the screen's centre.
constexpr float kLayoutLeft = -(kCatalogueWidth + kGap + kSheetWidth) / 2;  ///< both panels centred together
constexpr int kColumns = 3;
constexpr float kTileWidth = 320;
// A 16:9 picture, 320 by 180, which with the name box makes a tile 232 high.
constexpr float kPictureHeight = kTileWidth * 9 / 16;
constexpr float kNameHeight = 52;
constexpr float kTileHeight = kPictureHeight + kNameHeight;
constexpr float kHeaderHeight = Space::kTouchTarget;
constexpr float kSheetPictureHeight = (kSheetWidth - 2 * Space::kLarge) * 9 / 16;
constexpr float kSpecRowHeight = 40;
constexpr int kSpecColumns = 2;
constexpr float kSpecColumnGap = Space::kLarge;
constexpr float kLoadingTurnPerFrame = 6;  ///< degrees, clockwise
constexpr float kTileLoadingSize = Type::kIcon;
constexpr float kSheetLoadingSize = Type::kIcon * 1.6f;
constexpr float kPopupWidth = 720;
constexpr float kPopupHeight = 400;
// A pop-up stacks its icon, title and detail down from the top edge, and keeps its button on the bottom edge.
constexpr float kPopupIconSize = Type::kIcon * 1.6f;
// Measured down from the pop-up's top edge; each later offset adds the height of the line before
// it.
constexpr float kPopupTitleTop = Space::kLarge + kPopupIconSize + Space::kSmall;
constexpr float kPopupTitleHeight = 60;
constexpr float kPopupDetailTop = kPopupTitleTop + kPopupTitleHeight;
constexpr float kPopupDetailHeight = 60;
// The pop-up's height is fixed while the spacing comes from the kit, so a larger kit size that no
// longer fits stops the build here.
static_assert(kPopupDetailTop + kPopupDetailHeight + Space::kSmall <=
                  kPopupHeight - Space::kLarge - Space::kTouchTarget,
              "the detail line must end above the pop-up's button");
const Vec4 kPopupFace = Linear({0.055f, 0.063f, 0.082f, 0.98f});
const Vec4 kDim = Linear({0.02f, 0.02f, 0.03f, 0.6f});
const Vec4 kTileUnselected = Linear({0.12f, 0.13f, 0.16f, 0.95f});
const Vec4 kCooldownShade = Linear({0.1f, 0.1f, 0.12f, 0.92f});
const Vec4 kTileLocked = Linear({0.22f, 0.2f, 0.2f, 0.95f});

// An empty child that already has a RectTransform, because callers dereference that component
// straight away.
Object& Element(Object& parent, const std::string& name) {
    Object& made = NewObject(name, &parent);
    made.Add<RectTransform>();
    return made;
}

/// The mark that turns in the middle of a picture until the studio has photographed its car.
Object& LoadingMark(Object& picture, float size) {
    // The mark is handed back as an object so that the picture's view can hold it and switch it
    // off.
    Text& mark = Icon(picture, "autorenew", size, Palette::kTextMuted);
    mark.Owner().name = "Loading";
    mark.Owner().Add<framework::EndlessRotation>().SetSpeed({0, 0, -kLoadingTurnPerFrame});
    return mark.Owner();
}

/// A rounded face in the kit's shape, its corners `corner` canvas units round.
Image& RoundedFace(Object& on, Vec4 colour, float corner = Space::kCorner) {
    constexpr float kTextureCorner = 28;  ///< texture pixels of the kit's rounded texture
    Image& face = on.Add<Image>();
    face.texture = RoundedTexture();
    face.type = Image::Type::Sliced;
    face.border = Vec4(kTextureCorner);
    // The border is given in texture pixels and this scales it to canvas units: a corner of 14
    // gives 14 / 28 = 0.5, and one of 28 gives 1.
    face.borderScale = corner / kTextureCorner;
    face.color = colour;
    return face;
}

/// Fixed at `left` canvas units from the screen's centre, `width` wide, the screen's height less the margins.
Object& Column(Object& screen, const std::string& name, float left, float width) {
    Object& panel = Panel(screen, name, false);
    RectTransform& box = *panel.Get<RectTransform>();
    // Both anchors share the centre in x, so the width is absolute, but they span the screen in y,
    // so the height is a difference: on a canvas 1080 high, -2 * 60 leaves a panel of 960. The
    // pivot on the left edge makes `left` the position of that edge.
    box.anchorMin = {0.5f, 0};
    box.anchorMax = {0.5f, 1};
    box.pivot = {0, 0.5f};
    box.sizeDelta = {width, -2 * kMargin};
    box.anchoredPosition = {left, 0};
    return panel;
}

// An empty named text that fills its parent less `inset`, given as left, bottom, right, top.
// Callers set the words and alignment afterwards, and may narrow the box again.
Text& Line(Object& parent, const std::string& name, float size, Vec4 colour, Vec4 inset) {
    Text& text = Label(parent, "", size, colour);
    text.Owner().name = name;
    text.Box().Stretch(inset);
    return text;
}

/// A panel's title across its top edge.
/// `left` canvas units from the panel's left edge.
Text& PanelTitle(Object& panel, const std::string& title, float left = Space::kLarge) {
    Text& text = Line(panel, "Title", Type::kHeading, Palette::kText, {left, 0, Space::kLarge, 0});
    text.text = title;
    text.style = FontStyle::Bold;
    RectTransform& box = text.Box();
    // Line has stretched the text over the whole panel. Raising the lower anchor to the top edge
    // folds that into a strip, so sizeDelta.y becomes its plain height while the left and right
    // insets stay. This must follow the stretch.
    box.anchorMin.y = 1;
    box.pivot = {0.5f, 1};
    box.sizeDelta.y = kHeaderHeight;
    box.anchoredPosition.y = -Space::kMedium;
    return text;
}

/// The name box along a tile's bottom edge.
Text& TileName(Object& tile, Image*& box) {
    // The same folding as in PanelTitle, but towards the bottom edge. The box's image goes out
    // through `box`, because the tile's view recolours it apart from the text.
    Object& nameBox = Element(tile, "Name");
    RectTransform& nameRect = *nameBox.Get<RectTransform>();
    nameRect.Stretch();
    nameRect.anchorMax.y = 0;
    nameRect.pivot = {0.5f, 0};
    nameRect.sizeDelta.y = kNameHeight;
    box = &RoundedFace(nameBox, kTileUnselected, Space::kSmall);
    // Taps on the name fall through to what lies behind it, which in a catalogue tile is the face
    // that its button uses.
    box->raycastTarget = false;
    Text& name = Line(nameBox, "Label", Type::kCaption, Palette::kText, {Space::kSmall, 0, Space::kSmall, 0});
    name.horizontal = Text::Align::Center;
    name.style = FontStyle::Bold;
    return name;
}

// One catalogue tile for `car`. The button sits on the tile itself, and the picture and the name
// box take no taps, so they do not get in its way. The caller still has to call Initialize with
// the car's ID, picture and name.
CarElementView& Tile(Object& grid, const CarData& car) {
    Object& tile = Element(grid, "Car" + std::to_string(car.ID));
    Image& face = RoundedFace(tile, Palette::kSurface);
    engine::Button& button = tile.Add<engine::Button>();
    button.targetGraphic = face;
    Object& picture = Element(tile, "Picture");
    picture.Get<RectTransform>()->Stretch({0, kNameHeight, 0, 0});
    Image& image = picture.Add<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    Image* box = nullptr;
    Text& name = TileName(tile, box);
    Text& lock = Icon(picture, "lock", Type::kIcon, Palette::kText);
    lock.Owner().name = "Lock";
    lock.Box().Pin({1, 1}, Vec2(Type::kIcon * 1.2f), {-Space::kSmall, -Space::kSmall});
    lock.Box().pivot = {1, 1};
    // The callback captures this function's locals by reference, so it relies on Add running it
    // before it returns. The other views in this file are filled in the same way.
    return tile.Add<CarElementView>([&](CarElementView& view) {
        view._carImage = image;
        view._carNameText = name;
        view._carNameBox = *box;
        view._button = button;
        view._loading = LoadingMark(picture, kTileLoadingSize);
        view._lock = lock.Owner();
        view._selectedColor = Palette::kAccent;
        view._unselectedColor = kTileUnselected;
        view._lockedColor = kTileLocked;
        view.onPicked = [](int carId) {
            // Looked up at each tap, since showcaseStats is added only after the tiles are made.
            // Without an instance the tap does nothing.
            if (showcaseStats* showroom = showcaseStats::instance.Get()) showroom->selectCar(carId);
        };
    });
}

// With the pivot in the same corner as the anchor, `at` is the distance between the top right
// corners of the button and its parent, so it takes negative values to move inwards.
engine::Button& CloseButton(Object& parent, Vec2 at) {
    engine::Button& close = IconButton(parent, "CloseButton", "close");
    RectTransform& box = *close.Owner().Get<RectTransform>();
    box.Pin({1, 1}, Vec2(Space::kTouchTarget), at);
    box.pivot = {1, 1};
    return close;
}

// Refers to objects in the scene and owns neither. `cover` is the full-screen parent of the
// pop-up's panel, so switching it on or off shows or hides the whole pop-up.
struct Popup {
    Object& cover;
    engine::Button& ok;
};

/// A pop-up over the showroom with a title, a line and an OK button; hidden until shown.
Popup MakePopup(Object& screen, const std::string& name, const std::string& title, const std::string& detail,
                const std::string& icon) {
    Object& cover = Element(screen, name);
    cover.Get<RectTransform>()->Stretch();
    // The dim image keeps its raycast target, so the cover also takes the taps meant for the
    // showroom behind it.
    cover.Add<Image>().color = kDim;
    Object& panel = Panel(cover, "Panel", false);
    panel.Get<RectTransform>()->Pin({0.5f, 0.5f}, {kPopupWidth, kPopupHeight});
    panel.Get<Image>()->color = kPopupFace;  // the grid behind must not show through the message
    Text& mark = Icon(panel, icon, Type::kIcon * 1.4f, Palette::kAccent);
    mark.Box().Pin({0.5f, 1}, Vec2(kPopupIconSize), {0, -Space::kLarge});
    // The lower inset is what remains of the panel below the title: with `top` as the upper inset,
    // 400 - top - 60 leaves a strip exactly 60 high. The detail line is cut out in the same way.
    Text& heading =
        Line(panel, "Title", Type::kHeading, Palette::kText,
             {Space::kLarge, kPopupHeight - kPopupTitleTop - kPopupTitleHeight, Space::kLarge, kPopupTitleTop});
    heading.text = title;
    heading.style = FontStyle::Bold;
    heading.horizontal = Text::Align::Center;
    Text& line =
        Line(panel, "Detail", Type::kBody, Palette::kTextMuted,
             {Space::kLarge, kPopupHeight - kPopupDetailTop - kPopupDetailHeight, Space::kLarge, kPopupDetailTop});
    line.text = detail;
    line.horizontal = Text::Align::Center;
    engine::Button& ok = Button(panel, menu::Text("ok"), true);
    ok.Owner().name = "CloseButton";
    ok.submitOnEnter = true;
    ok.Owner().Get<RectTransform>()->Pin({0.5f, 0}, {320, Space::kTouchTarget}, {0, Space::kLarge});
    // `cover` is a reference, so the lambda reaches the scene object itself and not a local of
    // this function. Callers can add further handlers to the same button; closing the pop-up is
    // already taken care of here.
    ok.onClick.Add(&cover, [&cover] { cover.SetActive(false); });
    cover.SetActive(false);
    return {cover, ok};
}

// `content` is the parent for new tiles and `scroll` the view that moves it.
struct TileGrid {
    Object* content;
    ScrollView* scroll;
};

/// A scrolling grid of car-sized tiles below a panel's title.
TileGrid ScrollingTiles(Object& panel, const std::string& name) {
    Object& view = Element(panel, name);
    view.Get<RectTransform>()->Stretch(
        {Space::kMedium, Space::kMedium, Space::kMedium, kHeaderHeight + Space::kMedium * 2});
    view.Add<Image>().color = Vec4(0);  // the whole list takes drags, gaps included
    view.Add<RectMask>();
    Object& grid = Element(view, "Content");
    RectTransform& gridBox = *grid.Get<RectTransform>();
    // The content hangs from the top edge with its pivot there, so when the size fitter makes it
    // taller it grows downwards and the first row stays in place. A zero sizeDelta keeps it as
    // wide as the view.
    gridBox.anchorMin = {0, 1};
    gridBox.anchorMax = {1, 1};
    gridBox.pivot = {0.5f, 1};
    gridBox.sizeDelta = Vec2(0);
    LayoutGroup& layout = grid.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Grid;
    layout.columns = kColumns;
    // Three columns take 3 * 320 = 960 units, plus two medium gaps and the small padding on both
    // sides. That has to fit in the panel's 1090 less its two medium insets, so the column count,
    // the tile width and the panel width depend on one another.
    layout.cellSize = {kTileWidth, kTileHeight};
    layout.gridSpacing = Vec2(Space::kMedium);
    layout.padding = Vec4(Space::kSmall);
    grid.Add<ContentSizeFitter>();
    ScrollView& scroll = view.Add<ScrollView>();
    scroll.content = gridBox;
    return {&grid, &scroll};
}

/// A picture above a tile's name box that takes the tile's taps.
engine::Button& TilePicture(Object& tile, const std::string& name, Image*& picture) {
    // Unlike the picture of a catalogue tile, this one keeps its raycast target, because its
    // button sits on the picture and not on the tile.
    Object& view = Element(tile, name);
    view.Get<RectTransform>()->Stretch({0, kNameHeight, 0, 0});
    picture = &view.Add<Image>();
    picture->preserveAspect = true;
    engine::Button& button = view.Add<engine::Button>();
    button.targetGraphic = *picture;
    return button;
}

/// "itemBoxes/PresetCar": one slot tile of the single-car page, the car as delivered or a saved variant.
void BuildPresetCarTile(Object& tile) {
    tile.name = "PresetCar";
    tile.Add<RectTransform>();
    // The tile's background takes no taps: they belong to the pictures and to the paint button.
    RoundedFace(tile, Palette::kSurface).raycastTarget = false;
    Image* carPicture = nullptr;
    Image* preview = nullptr;
    // Both pictures fill the same area above the name. The view gets their objects separately, as
    // `_carView` and `_emptyView`, so it can show one without the other.
    engine::Button& carButton = TilePicture(tile, "SlotCar", carPicture);
    engine::Button& variantButton = TilePicture(tile, "SlotVariant", preview);
    Image* box = nullptr;
    Text& name = TileName(tile, box);
    // Made after the two pictures, so it lies over their corner and gets the taps there.
    engine::Button& paint = IconButton(tile, "PaintSlot", "brush");
    RectTransform& paintBox = *paint.Owner().Get<RectTransform>();
    paintBox.Pin({1, 1}, Vec2(Space::kTouchTarget), {-Space::kSmall, -Space::kSmall});
    paintBox.pivot = {1, 1};
    tile.Add<CarPresetView>([&](CarPresetView& view) {
        view._carImage = *carPicture;
        view._carRawImage = *preview;
        // The view takes lists of name texts and name boxes; this tile has one of each.
        view._carNameTexts = {name};
        view._carNameBoxes = {*box};
        view._selectedColor = Palette::kAccent;
        view._unSelectedColor = kTileUnselected;
        view._carView = carButton.Owner();
        view._emptyView = variantButton.Owner();
        view._customizeSlot = paint.Owner();
        view._carButton = carButton;
        view._customizedCarButton = variantButton;
        view._customizeButton = paint;
    });
}

/// "itemBoxes/CreateNewCarVariant": the tile that asks for a new variant.
void BuildNewVariantTile(Object& tile) {
    tile.name = "NewVariant";
    tile.Add<RectTransform>();
    Image& face = RoundedFace(tile, Palette::kSurface);
    engine::Button& button = tile.Add<engine::Button>();
    button.targetGraphic = face;
    Text& plus = Icon(tile, "add_circle_outline", Type::kIcon * 2, Palette::kAccent);
    // Raised by half the name box, 52 / 2 = 26 units, which centres the icon in the area above the
    // name.
    plus.Box().Pin({0.5f, 0.5f}, Vec2(Type::kIcon * 2.4f), {0, kNameHeight / 2});
    Image* box = nullptr;
    // The box is asked for only because TileName needs somewhere to put it; nothing recolours it
    // here, so it keeps the unselected colour.
    TileName(tile, box).text = menu::Text("showroom_new_variant");
    tile.Add<CreateNewCarVariant>([&](CreateNewCarVariant& made) { made._button = button; });
}

// Raw pointers into the scene. `holder` is the grid that takes the slot tiles, and it is empty
// when the page is built.
struct SingleCar {
    Object* panel;
    Object* holder;
    engine::Button* back;
};

/// The single-car page in the catalogue's place: the shown car's slot tiles and the new-variant tile.
SingleCar BuildSingleCar(Object& screen) {
    Object& panel = Column(screen, "SingleCar", kLayoutLeft, kCatalogueWidth);
    // The title starts further right than on the other panels, to leave room for the back button
    // and a medium gap on either side of it.
    PanelTitle(panel, menu::Text("showroom_variants"), Space::kMedium + Space::kTouchTarget + Space::kMedium);
    engine::Button& back = IconButton(panel, "SlotsBack", "arrow_back");
    RectTransform& backBox = *back.Owner().Get<RectTransform>();
    backBox.Pin({0, 1}, Vec2(Space::kTouchTarget), {Space::kMedium, -Space::kMedium});
    backBox.pivot = {0, 1};
    TileGrid list = ScrollingTiles(panel, "Slots");
    // The page fills exactly the same column as the catalogue, so it starts hidden and the two are
    // meant to take turns.
    panel.SetActive(false);
    return {&panel, list.content, &back};
}

/// A question over the showroom with a confirm and a cancel button; hidden until asked.
Popup MakeQuestion(Object& screen, const std::string& name, const std::string& title, const std::string& detail,
                   const std::string& confirm) {
    // Reuses the pop-up and turns its OK button into the confirm button, which keeps the handler
    // that closes the cover. What confirming leads to is added by BuildShowroom.
    Popup asked = MakePopup(screen, name, title, detail, "brush");
    RectTransform& okBox = *asked.ok.Owner().Get<RectTransform>();
    // The two buttons move apart by the same amount from the centre. Their positions differ by 320
    // + kMedium and each is 320 wide, so a medium gap is left between them.
    okBox.anchoredPosition.x = (320 + Space::kMedium) / 2;
    asked.ok.Owner().name = "PaintConfirm";
    // MakePopup has already switched the cover off, so the search must include inactive objects to
    // find the label.
    if (Text* label = asked.ok.Owner().GetInChildren<Text>(true)) label->text = confirm;
    Object& panel = *asked.ok.Owner().Parent();
    // submitOnEnter is set only on the confirm button, so cancelling takes a click on this one.
    engine::Button& cancel = Button(panel, menu::Text("cancel"));
    cancel.Owner().name = "PaintCancel";
    cancel.Owner().Get<RectTransform>()->Pin({0.5f, 0}, {320, Space::kTouchTarget},
                                             {-(320 + Space::kMedium) / 2, Space::kLarge});
    // `asked.cover` is itself a reference, so this names the scene object and the handler below
    // does not depend on the local `asked`.
    Object& cover = asked.cover;
    cancel.onClick.Add(&cover, [&cover] { cover.SetActive(false); });
    return asked;
}

// `tiles` is indexed by car ID and not by place in the grid; an ID without a car leaves an empty
// reference.
struct Catalogue {
    Object* panel;
    ScrollView* scroll;
    std::vector<Ref<CarElementView>> tiles;
};

Catalogue BuildCatalogue(Object& screen, CarPictureStudio& studio) {
    Object& panel = Column(screen, "Catalogue", kLayoutLeft, kCatalogueWidth);
    PanelTitle(panel, menu::Text("showroom"));
    TileGrid list = ScrollingTiles(panel, "Cars");
    Object& grid = *list.content;
    Catalogue made{&panel, list.scroll, {}};
    for (const auto& car : CarCatalogue::Load()) {
        // The ID becomes an index into `tiles` below, so negative ones are left out along with
        // null entries.
        if (!car || car->ID < 0) continue;
        CarElementView& tile = Tile(grid, *car);
        tile.Initialize(car->ID, studio.Picture(car->ID), car->name);
        if (car->ID == SevenDayRewardRules::kTankCarId) tile.Owner().Add<TankGarageDisabler>();
        // Grows the list to reach this ID and never shrinks it, so cars may come in any order.
        // With the IDs 0, 4 and 1 the size goes 1, 5, 5, and entries 2 and 3 stay empty. If an ID
        // came twice, both tiles would stand in the grid but the list would keep the later one.
        if (made.tiles.size() <= static_cast<size_t>(car->ID)) made.tiles.resize(static_cast<size_t>(car->ID) + 1);
        made.tiles[static_cast<size_t>(car->ID)] = tile;
    }
    // Added after the loop, when all the tiles are already in the grid.
    grid.Add<RemoteGatedCarCards>();
    return made;
}

// What BuildShowroom needs from the sheet: the three components to give to showcaseStats and the
// three buttons to wire to it.
struct Sheet {
    CarInfoView* info;
    CarInteractiveButtonsStateMachine* buttons;
    RewardedAdCounterView* counter;
    engine::Button* spawn;
    engine::Button* unlock;
    engine::Button* customise;
};

// Fills the sheet from both ends: the picture, names and specs go down from the top edge with a
// running offset, while the buttons and the unlock line are fixed to the bottom edge. The
// components that show and hide parts are added last, once those parts exist.
Sheet BuildSheet(Object& screen) {
    Object& panel = Column(screen, "Sheet", kLayoutLeft + kCatalogueWidth + kGap, kSheetWidth);
    CarInfoView& info = panel.Add<CarInfoView>();
    Object& picture = Element(panel, "Picture");
    RectTransform& pictureBox = *picture.Get<RectTransform>();
    pictureBox.Pin({0.5f, 1}, {kSheetWidth - 2 * Space::kLarge, kSheetPictureHeight}, {0, -Space::kLarge});
    pictureBox.pivot = {0.5f, 1};
    Image& image = picture.Add<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    info.carImg = image;
    info.pictureLoading = LoadingMark(picture, kSheetLoadingSize);

    // The distance from the panel's top edge to the next free line. Everything placed below moves
    // it on, so the order of the calls is the order on the sheet.
    float top = Space::kLarge + kSheetPictureHeight + Space::kMedium;
    // Puts a text at `top` and then moves `top` down by its height: after the brand's 34 units the
    // name starts 34 lower.
    auto placed = [&](const std::string& name, float size, Vec4 colour, float height) -> Text& {
        Text& text = Line(panel, name, size, colour, Vec4(0));
        RectTransform& box = text.Box();
        box.Pin({0.5f, 1}, {kSheetWidth - 2 * Space::kLarge, height}, {0, -top});
        box.pivot = {0.5f, 1};
        top += height;
        return text;
    };
    Text& brand = placed("Brand", Type::kCaption, Palette::kAccent, 34);
    brand.style = FontStyle::Bold;
    info.brandName = brand;
    Text& name = placed("NameYear", Type::kHeading, Palette::kText, 56);
    name.style = FontStyle::Bold;
    info.nameYear = name;
    top += Space::kSmall;

    struct Spec {
        const char* key;
        // A pointer to member, so the loop below can store each value's text in the right field of
        // CarInfoView. A new spec needs one entry in the table and no further code.
        Ref<Text> CarInfoView::*field;
        bool wide = false;  ///< takes a whole row
    };
    // The order decides the layout. The first four specs fill two rows, power and torque take one
    // row each, and the last four fill two more: six rows of 40, 240 units in all.
    const Spec specs[] = {{"sheet_pp", &CarInfoView::PP},
                          {"sheet_drivetrain", &CarInfoView::driveTrain},
                          {"sheet_displacement", &CarInfoView::displacement},
                          {"sheet_aspiration", &CarInfoView::aspiration},
                          {"sheet_power", &CarInfoView::maxPower, true},
                          {"sheet_torque", &CarInfoView::maxTorque, true},
                          {"sheet_length", &CarInfoView::length},
                          {"sheet_width", &CarInfoView::width},
                          {"sheet_height", &CarInfoView::height},
                          {"sheet_weight", &CarInfoView::weight}};
    // Two columns of label and value, filled row by row; a wide spec takes a row of its own.
    const float columnWidth = (kSheetWidth - 2 * Space::kLarge - kSpecColumnGap) / kSpecColumns;
    const float labelWidth = columnWidth * 0.5f;
    int column = 0;
    for (const Spec& spec : specs) {
        // Closes a half-filled row before a wide one, which would otherwise start on top of the
        // narrow spec to its left. In the present table the narrow specs come in pairs, so each
        // wide one already starts on a fresh row.
        if (spec.wide && column > 0) {
            column = 0;
            top += kSpecRowHeight;
        }
        float width = spec.wide ? kSheetWidth - 2 * Space::kLarge : columnWidth;
        Object& row = Element(panel, spec.key);
        RectTransform& box = *row.Get<RectTransform>();
        box.Pin({0, 1}, {width, kSpecRowHeight}, {Space::kLarge + column * (columnWidth + kSpecColumnGap), -top});
        box.pivot = {0, 1};
        // A wide spec counts as filling both columns, so the check below ends its row just as it
        // does after a second narrow one.
        column = spec.wide ? kSpecColumns : column + 1;
        if (column >= kSpecColumns) {
            column = 0;
            top += kSpecRowHeight;
        }
        Text& label = Label(row, menu::Text(spec.key), Type::kCaption, Palette::kTextMuted);
        // Anchors are shares of the row, so the fixed label width is divided by the row's own
        // width. That gives 0.5 in a narrow row and less than a quarter in a wide one, and the
        // labels in the left column all end at the same place.
        label.Box().anchorMax.x = labelWidth / width;
        Text& value = Label(row, "", Type::kCaption, Palette::kText);
        value.Box().anchorMin.x = labelWidth / width;
        value.horizontal = Text::Align::End;
        value.Owner().name = "Value";
        info.*spec.field = value;
    }

    // The actions along the bottom edge: drive the car, or watch an ad towards it.
    // `share` of the bottom edge's width, from `from` (0 left, 1 right) across it.
    const float bottomWidth = kSheetWidth - 2 * Space::kLarge;
    auto bottomButton = [&](Object& parent, const std::string& name, const std::string& label, const std::string& icon,
                            bool primary = true, float share = 1, float from = 0) -> engine::Button& {
        engine::Button& button = Button(parent, label, primary, icon);
        button.Owner().name = name;
        RectTransform& box = *button.Owner().Get<RectTransform>();
        // A button that shares the edge gives up half a small gap. With shares of 0.6 and 0.4, the
        // first ends that much before 60 % of the width and the second starts that much after it,
        // so a whole small gap parts them and the second still ends at the right edge. A
        // full-width button loses nothing.
        float width = bottomWidth * share - (share < 1 ? Space::kSmall / 2 : 0);
        box.Pin(
            {0.5f, 0}, {width, Space::kTouchTarget},
            {-bottomWidth / 2 + bottomWidth * from + width / 2 + (from > 0 ? Space::kSmall / 2 : 0), Space::kLarge});
        box.pivot = {0.5f, 0};
        return button;
    };
    // A car the player may drive can also be painted: both actions come and go together, side by side.
    constexpr float kDriveShare = 0.6f;
    // Stretched over the whole panel, so bottomButton's offsets mean the same here as on the panel
    // itself. It has no image of its own and only groups the two buttons.
    Object& driveActions = Element(panel, "DriveActions");
    driveActions.Get<RectTransform>()->Stretch();
    engine::Button& spawn =
        bottomButton(driveActions, "SpawnCar", menu::Text("showroom_drive"), "directions_car", true, kDriveShare);
    // Words alone: the narrower button has no room for an icon beside them.
    engine::Button& customise = bottomButton(driveActions, "CustomiseCar", menu::Text("showroom_customise"), "", false,
                                             1 - kDriveShare, kDriveShare);
    // Lies on the same strip as the drive actions, so only one of the two should be visible at a
    // time; the state machine below is given both.
    engine::Button& unlock = bottomButton(panel, "UnlockCar", menu::Text("showroom_unlock"), "smart_display");
    Object& unlockInfo = Element(panel, "UnlockInfo");
    RectTransform& infoBox = *unlockInfo.Get<RectTransform>();
    infoBox.Pin({0.5f, 0}, {kSheetWidth - 2 * Space::kLarge, 44},
                {0, Space::kLarge + Space::kTouchTarget + Space::kSmall});
    infoBox.pivot = {0.5f, 0};
    Text& note = Line(unlockInfo, "Note", Type::kCaption, Palette::kTextMuted, Vec4(0));
    note.text = menu::Text("showroom_locked");
    // Shares the strip with the note, set against its right end.
    Text& counter = Line(unlockInfo, "Counter", Type::kBody, Palette::kAccent, Vec4(0));
    counter.horizontal = Text::Align::End;
    counter.style = FontStyle::Bold;
    // While the car's ad cools down a dark cover with the seconds left lies over the unlock button and takes its taps.
    Object& blocker = Element(unlock.Owner(), "Cooldown");
    blocker.Get<RectTransform>()->Stretch();
    Image& blockerFace = RoundedFace(blocker, kCooldownShade);
    Text& seconds = Line(blocker, "Seconds", Type::kBody, Palette::kText, Vec4(0));
    seconds.horizontal = Text::Align::Center;
    seconds.style = FontStyle::Bold;

    RewardedAdCounterView& counterView = panel.Add<RewardedAdCounterView>([&](RewardedAdCounterView& view) {
        view._requierCounterText = counter;
        view._buttonBlocker = blockerFace;
        view._countdownText = seconds;
    });
    CarInteractiveButtonsStateMachine& buttons =
        panel.Add<CarInteractiveButtonsStateMachine>([&](CarInteractiveButtonsStateMachine& machine) {
            // The state machine gets the group and not the drive button, so the paint button is
            // switched along with it.
            machine._spawnBtn = driveActions;
            machine._unlockBtn = unlock.Owner();
            machine._rewardedUnlockInfo = unlockInfo;
        });
    // The values must follow the order of Sheet's fields. The last three are all button pointers,
    // so swapping two of them would still compile and would wire the wrong action.
    return {&info, &buttons, &counterView, &spawn, &unlock, &customise};
}

void BuildEntry(Object& hud) {
    engine::Button& button = IconButton(hud, "Showroom", "garage");
    RectTransform& box = *button.Owner().Get<RectTransform>();
    // In the top left corner, right of the features button; the top right belongs to the views and the pause.
    float left = kEdge;
    // The HUD's features button has to exist by now to be found; without it the entry goes to the
    // corner itself, 48 units in. Taking position plus width as its right edge assumes that it is
    // placed by its left edge: at 48 with a width of 100, this gives 148 plus a medium gap.
    if (Object* features = hud.Find("Features")) {
        const RectTransform& beside = *features->Get<RectTransform>();
        left = beside.anchoredPosition.x + beside.sizeDelta.x + Space::kMedium;
    }
    box.Pin({0, 1}, Vec2(Space::kTouchTarget), {left, -kEdge});
    box.pivot = Vec2(0, 1);
    button.Owner().Get<Image>()->color = Palette::kPanel;  // the HUD's root wires it to the level driver
}

}  // namespace

// Only registers the two builders under showcaseStats' paths; a tile is built when something asks
// for its path.
void RegisterShowroomTiles() {
    engine::Resources::RegisterTemplate(showcaseStats::kPresetCarPath, BuildPresetCarTile);
    engine::Resources::RegisterTemplate(showcaseStats::kNewVariantPath, BuildNewVariantTile);
}

// Builds everything once for the given HUD and leaves it hidden. The returned component lives on
// the screen object, so the reference is good for as long as that screen is.
showcaseStats& BuildShowroom(Object& hud) {
    // Made first, because the catalogue asks it for a picture for every tile. It is an object of
    // its own, outside the screen, and so has to be switched off separately below.
    CarPictureStudio& studio = NewObject("car pictures").Add<CarPictureStudio>();
    Object& screen = Screen("Showroom", kOverHud);
    // The screen's first child, so it lies behind the panels and pop-ups made after it.
    Object& dim = Element(screen, "Dim");
    dim.Get<RectTransform>()->Stretch();
    dim.Add<Image>().color = kDim;
    Catalogue catalogue = BuildCatalogue(screen, studio);
    Sheet sheet = BuildSheet(screen);
    // A child of the catalogue panel, so it disappears with the catalogue while the single-car
    // page is open; that page has its back button instead.
    engine::Button& close = CloseButton(*catalogue.panel, {-Space::kMedium, -Space::kMedium});
    Popup unlocked = MakePopup(screen, "RewardFine", menu::Text("showroom_unlocked"),
                               menu::Text("showroom_unlocked_detail"), "lock_open");
    Popup noAd = MakePopup(screen, "AdsNotReady", menu::Text("showroom_no_ad"), menu::Text("showroom_no_ad_detail"),
                           "hourglass_empty");
    Popup failed = MakePopup(screen, "RewardFailed", menu::Text("showroom_ad_failed"),
                             menu::Text("showroom_ad_failed_detail"), "block");
    SingleCar single = BuildSingleCar(screen);
    Popup askNew = MakeQuestion(screen, "CustomizationAsk", menu::Text("showroom_ask_new"),
                                menu::Text("showroom_ask_new_detail"), menu::Text("showroom_paint"));
    Popup askSlot = MakeQuestion(screen, "CustomizationSlotAsk", menu::Text("showroom_ask_slot"),
                                 menu::Text("showroom_ask_slot_detail"), menu::Text("showroom_paint"));
    showcaseStats& stats = screen.Add<showcaseStats>([&](showcaseStats& made) {
        made._carElements = catalogue.tiles;
        made._carInfoView = *sheet.info;
        made._carButtonsStateMachine = *sheet.buttons;
        made._rewardedAdCounterView = *sheet.counter;
        made.rewardFine = unlocked.cover;
        made.adsNotReady = noAd.cover;
        made.rewardFailed = failed.cover;
        made.pictures = studio;
        made.screen = screen;
        made.hud = hud;
        made.catalogueScroll = *catalogue.scroll;
        made.allCarUI = *catalogue.panel;
        made.singleCarUI = *single.panel;
        made.singleCarHolder = *single.holder;
        made.customizationAsk = askNew.cover;
        made.customizationSlotAsk = askSlot.cover;
    });
    // The wiring waits until here because each handler needs the finished component. The handlers
    // are added with `&stats` as their owner and call the component directly.
    sheet.customise->onClick.Add(&stats, [&stats] { stats.openSingleCar(); });
    single.back->onClick.Add(&stats, [&stats] { stats.closeSingleCar(); });
    // Both questions lead to the same call, so the handler does not say which one was confirmed.
    // It comes on top of the one from MakePopup that closes the question. The lambda captures only
    // `stats`; the loop's pointer to a local pop-up is used just for the wiring.
    for (Popup* asked : {&askNew, &askSlot}) asked->ok.onClick.Add(&stats, [&stats] { stats.openCustomization(); });
    sheet.spawn->onClick.Add(&stats, [&stats] { stats.clickLoadCar(); });
    sheet.unlock->onClick.Add(&stats, [&stats] { stats.clickUnlockCar(); });
    close.onClick.Add(&stats, [&stats] { stats.Close(); });
    // The "no ad" pop-up's OK also reports that it was closed.
    noAd.ok.onClick.Add(&stats, [&stats] { stats.CloseNoAdPopup(); });
    BuildEntry(hud);
    // Switched off only after all the parts are built and wired. The glyph warmer below sits on an
    // object of its own, so it is not switched off with the screen whose texts it is given.
    screen.SetActive(false);
    studio.Owner().SetActive(false);
    // The names and labels are drawn into the font atlas while the player drives, not all at the first opening.
    NewObject("showroom glyphs").Add<GlyphWarmer>().Queue(screen);
    return stats;
}

}  // namespace content
