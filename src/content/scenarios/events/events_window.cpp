/*
 * Builds the events' part of the menu: the window with the event cards, the prestart screen it
 * leads to, and the button on the menu's first page that opens it. The code here lays out the
 * widgets and hands them to game components, which fill in the texts and pictures left empty. The
 * prestart screen is made first because the window refers to it, and the window before the button
 * that opens it. The card is a template, so `RegisterEventsWindow` has to run before
 * `AddEventsWindow`. Both windows start switched off.
 */
#include "content/scenarios/events/events_window.h"

#include <stdexcept>
#include <string>

#include "content/scenarios/events/event_scenarios.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/widgets.h"
#include "game/garage/pictures/car_picture_studio.h"
#include "game/services/tle_pre_start_window_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/events/event_rotation.h"
#include "game/shell/events/time_limeted_events_prestart_screen.h"
#include "game/shell/events/time_limited_event_view_element.h"
#include "game/shell/events/time_limited_events_debug_skip_button.h"
#include "game/shell/events/time_limited_events_window.h"
#include "game/shell/events/tle_button_disabler_from_remote.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/save/player_progress.h"

namespace content::events {

namespace {

using namespace engine;
using namespace kit;

constexpr const char* kCardPath = "menu/event card";
constexpr float kCardWidth = 440;  ///< canvas units
constexpr float kCardHeight = 520;
constexpr float kCardInset = 16;
// 16:9 across the width that the insets leave: (440 - 2 * 16) * 9 / 16 = 229.5 units.
constexpr float kPictureHeight = (kCardWidth - 2 * kCardInset) * 9 / 16;
constexpr float kLockSize = 120;
constexpr Vec2 kWindowSize{1520, 800};
constexpr Vec2 kEventsCardSize{540, 150};  ///< canvas units
constexpr Vec2 kPrestartSize{1280, 720};
constexpr float kCarCardWidth = 520;
// The same rule for the car's card: (520 - 2 * 16) * 9 / 16 = 274.5 units.
constexpr float kCarPictureHeight = (kCarCardWidth - 2 * kCardInset) * 9 / 16;
const Vec4 kShade = Linear({0.02f, 0.02f, 0.04f, 0.5f});
const Vec4 kLockFace = Linear({0.02f, 0.02f, 0.04f, 0.7f});

Object& Element(Object& parent, const std::string& name) {
    Object& made = NewObject(name, &parent);
    made.Add<RectTransform>();
    return made;
}

// Adds a rounded, sliced background to `on`. The border of 28 is scaled by `Space::kCorner` / 28,
// so corners come out at the kit's size whatever the box measures. An image takes taps by default
// here, so callers that want them to pass through switch `raycastTarget` off on the result.
Image& Face(Object& on, Vec4 color) {
    Image& image = on.Add<Image>();
    image.texture = RoundedTexture();
    image.type = Image::Type::Sliced;
    image.border = Vec4(28);
    image.borderScale = Space::kCorner / 28;
    image.color = color;
    return image;
}

/// A strip across `box`'s parent, `inset` from its sides, `height` tall, `from` its top (or its bottom when
/// `top` is false).
void Strip(RectTransform& box, float inset, float height, float from, bool top = true) {
    // The anchors span the parent's width, so `sizeDelta.x` is a difference from that width and
    // not a width: an inset of 16 gives -32, which on a 440 wide card leaves 408. Anchor and pivot
    // share one edge, so `from` is the gap to that edge, counted downwards from the top or upwards
    // from the bottom.
    float edge = top ? 1.0f : 0.0f;
    box.anchorMin = {0, edge};
    box.anchorMax = {1, edge};
    box.pivot = {0.5f, edge};
    box.sizeDelta = {-2 * inset, height};
    box.anchoredPosition = {0, top ? -from : from};
}

/// A line of text placed at the top of `parent`, `top` canvas units down, `height` tall.
Text& Line(Object& parent, const std::string& text, float size, Vec4 color, float top, float height) {
    // `Space::kMedium` is the side inset of every line made here. The text ignores taps, so one
    // that lands on it reaches what lies behind, such as the card's button.
    Text& line = Label(parent, text, size, color);
    Strip(line.Box(), Space::kMedium, height, top);
    line.raycastTarget = false;
    return line;
}

/// One event's card: the whole card is its begin button, so a tap on its name begins it too.
void BuildCard(Object& root) {
    // The size is given twice: as the box's own size, and as the preferred size that a layout row
    // goes by when it places the card.
    root.Add<RectTransform>().sizeDelta = {kCardWidth, kCardHeight};
    root.Add<LayoutElement>().preferredSize = {kCardWidth, kCardHeight};
    Image& face = Face(root, Palette::kSurfaceRaised);
    // The button sits on the root, so everything laid over it must have `raycastTarget` off. A new
    // child that keeps it on would swallow the taps on its area.
    engine::Button& begin = root.Add<engine::Button>();
    begin.targetGraphic = face;

    Object& picture = Element(root, "Picture");
    Strip(*picture.Get<RectTransform>(), kCardInset, kPictureHeight, kCardInset);
    Image& image = picture.Add<Image>();
    image.raycastTarget = false;

    float below = kCardInset + kPictureHeight + Space::kMedium;
    Text& name = Line(root, "", Type::kHeading, Palette::kText, below, Type::kHeading * 1.3f);
    name.style = FontStyle::Bold;
    Text& stage = Line(root, "", Type::kBody, Palette::kAccent, below + Type::kHeading * 1.5f, Type::kBody * 1.4f);
    stage.style = FontStyle::Bold;

    // A closed event: a lock over its picture and, at the foot of the card, the time until it opens.
    Object& lock = Element(root, "Lock");
    // Stretched over the whole card, so that the badge and the wait strip can be placed by the
    // card's measures and are shown or hidden together through this one object.
    lock.Get<RectTransform>()->Stretch();
    Object& badge = Element(lock, "Badge");
    // Centred on the picture: 16 + 229.5 / 2 = 130.75 units below the card's top.
    badge.Get<RectTransform>()->Pin({0.5f, 1}, Vec2(kLockSize), {0, -kCardInset - kPictureHeight / 2});
    Face(badge, kLockFace).raycastTarget = false;
    Icon(badge, "lock", Type::kIcon * 1.3f).raycastTarget = false;
    Object& wait = Element(lock, "Wait");
    Strip(*wait.Get<RectTransform>(), kCardInset, Space::kTouchTarget, kCardInset, false);
    Face(wait, Palette::kSurface).raycastTarget = false;
    Text& clock = Icon(wait, "schedule", Type::kIcon * 0.8f, Palette::kTextMuted);
    clock.Box().Pin({0, 0.5f}, Vec2(Type::kIcon), {Space::kMedium + Type::kIcon * 0.5f, 0});
    clock.raycastTarget = false;
    // A child of the card and not of the lock, so switching the lock off doesn't hide it. The wide
    // inset clears the clock icon on the left and is repeated on the right, which keeps the text
    // centred in the strip.
    Text& duration = Label(root, "", Type::kBody, Palette::kText);
    Strip(duration.Box(), kCardInset + Space::kMedium + Type::kIcon + Space::kSmall, Space::kTouchTarget, kCardInset,
          false);
    duration.horizontal = Text::Align::Center;
    duration.wrap = false;
    duration.raycastTarget = false;

    Object& go = Element(root, "Go");
    // The same strip at the card's foot as the wait plate, so the two cover each other when both
    // are on. The view gets `lock` and `go` as separate objects and can switch them independently.
    Strip(*go.Get<RectTransform>(), kCardInset, Space::kTouchTarget, kCardInset, false);
    Face(go, Palette::kAccent).raycastTarget = false;
    Text& goLabel = Label(go, menu::Text("event_go"), Type::kBody, Palette::kOnAccent);
    goLabel.style = FontStyle::Bold;
    goLabel.horizontal = Text::Align::Center;
    goLabel.raycastTarget = false;
    Text& goIcon = Icon(go, "play_arrow", Type::kIcon * 0.8f, Palette::kOnAccent);
    goIcon.Box().Pin({0, 0.5f}, Vec2(Type::kIcon), {Space::kMedium + Type::kIcon * 0.5f, 0});
    goIcon.raycastTarget = false;

    // Comes last because it needs references to all the parts above. The name, stage and duration
    // texts are still empty and the picture has no texture until the view sets them.
    root.Add<TimeLimitedEventViewElement>([&](TimeLimitedEventViewElement& view) {
        view._levelNameText = name;
        view._durationText = duration;
        view._eventImage = image;
        view._beginButton = begin;
        view._levelText = stage;
        view._lock = lock;
        view._goText = go;
    });
}

// Layers the window from back to front: the event's poster, a half-opaque shade that keeps the
// text legible, then the close button and the car's card. Returns the screen's component for the
// events window to hold.
TimeLimetedEventsPrestartScreen& BuildPrestart(Object& screen) {
    menu::ModalWindow modal = menu::Modal(screen, "Event Prestart", kPrestartSize, false);
    Object& window = modal.window;
    // Clips the children to the window, so the poster can't spill over its edges.
    window.Add<RectMask>();
    window.Add<PointerEvents>();  // a tap on the window stays there: only one beside it closes it
    Object& backdrop = Element(window, "Background");
    backdrop.Get<RectTransform>()->Stretch();
    Image& background = backdrop.Add<Image>();
    background.raycastTarget = false;
    Object& shade = Element(window, "Shade");
    shade.Get<RectTransform>()->Stretch();
    shade.Add<Image>().color = kShade;

    Text& header = Line(shade, "", Type::kTitle, Palette::kText, Space::kLarge, Type::kTitle * 1.3f);
    header.style = FontStyle::Bold;
    Line(shade, menu::Text("event_prestart_line"), Type::kBody, Palette::kTextMuted,
         Space::kLarge + Type::kTitle * 1.5f, Type::kBody * 3.2f);

    engine::Button& close = IconButton(window, "CloseButton", "close");
    close.Owner().Get<RectTransform>()->Pin(
        {1, 1}, Vec2(Space::kTouchTarget),
        {-Space::kLarge - Space::kTouchTarget / 2, -Space::kLarge - Space::kTouchTarget / 2});

    // The event car: its picture, its name and the button that starts the run with it.
    Object& carCard = Element(window, "Event Car");
    // Adds up the rows inside: picture, name, button, the two outer insets and two small gaps. The
    // name line is 1.4 body sizes tall and gets 1.6, which leaves a little slack above the button.
    // A row added to the card has to be added here as well.
    float carHeight = kCarPictureHeight + Type::kBody * 1.6f + Space::kTouchTarget + 2 * kCardInset + 2 * Space::kSmall;
    carCard.Get<RectTransform>()->Pin({1, 0}, {kCarCardWidth, carHeight}, {-Space::kLarge, Space::kLarge});
    Face(carCard, Palette::kPanel);
    Object& picture = Element(carCard, "Car Picture");
    Strip(*picture.Get<RectTransform>(), kCardInset, kCarPictureHeight, kCardInset);
    Image& icon = picture.Add<Image>();
    icon.raycastTarget = false;
    Text& carName = Line(carCard, "", Type::kBody, Palette::kText, kCardInset + kCarPictureHeight + Space::kSmall,
                         Type::kBody * 1.4f);
    carName.style = FontStyle::Bold;
    Object& buttonHolder = Element(carCard, "Car Button");
    Strip(*buttonHolder.Get<RectTransform>(), kCardInset, Space::kTouchTarget, kCardInset, false);
    engine::Button& choose = kit::Button(buttonHolder, "PLAY", true, "play_arrow");
    choose.Owner().name = "EventCarButton";
    choose.Owner().Get<RectTransform>()->Stretch();
    // The kit returns the button and not its label, so the label is looked up among the direct
    // children as the text that isn't in the icon font. The screen's component needs it to change
    // the wording, and `description` is dereferenced below, so the kit's button has to keep its
    // label as a direct child.
    Text* description = nullptr;
    for (Object* child : choose.Owner().Children())
        if (Text* text = child->Get<Text>(); text && text->family != FontFamily::Icons) description = text;
    Text& adIcon = Icon(choose.Owner(), "smart_display", Type::kIcon * 0.8f, Palette::kOnAccent);
    adIcon.Box().Pin({1, 0.5f}, Vec2(Type::kIcon), {-Space::kMedium - Type::kIcon * 0.5f, 0});
    adIcon.raycastTarget = false;

    // Made without a parent, so switching the modal off below doesn't switch the picture studio
    // off with it.
    CarPictureStudio& studio = NewObject("event car pictures").Add<CarPictureStudio>();
    TlePreStartWindowAnalytics& analytics = modal.root.Add<TlePreStartWindowAnalytics>();
    TimeLimetedEventsPrestartScreen& prestart =
        modal.root.Add<TimeLimetedEventsPrestartScreen>([&](TimeLimetedEventsPrestartScreen& made) {
            // Each poster is loaded here under its event's name, so `RegisterEventPictures` has to
            // have run by now.
            for (const EventPicture& poster : EventPosters())
                made._prestartScreenBackgroundsHolders.push_back(
                    {poster.eventName, Resources::Load<Texture>(poster.picture)});
            made._background = background;
            made._header = header;
            made._closeButton = close;
            made._eventCarOption._root = carCard;
            made._eventCarOption._button = choose;
            made._eventCarOption._icon = icon;
            made._eventCarOption._carDescriptionText = *description;
            made._eventCarOption._adIcon = adIcon.Owner();
            made._eventCarOption._carNameText = carName;
            made._tlePreStartWindowAnalytics = analytics;
            made._pictureStudio = studio;
        });
    // A tap beside the window closes it as its close button does.
    modal.backdrop.onClick.Add(&prestart, [&close] { close.onClick.Raise(); });
    // Switched off after the component is added and wired, so the screen stays hidden until it is
    // asked for.
    modal.root.SetActive(false);
    return prestart;
}

// Makes an empty row and gives it to the component together with the card template; no card is
// made here. The prestart screen must already exist, as the component keeps a reference to it.
TimeLimitedEventsWindow& BuildWindow(Object& screen, menuController& menu, TimeLimetedEventsPrestartScreen& prestart) {
    menu::ModalWindow modal = menu::Modal(screen, "Events", kWindowSize, true);
    Object& window = modal.window;
    window.Add<PointerEvents>();
    Object& header = Row(window, "Header", Space::kTouchTarget);
    Text& title = Label(header, menu::Text("events"), Type::kTitle);
    title.style = FontStyle::Bold;
    // The title takes the spare width of the row, which pushes the skip and close buttons to the
    // right end.
    title.Owner().Add<LayoutElement>().flexible = Vec2(1, 0);
    menu::Localise(title.Owner(), "events");
    engine::Button& skip = kit::Button(header, "Skip event", false, "skip_next");
    engine::Button& close = IconButton(header, "CloseButton", "close");
    Text& line = Label(window, menu::Text("events_line"), Type::kBody, Palette::kTextMuted);
    line.Owner().Add<LayoutElement>().preferredSize = {0, Type::kBody * 1.5f};
    Object& cards = Row(window, "Cards", kCardHeight);
    cards.Get<LayoutGroup>()->childAlignment = {0.5f, 0.5f};
    // The cards keep their own height rather than being stretched to the row's.
    cards.Get<LayoutGroup>()->expandHeight = false;

    TimeLimitedEventsWindow& events = modal.root.Add<TimeLimitedEventsWindow>([&](TimeLimitedEventsWindow& made) {
        // Fetched once, when the window is built: scenarios that the event list names later don't
        // get in by themselves.
        made._scenarios = EventScenarios();
        made._menuController = menu;
        made._closeButton = close;
        made._content = cards;
        made._prefab = Resources::FindTemplate(kCardPath);
        made._prestartScreen = prestart;
    });
    modal.root.Add<TimeLimitedEventsDebugSkipButton>([&](TimeLimitedEventsDebugSkipButton& made) {
        made._skipButton = skip;
        made._timeLimitedEventsWindow = events;
    });
    // The backdrop lies around the window, whose `PointerEvents` keeps taps on the window itself
    // from counting as taps beside it.
    modal.backdrop.onClick.Add(&events, [&events] { events.CloseWindow(); });
    modal.root.SetActive(false);
    return events;
}

/// The poster of the event that runs now, when it has one.
std::shared_ptr<Texture> RunningEventPicture() {
    // Returns null when there is no save, events are disabled, the event list is invalid, no event
    // runs, or the running one has no poster. The caller passes the result on to the button's
    // picture as it is.
    PlayerProgress* save = GameContext::LoadedProgress();
    if (!save || !save->TimeLimitedEventsData.IsEnabled) return nullptr;
    const TimeLimitedEventsData::EventData* running = nullptr;
    // A bad event list costs the button its picture but doesn't stop the menu from being built.
    // Other exceptions still pass through.
    try {
        running = EventRotation::GetCurrentEvent(UtcInstant(Clock::Now()), true, save);
    } catch (const std::invalid_argument&) {
        return nullptr;  // the events window says what is wrong with the event list
    }
    if (!running) return nullptr;
    // Posters are matched by the event's name, not its scenario's, so a renamed event needs the
    // same name in `EventPosters`.
    for (const EventPicture& poster : EventPosters())
        if (poster.eventName == running->EventName) return Resources::Load<Texture>(poster.picture);
    return nullptr;
}

}  // namespace

void AddEventsWindow(Object& screen, menuController& menu) {
    TimeLimetedEventsPrestartScreen& prestart = BuildPrestart(screen);
    TimeLimitedEventsWindow& window = BuildWindow(screen, menu, prestart);
    // A card beside the foot of the menu's first page, shown and hidden with it; the page's own rows stay its own.
    Object* page = nullptr;
    // If several entries are of the menu type, the last one wins. With none the function ends
    // early: both windows exist, but there is no button to open them.
    for (const MenuPanelsContainer& entry : menu._menuPanelsContainers)
        if (entry.panelType == MenuPanelType::Menu) page = entry.panel.Get();
    if (!page) return;
    engine::Button& open =
        menu::CardButton(*page, "Events", menu::Text("events"), menu::Text("events_button_line"), "bolt");
    // Takes the button out of the page's own layout, which would otherwise place it as one more
    // row and override the anchors set below.
    open.Owner().Get<LayoutElement>()->ignoreLayout = true;
    RectTransform& box = *open.Owner().Get<RectTransform>();
    // Anchored to the page's bottom right corner but with its own bottom left as pivot, the card
    // lies wholly outside the page: it starts `Space::kMedium` to the right of the edge and
    // reaches 540 units further.
    box.anchorMin = box.anchorMax = {1, 0};
    box.pivot = {0, 0};
    box.sizeDelta = kEventsCardSize;
    box.anchoredPosition = {Space::kMedium, 0};
    open.Owner().Get<Image>()->color = Palette::kPanel;
    // The picture is chosen once, while the menu is built; an event that starts later doesn't
    // change it here.
    menu::CardPicture(open, RunningEventPicture());
    menu::Localise(open.Owner(), "events");
    open.onClick.Add(&window, [&window] { window.OpenWindow(); });
    open.Owner().Add<TLEButtonDisablerFromRemote>();
}

// Ties the card's builder to the path under which `BuildWindow` looks the template up, so both use
// the one constant.
void RegisterEventsWindow() { Resources::RegisterTemplate(kCardPath, BuildCard); }

}  // namespace content::events
