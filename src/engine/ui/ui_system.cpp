/*
 * Runs the element trees of the canvases through input, update, layout and drawing, and answers
 * what lies under a point. ProcessInput lays everything out, then turns pointer events into calls
 * that bubble from the topmost graphic hit up to its canvas. Update calls OnUiUpdate down the
 * trees and lays them out again, so Draw works from fresh rectangles. Drawing and ray casts walk
 * the trees in the same order with the same inherited clip, so the last graphic reached is the
 * topmost for both. Canvases, pointers and focus live in one shared State.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <map>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/os/screen.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/layout.h"
#include "engine/ui/painter.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::Ui {

namespace {

constexpr float kDragThresholdInches = 0.06f;  ///< a finger moves this far before a press becomes a drag
constexpr float kHiddenAlpha = 0.05f;          ///< controls fainter than this do not count as shown

// What one mouse or finger is doing between events. `press` took the pointer-down, `drag` would
// receive a drag, and `hover` was last under the pointer; the three can be different elements.
// They are held as Ref and read again for each event, because handlers may destroy elements in
// between.
struct PointerState {
    Ref<Object> press, drag, hover;
    bool dragging = false;
    Vec2 pressPosition{0}, last{0};
};

struct State {
    std::vector<Ref<Canvas>> canvases;
    std::map<int, PointerState> pointers;
    Ref<Object> selected;
    bool installed = false;
};

State& state() {
    // Allocated once and never freed, so canvases that unregister during program exit still find a
    // live State.
    static State& s = *new State;
    return s;
}

std::vector<Canvas*> SortedCanvases() {
    std::vector<Canvas*> sorted;
    for (const Ref<Canvas>& canvas : state().canvases)
        if (Canvas* live = canvas.Get(); live && live->Running()) sorted.push_back(live);
    // The stable sort keeps canvases of equal sortingOrder in the order they were added, so the
    // later one is drawn on top and hit first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}

Vec2 ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

/// The component as a UI behaviour, or nullptr. The UI asks this of every component of every element it walks, each
/// frame, and a cast that fails walks all of a class's bases: the answer is kept per class.
UiBehaviour* AsUiBehaviour(Component& component) {
    // Keyed by the dynamic type, so the dynamic_cast runs once per class; after that a lookup and
    // a static_cast are enough.
    static std::unordered_map<const std::type_info*, bool> isBehaviour;
    auto [known, added] = isBehaviour.try_emplace(&typeid(component), false);
    if (added) known->second = dynamic_cast<UiBehaviour*>(&component) != nullptr;
    return known->second ? static_cast<UiBehaviour*>(&component) : nullptr;
}

// Visits an element's behaviours in component order, skipping disabled ones and those being
// destroyed. T is either Graphic, found through AsGraphic, or UiBehaviour; the static_assert
// rejects other types.
template <class T>
void EachEnabled(Object& element, auto&& visit) {
    // A plain container, which the element remembers carrying no behaviour, is passed at once.
    if (!element.Get<UiBehaviour>()) return;
    for (const auto& component : element.Components()) {
        UiBehaviour* behaviour = AsUiBehaviour(*component);
        if (!behaviour || !behaviour->Enabled() || behaviour->Destroying()) continue;
        if constexpr (std::is_same_v<T, Graphic>) {
            if (Graphic* graphic = behaviour->AsGraphic()) visit(*graphic);
        } else {
            static_assert(std::is_same_v<T, UiBehaviour>);
            visit(*behaviour);
        }
    }
}

// Sizes and places an element, then its children, since a child's anchors are resolved against the
// finished area of its parent. `placedByParent` means the rectangle has already been set, by a
// layout group or by LayoutAll for a canvas, and must not be placed again from its anchors.
void LayoutTree(Object& element, const Rect& parentArea, float scale, bool placedByParent) {
    if (!element.ActiveInHierarchy() || element.Destroying()) return;
    Rect area = parentArea;
    if (RectTransform* rect = element.Get<RectTransform>()) {
        if (ContentSizeFitter* fitter = element.Get<ContentSizeFitter>(); fitter && fitter->Enabled()) {
            Vec2 wanted = Layout::Preferred(element);
            // The anchors already contribute their share of the parent's size, so sizeDelta holds
            // only the rest. With a wanted width of 150 in a parent 400 wide, anchors from 0 to 1
            // give 150 - 400 = -250, while anchors that coincide give 150.
            if (fitter->fitWidth)
                rect->sizeDelta.x = wanted.x - parentArea.Size().x * (rect->anchorMax.x - rect->anchorMin.x);
            if (fitter->fitHeight)
                rect->sizeDelta.y = wanted.y - parentArea.Size().y * (rect->anchorMax.y - rect->anchorMin.y);
        }
        if (!placedByParent) rect->Place(parentArea, scale);
        area = rect->Area();
    }
    bool arranged = false;
    // The group arranges after its own area is known and before the children are visited, so they
    // recurse with the rectangles it gave them.
    if (LayoutGroup* group = element.Get<LayoutGroup>(); group && group->Enabled()) {
        group->Arrange();
        arranged = true;
    }
    for (size_t i = 0; i < element.Children().size(); ++i) {
        Object& child = *element.Children()[i];
        // A child with ignoreLayout stays out of the group's arrangement and is placed by its own
        // anchors.
        bool placed = arranged && child.Get<RectTransform>() &&
                      !(child.Get<LayoutElement>() && child.Get<LayoutElement>()->ignoreLayout);
        LayoutTree(child, area, scale, placed);
    }
}

// Parents update before their children, and activity is checked on entry, so a child that its
// parent switches on or off in OnUiUpdate is visited or skipped in the same pass.
void UpdateTree(Object& element, float seconds) {
    if (!element.ActiveInHierarchy() || element.Destroying()) return;
    EachEnabled<UiBehaviour>(element, [&](UiBehaviour& behaviour) { behaviour.OnUiUpdate(seconds); });
    for (size_t i = 0; i < element.Children().size(); ++i) UpdateTree(*element.Children()[i], seconds);
}

/// What drawing and ray casts share on the way down the tree.
struct Walk {
    bool clipped = false;
    Rect clip;
    float alpha = 1;
    bool blocks = true;
};

// Derives an element's Walk from its parent's. It works on a copy, so a group or mask affects the
// element and what is under it but not its siblings.
Walk Enter(const Walk& above, Object& element) {
    Walk here = above;
    element.ForEach<CanvasGroup>([&](const CanvasGroup& group) {
        if (!group.Enabled()) return;
        // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. A group that ignores its
        // parents starts again from its own values, but the clip above it still applies.
        here.alpha = group.ignoreParentGroups ? group.alpha : here.alpha * group.alpha;
        here.blocks = group.ignoreParentGroups ? group.blocksRaycasts : here.blocks && group.blocksRaycasts;
    });
    if (RectMask* mask = element.Get<RectMask>(); mask && mask->Enabled()) {
        Rect area = mask->Box().ScreenArea();
        // Nested masks can only narrow the clip. The first one sets it outright, because `clip`
        // has no meaning until `clipped` is true.
        here.clip = here.clipped ? here.clip.Intersect(area) : area;
        here.clipped = true;
    }
    return here;
}

void DrawTree(Object& element, UiPainter& painter, const Walk& above) {
    if (!element.ActiveInHierarchy() || element.Destroying()) return;
    Walk here = Enter(above, element);
    painter.clipped = here.clipped;
    painter.clip = here.clip;
    painter.alpha = here.alpha;
    RectTransform* rect = element.Get<RectTransform>();
    // Zero alpha skips this element's own drawing but not its children: a group further down may
    // ignore its parents and be visible again.
    if (rect && here.alpha > 0)
        EachEnabled<Graphic>(element, [&](Graphic& graphic) { graphic.Fill(painter, rect->ScreenArea()); });
    for (size_t i = 0; i < element.Children().size(); ++i) DrawTree(*element.Children()[i], painter, here);
    // The children left their own clip and alpha in the shared painter, so this element's values
    // are put back before it draws over them.
    painter.clipped = here.clipped;
    painter.clip = here.clip;
    painter.alpha = here.alpha;
    if (here.alpha > 0)
        EachEnabled<UiBehaviour>(element, [&](UiBehaviour& behaviour) { behaviour.FillAfterChildren(painter); });
}

void CastTree(Object& element, Vec2 point, const Walk& above, std::vector<Graphic*>& hits) {
    if (!element.ActiveInHierarchy() || element.Destroying()) return;
    Walk here = Enter(above, element);
    // A point outside the clip rules out the whole subtree, since masks below can only shrink it.
    // A group that does not block rules out only this element's graphics, because a descendant
    // group may ignore it.
    if (here.clipped && !here.clip.Contains(point)) return;
    RectTransform* rect = element.Get<RectTransform>();
    if (rect && here.blocks && rect->ScreenArea().Contains(point))
        EachEnabled<Graphic>(element, [&](Graphic& graphic) {
            if (graphic.raycastTarget) hits.push_back(&graphic);
        });
    // Children are tested even when the point misses this element's rectangle, as they may extend
    // beyond it.
    for (size_t i = 0; i < element.Children().size(); ++i) CastTree(*element.Children()[i], point, here, hits);
}

/// Offers an event to `from` and then its ancestors until a behaviour takes it; returns the element that did.
template <class Call>
Object* Bubble(Object* from, Call&& call) {
    for (Object* at = from; at; at = at->Parent()) {
        bool taken = false;
        EachEnabled<UiBehaviour>(*at, [&](UiBehaviour& behaviour) {
            // Once one behaviour takes the event, the remaining ones on the same element are not
            // asked either.
            if (!taken) taken = call(behaviour);
        });
        if (taken) return at;
        // The canvas element itself is still offered the event; its ancestors are not.
        if (at->Get<Canvas>()) break;
    }
    return nullptr;
}

// Finds the nearest element, from `from` up to its canvas, with a behaviour that wants drags. It
// is chosen at pointer-down, before it is known whether a drag will follow.
Object* DragTarget(Object* from) {
    for (Object* at = from; at; at = at->Parent()) {
        bool wants = false;
        EachEnabled<UiBehaviour>(*at, [&](UiBehaviour& behaviour) { wants = wants || behaviour.WantsDrag(); });
        if (wants) return at;
        if (at->Get<Canvas>()) break;
    }
    return nullptr;
}

std::vector<Object*> Chain(Object* from) {
    std::vector<Object*> chain;
    for (Object* at = from; at; at = at->Parent()) chain.push_back(at);
    return chain;
}

/// Sends exits to what the pointer left and enters to what it reached, every element of both chains included.
void Hover(PointerState& pointer, Object* now, PointerEvent& event) {
    Object* before = pointer.hover.Get();
    if (before == now) return;
    // Elements in both chains get neither call, so moving between two children of a panel does not
    // make the panel exit and enter. A null element gives an empty chain, which is how a lifted
    // finger leaves everything.
    std::vector<Object*> left = Chain(before), reached = Chain(now);
    for (Object* element : left)
        if (std::find(reached.begin(), reached.end(), element) == reached.end())
            EachEnabled<UiBehaviour>(*element, [&](UiBehaviour& behaviour) { behaviour.OnPointerExit(event); });
    for (Object* element : reached)
        if (std::find(left.begin(), left.end(), element) == left.end())
            EachEnabled<UiBehaviour>(*element, [&](UiBehaviour& behaviour) { behaviour.OnPointerEnter(event); });
    pointer.hover = now;
}

bool IsUnder(Object* element, Object* ancestor) {
    for (Object* at = element; at; at = at->Parent())
        if (at == ancestor) return true;
    return false;
}

Selectable* SelectableOf(Object* from) {
    for (Object* at = from; at; at = at->Parent())
        if (Selectable* selectable = at->Get<Selectable>(); selectable && selectable->Enabled()) return selectable;
    return nullptr;
}

// Starts a press: hover first, then the down event, then the drag target and the focus. The focus
// goes to the nearest enabled Selectable at or above the element that took the press, or above the
// hit if none did; pressing elsewhere clears it.
void PointerDown(PointerState& pointer, PointerEvent& event) {
    Object* hit = Raycast(event.position);
    Hover(pointer, hit, event);
    pointer.pressPosition = pointer.last = event.position;
    pointer.dragging = false;
    event.pressPosition = event.position;
    Object* pressed = Bubble(hit, [&](UiBehaviour& behaviour) { return behaviour.OnPointerDown(event); });
    pointer.press = pressed;
    pointer.drag = DragTarget(hit);
    Selectable* focus = SelectableOf(pressed ? pressed : hit);
    Select(focus ? &focus->Owner() : nullptr);
}

void PointerMove(PointerState& pointer, PointerEvent& event, int touch) {
    // A finger is only over things while it is down; the mouse hovers all the time.
    if (touch == 0 || pointer.press || pointer.drag) Hover(pointer, Raycast(event.position), event);
    event.delta = event.position - pointer.last;
    pointer.last = event.position;
    event.pressPosition = pointer.pressPosition;
    event.pressed = pointer.press;
    Object* drag = pointer.drag.Get();
    if (!drag) return;
    // The distance is physical, so it feels alike on dense and coarse screens: at 100 dpi a drag
    // starts after 6 pixels, at 300 dpi after 18.
    float threshold = kDragThresholdInches * Screen::Dpi();
    if (!pointer.dragging && glm::length(event.position - pointer.pressPosition) >= threshold) {
        pointer.dragging = true;
        event.dragging = true;
        Bubble(drag, [&](UiBehaviour& behaviour) { return behaviour.OnBeginDrag(event); });
        // A drag taken by something else (a scroll view around a button) cancels the press.
        if (Object* pressed = pointer.press.Get(); pressed && pressed != drag) {
            // The pressed element gets its up event so that it can leave its pressed look, and
            // clearing `press` keeps PointerUp from sending a click later. An element that is its
            // own drag target, such as a slider, keeps its press.
            Bubble(pressed, [&](UiBehaviour& behaviour) { return behaviour.OnPointerUp(event); });
            pointer.press = nullptr;
        }
    }
    if (pointer.dragging) {
        event.dragging = true;
        Bubble(drag, [&](UiBehaviour& behaviour) { return behaviour.OnDrag(event); });
    }
}

void PointerUp(PointerState& pointer, PointerEvent& event, int touch) {
    // The release is first handled as a move, so movement that arrives only with the up event
    // still counts and can even begin the drag. Handlers then see end of drag, up and click, in
    // that order.
    PointerMove(pointer, event, touch);
    Object* hit = Raycast(event.position);
    if (Object* drag = pointer.drag.Get(); drag && pointer.dragging)
        Bubble(drag, [&](UiBehaviour& behaviour) { return behaviour.OnEndDrag(event); });
    if (Object* pressed = pointer.press.Get()) {
        Bubble(pressed, [&](UiBehaviour& behaviour) { return behaviour.OnPointerUp(event); });
        // A click needs the release to land on the pressed element or something under it. `press`
        // is tested again because the up handler has just run and the element may be gone.
        if (IsUnder(hit, pressed) && pointer.press)
            Bubble(pressed, [&](UiBehaviour& behaviour) { return behaviour.OnPointerClick(event); });
    }
    pointer.press = pointer.drag = nullptr;
    pointer.dragging = false;
    // A lifted finger is over nothing, so its hover ends here; the mouse keeps hovering.
    if (touch != 0) Hover(pointer, nullptr, event);
}

}  // namespace

// Registers the UI with the loop once; later calls return at once. Input is handled at the start
// of the frame, update and layout before drawing, and Draw is handed over to fill the list later.
void Install() {
    if (state().installed) return;
    state().installed = true;
    Loop::AddSystem(Loop::Phase::FrameBegin, "input", [] {
        Input::BeginFrame();
        ProcessInput();
    });
    Loop::AddSystem(Loop::Phase::BeforeDraw, "ui", [] {
        Update(Time::UnscaledDelta());
        DeferScreenUiFill(&Draw);
    });
    // A key held at the end of one game is not held at the start of the next.
    Loop::AddSystem(Loop::Phase::Reset, "input.reset", [] { Input::Reset(); });
}

void LayoutAll() {
    Vec2 screen = ScreenSize();
    for (Canvas* canvas : SortedCanvases()) {
        // The canvas itself covers the screen, whatever its own anchors say.
        float scale = canvas->ScaleFor(screen);
        // The root area is in canvas units: a 1920 by 1080 screen at scale 1.5 becomes 1280 by
        // 720. Passing true below keeps LayoutTree from placing the canvas again from its anchors.
        Rect whole{Vec2(0), screen / scale};
        if (RectTransform* rect = canvas->Owner().Get<RectTransform>()) rect->PlaceAt(whole, scale);
        LayoutTree(canvas->Owner(), whole, scale, true);
    }
}

/// Enter answers the topmost dialog that offers an answer for it.
void SubmitOnEnter() {
    // Controls lists canvases from bottom to top, so going backwards reaches the topmost canvas
    // first. It also leaves out buttons covered by something else, such as those behind a dialog.
    std::vector<Control> controls = Controls();
    for (auto at = controls.rbegin(); at != controls.rend(); ++at) {
        Button* button = at->object ? at->object->Get<Button>() : nullptr;
        if (!button || !button->submitOnEnter) continue;
        Click(*at->object);
        return;
    }
}

void ProcessInput() {
    // Ray casts read the rectangles of the last layout, so they must be current before the first
    // event is handled.
    LayoutAll();
    for (const InputEvent& input : Input::Events()) {
        if (input.kind == InputEvent::Kind::KeyDown && (input.key == "Return" || input.key == "Keypad Enter")) {
            SubmitOnEnter();
            continue;
        }
        if (input.kind == InputEvent::Kind::Scroll) {
            PointerEvent event{.touch = input.touch, .position = input.position, .delta = input.scroll};
            Bubble(Raycast(input.position), [&](UiBehaviour& behaviour) { return behaviour.OnScroll(event); });
            continue;
        }
        if (input.kind != InputEvent::Kind::PointerDown && input.kind != InputEvent::Kind::PointerMove &&
            input.kind != InputEvent::Kind::PointerUp)
            continue;
        // Each touch id has its own state, created on first use, so several fingers can press and
        // drag independently.
        PointerState& pointer = state().pointers[input.touch];
        PointerEvent event{.touch = input.touch, .position = input.position, .pressed = pointer.press};
        if (input.kind == InputEvent::Kind::PointerDown) PointerDown(pointer, event);
        if (input.kind == InputEvent::Kind::PointerMove) PointerMove(pointer, event, input.touch);
        if (input.kind == InputEvent::Kind::PointerUp) PointerUp(pointer, event, input.touch);
    }
}

void Update(float seconds) {
    for (Canvas* canvas : SortedCanvases()) UpdateTree(canvas->Owner(), seconds);
    // Layout comes after the updates, so sizes, texts and active states changed in OnUiUpdate show
    // in this frame.
    LayoutAll();
}

void Draw(UiDrawList& list) {
    UiPainter painter{list};
    // Each canvas starts with a fresh Walk, unclipped and fully opaque; higher sorting orders come
    // later and paint over lower ones.
    for (Canvas* canvas : SortedCanvases()) DrawTree(canvas->Owner(), painter, Walk{});
}

void UpdateAndDraw(UiDrawList& list, float seconds) {
    Update(seconds);
    Draw(list);
}

std::vector<Graphic*> RaycastAll(Vec2 point) {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : SortedCanvases()) CastTree(canvas->Owner(), point, Walk{}, hits);
    // The walk collects hits in drawing order, bottom first; reversing puts the topmost graphic at
    // the front, where Raycast takes it.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Object* Raycast(Vec2 point) {
    std::vector<Graphic*> hits = RaycastAll(point);
    return hits.empty() ? nullptr : &hits.front()->Owner();
}

bool OverControl(Vec2 point) {
    for (Object* at = Raycast(point); at; at = at->Parent())
        if (at->Get<Selectable>()) return true;
    return false;
}

// Presses, releases and clicks an element at its centre without a ray cast, so something covering
// it does not stop the click. Nothing more is sent if no behaviour takes the down event. The
// stored pointers and the focus are left alone.
void Click(Object& target) {
    Vec2 center = target.Get<RectTransform>() ? target.Get<RectTransform>()->ScreenArea().Center() : Vec2(0);
    PointerEvent event{.position = center, .pressPosition = center};
    Object* pressed = Bubble(&target, [&](UiBehaviour& behaviour) { return behaviour.OnPointerDown(event); });
    if (!pressed) return;
    event.pressed = pressed;
    Bubble(pressed, [&](UiBehaviour& behaviour) { return behaviour.OnPointerUp(event); });
    Bubble(pressed, [&](UiBehaviour& behaviour) { return behaviour.OnPointerClick(event); });
}

Object* Selected() { return state().selected.Get(); }

void Select(Object* element) {
    Object* before = state().selected.Get();
    if (before == element) return;
    // The new focus is stored before OnDeselect runs, so a handler that calls Selected already
    // sees it.
    state().selected = element;
    if (before) EachEnabled<UiBehaviour>(*before, [](UiBehaviour& behaviour) { behaviour.OnDeselect(); });
}

// Multiplies group alphas from the element upwards and stops at a group that ignores its parents.
// A 0.2 group inside another 0.2 group gives 0.04, which Controls treats as hidden.
float GroupAlpha(const Object& element) {
    float alpha = 1;
    for (const Object* at = &element; at; at = at->Parent()) {
        for (CanvasGroup* group : at->GetAll<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            alpha *= group->alpha;
            if (group->ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

bool GroupsInteractable(const Object& element) {
    // Asked for every control at every frame: most elements above a control carry no group, which the element
    // remembers, and the groups of those that do are looked at where they stand, without making a list.
    for (const Object* at = &element; at; at = at->Parent()) {
        if (!at->Get<CanvasGroup>()) continue;
        for (const auto& component : at->Components()) {
            if (!AsUiBehaviour(*component)) continue;
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || group->Destroying() || !group->Enabled()) continue;
            // A group's own `interactable` is checked before `ignoreParentGroups`: ignoring the
            // parents frees it from the groups above, not from its own setting.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

// Lists the controls a user could press now: enabled, interactable, visible enough, and topmost at
// their centre. It lays out first and casts a ray for each remaining candidate, so it costs far
// more than a lookup.
std::vector<Control> Controls() {
    LayoutAll();
    std::vector<Control> controls;
    for (Canvas* canvas : SortedCanvases()) {
        std::vector<Selectable*> found;
        canvas->Owner().GetAllInChildren(found);
        for (Selectable* selectable : found) {
            Object& owner = selectable->Owner();
            if (!selectable->Enabled() || !selectable->IsInteractable() || GroupAlpha(owner) < kHiddenAlpha) continue;
            Vec2 center = selectable->Box().ScreenArea().Center();
            Object* top = Raycast(center);
            // The hit may be the control or something inside it, such as its label. A control
            // whose centre is covered or clipped away is left out.
            if (!top || !IsUnder(top, &owner)) continue;
            // Its first words; an icon-only control goes by its object's name.
            std::string label = owner.name;
            for (Text* text : owner.GetAllInChildren<Text>())
                if (text->family != FontFamily::Icons && !text->text.empty()) {
                    // The layout's plain text has the tags removed, so a label can be matched by
                    // the words on the screen.
                    label = text->CurrentLayout().plain;
                    break;
                }
            controls.push_back({label, owner, center});
        }
    }
    return controls;
}

std::vector<Canvas*> Canvases() { return SortedCanvases(); }

// Matches the label or the object's name exactly and returns the first hit in Controls order,
// lowest canvas first. `found` is left unchanged when nothing matches.
bool FindControl(const std::string& label, Control& found) {
    for (Control& control : Controls()) {
        if (control.label == label || (control.object && control.object->name == label)) {
            found = control;
            return true;
        }
    }
    return false;
}

namespace detail {
void AddCanvas(Canvas& canvas) { state().canvases.push_back(canvas); }
void RemoveCanvas(Canvas& canvas) {
    // Empty references are dropped along with the canvas being removed.
    std::erase_if(state().canvases, [&](const Ref<Canvas>& held) { return !held || held.Get() == &canvas; });
}
}  // namespace detail

}  // namespace engine::Ui
