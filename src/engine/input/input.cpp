/*
 * Turns SDL events and submitted events into per-frame input state. `SubmitNative` translates an
 * SDL event, and it and `Submit` only append to a queue. `BeginFrame` then clears the last frame's
 * one-frame flags, takes the queue as this frame's events and applies them in order. The query
 * functions read the result, so their answers stay the same between one `BeginFrame` and the next,
 * except that `Reset` and the removal of the gamepad clear state at once. Everything lives in one
 * state object without a lock.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "engine/os/screen.h"

namespace engine::Input {

namespace {

constexpr float kStickRange = 32767.0f;  ///< SDL's axis reading at full deflection
constexpr int kMouseTouch = 0;
constexpr int kFirstFingerTouch = 1;  ///< fingers are numbered after the mouse

std::string Folded(std::string_view name) {
    std::string folded(name);
    // `tolower` is undefined for negative values, which a plain `char` can hold for non-ASCII
    // bytes; hence the cast.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// `queued` gathers events for the next frame and `events` holds those of this one. `down`, `up`
// and `padDown` last one frame, while `held`, `padHeld` and `axes` carry over. All names are
// stored folded, so lookups must fold too.
struct State {
    std::vector<InputEvent> queued;
    std::vector<InputEvent> events;
    std::set<std::string> held, down, up;
    std::vector<Touch> touches;
    Vec2 pointer{0};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    std::set<std::string> padHeld, padDown;
    std::map<int64_t, int> fingerTouch;  ///< SDL finger id to our touch number
    SDL_GameController* gamepad = nullptr;
    std::set<std::string> modifiersDown;  ///< as submitted, ahead of the frame's states
};

State& state() {
    static State& s = *new State;
    return s;
}

// The pointer leads into the `touches` vector, so adding or erasing a touch invalidates it.
Touch* FindTouch(int id) {
    for (Touch& touch : state().touches)
        if (touch.id == id) return &touch;
    return nullptr;
}

void ApplyPointer(const InputEvent& event) {
    State& s = state();
    // Every touch moves the shared pointer, even a mouse move with no button down, which has no
    // entry in `touches` and stops at the null check below.
    s.pointer = event.position;
    Touch* touch = FindTouch(event.touch);
    if (event.kind == InputEvent::Kind::PointerDown) {
        if (!touch) {
            s.touches.push_back({.id = event.touch, .position = event.position});
            touch = &s.touches.back();
        }
        touch->held = true;
        touch->began = true;
        touch->position = event.position;
        return;
    }
    if (!touch) return;
    // Moves add up within a frame: x going from 10 to 14 and then 13 leaves a delta of 3, not -1.
    // A release counts its last stretch too.
    touch->delta += event.position - touch->position;
    touch->position = event.position;
    if (event.kind == InputEvent::Kind::PointerUp) {
        // The entry stays in the list with `ended` set, so game code sees the release for one
        // frame before `BeginFrame` drops it.
        touch->held = false;
        touch->ended = true;
    }
}

void ApplyGamepad(const InputEvent& event);

void Apply(const InputEvent& event) {
    State& s = state();
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            // Key repeats change no state, so `KeyDown` is true for one frame per press; the
            // repeats can still be read from `Events`.
            if (!event.repeat) {
                s.held.insert(Folded(event.key));
                s.down.insert(Folded(event.key));
            }
            break;
        case InputEvent::Kind::KeyUp:
            // A key pressed and released within one frame ends up in both `down` and `up` but not
            // in `held`, so a quick tap is not lost.
            s.held.erase(Folded(event.key));
            s.up.insert(Folded(event.key));
            break;
        case InputEvent::Kind::Text:
        // Text and scroll have no lasting state; they are read from `Events`.
        case InputEvent::Kind::Scroll:
            break;
        case InputEvent::Kind::GamepadAxis:
        case InputEvent::Kind::GamepadButtonDown:
        case InputEvent::Kind::GamepadButtonUp:
            ApplyGamepad(event);
            break;
        default:
            ApplyPointer(event);
    }
}

/// SDL measures the mouse in window points from the top left; the game wants drawable pixels from the bottom left.
Vec2 FromWindow(uint32_t windowId, float x, float y) {
    // Stays 1 for an unknown window or one of zero width. Otherwise, with a window 800 points wide
    // on a screen 1600 by 1200 pixels, the scale is 2 and the point (100, 100) becomes (200,
    // 1000).
    float scale = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width > 0) scale = static_cast<float>(Screen::Width()) / static_cast<float>(width);
    }
    return {x * scale, static_cast<float>(Screen::Height()) - y * scale};
}

Vec2 FromNormalised(float x, float y) {
    // SDL gives finger positions as 0..1 from the top left, so y is flipped: 0.25 on a height of
    // 800 becomes 600.
    return {x * static_cast<float>(Screen::Width()), (1 - y) * static_cast<float>(Screen::Height())};
}

// Looks up the touch number of an SDL finger, or -1 when it is unknown and `create` is false.
int FingerTouch(int64_t finger, bool create) {
    State& s = state();
    auto found = s.fingerTouch.find(finger);
    if (found != s.fingerTouch.end()) return found->second;
    if (!create) return -1;
    int number = kFirstFingerTouch;
    // One above the highest number in use, so no two fingers share one. With 1 and 2 down the next
    // is 3, even if 1 has lifted since; once all have lifted, numbering starts again at 1.
    for (auto& [id, touch] : s.fingerTouch) number = std::max(number, touch + 1);
    s.fingerTouch[finger] = number;
    return number;
}

void OpenGamepad(int deviceIndex) {
    State& s = state();
    // One gamepad at a time: further ones are ignored while the first is open.
    if (s.gamepad || !SDL_IsGameController(deviceIndex)) return;
    s.gamepad = SDL_GameControllerOpen(deviceIndex);
}

/// SDL's axes as ours; y axes turn round so that up is positive.
bool OurAxis(SDL_GameControllerAxis axis, GamepadAxis& ours, float& sign) {
    sign = 1;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            ours = GamepadAxis::LeftX;
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            ours = GamepadAxis::LeftY;
            sign = -1;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            ours = GamepadAxis::RightX;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            ours = GamepadAxis::RightY;
            sign = -1;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            ours = GamepadAxis::LeftTrigger;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            ours = GamepadAxis::RightTrigger;
            return true;
        default:
            return false;
    }
}

void ApplyGamepad(const InputEvent& event) {
    State& s = state();
    if (event.kind == InputEvent::Kind::GamepadAxis) {
        // The index comes from the event and is checked before it reaches the array. NaN is
        // refused here because `clamp` would pass it on.
        if (event.axis < 0 || event.axis >= static_cast<int>(GamepadAxis::Count) || std::isnan(event.value)) return;
        // SDL's axes reach -32768, which divided by 32767 lies just beyond -1; the clamp brings it
        // back.
        s.axes[static_cast<size_t>(event.axis)] = std::clamp(event.value, -1.0f, 1.0f);
    } else if (event.kind == InputEvent::Kind::GamepadButtonDown) {
        s.padHeld.insert(Folded(event.key));
        s.padDown.insert(Folded(event.key));
    } else {
        s.padHeld.erase(Folded(event.key));
    }
}

bool IsShift(const std::string& folded) { return folded == "left shift" || folded == "right shift"; }
bool IsControl(const std::string& folded) { return folded == "left ctrl" || folded == "right ctrl"; }

void Queue(InputEvent event) {
    State& s = state();
    std::string folded = Folded(event.key);
    if (IsShift(folded) || IsControl(folded)) {
        // Updated on submission rather than in `BeginFrame`, so that a click submitted right after
        // a shift press in the same frame already carries `shift`.
        if (event.kind == InputEvent::Kind::KeyDown) s.modifiersDown.insert(folded);
        if (event.kind == InputEvent::Kind::KeyUp) s.modifiersDown.erase(folded);
    }
    s.queued.push_back(std::move(event));
}

}  // namespace

void Submit(InputEvent event) {
    const std::set<std::string>& down = state().modifiersDown;
    // Overwrites whatever flags the caller set. They are read before `Queue` updates the set, so
    // the press of a shift key does not itself carry `shift` unless the other one is down, while
    // its release does.
    event.shift = down.contains("left shift") || down.contains("right shift");
    event.control = down.contains("left ctrl") || down.contains("right ctrl");
    Queue(std::move(event));
}

void SubmitNative(const void* native) {
    // A static initialiser, so the controller subsystem is started once, on the first event
    // handled.
    static bool gamepadsWatched = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    (void)gamepadsWatched;
    const SDL_Event& event = *static_cast<const SDL_Event*>(native);
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Goes to `Queue` directly, as `Submit` would replace the modifiers that SDL reports
            // with the key.
            Queue({.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp,
                   .key = SDL_GetKeyName(event.key.keysym.sym),
                   .repeat = event.key.repeat != 0,
                   .shift = (event.key.keysym.mod & KMOD_SHIFT) != 0,
                   .control = (event.key.keysym.mod & KMOD_CTRL) != 0});
            break;
        case SDL_TEXTINPUT:
            // SDL's text event carries no modifiers, so the current ones are asked for.
            Queue({.kind = InputEvent::Kind::Text,
                   .text = event.text.text,
                   .shift = (SDL_GetModState() & KMOD_SHIFT) != 0,
                   .control = (SDL_GetModState() & KMOD_CTRL) != 0});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events with this id. The finger cases below handle
            // them, so letting them through would count each touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            Submit({.kind =
                        event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                    .touch = kMouseTouch,
                    .position = FromWindow(event.button.windowID, float(event.button.x), float(event.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            Submit({.kind = InputEvent::Kind::PointerMove,
                    .touch = kMouseTouch,
                    .position = FromWindow(event.motion.windowID, float(event.motion.x), float(event.motion.y))});
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // `pointer` changes only as events are applied, so the scroll is placed where the
            // pointer stood after the last `BeginFrame`, not after moves still queued.
            Submit({.kind = InputEvent::Kind::Scroll,
                    .position = state().pointer,
                    .scroll = Vec2(event.wheel.preciseX, event.wheel.preciseY)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = event.type == SDL_FINGERDOWN;
            // Only a press creates a number; a move or release of an unknown finger gives -1 and
            // is dropped.
            int touch = FingerTouch(event.tfinger.fingerId, down);
            if (touch < 0) break;
            InputEvent::Kind kind = down                         ? InputEvent::Kind::PointerDown
                                    : event.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                                 : InputEvent::Kind::PointerMove;
            Submit({.kind = kind, .touch = touch, .position = FromNormalised(event.tfinger.x, event.tfinger.y)});
            // Forgotten only after the release has been queued with its number; SDL may use the
            // same finger id again for a later touch.
            if (event.type == SDL_FINGERUP) state().fingerTouch.erase(event.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is a joystick instance id, whereas in the added event it is a device
            // index, so the open gamepad's instance id is looked up to compare.
            if (state().gamepad &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(state().gamepad)) == event.cdevice.which) {
                SDL_GameControllerClose(state().gamepad);
                state().gamepad = nullptr;
                // No further events come from a removed gamepad, so a tilted stick or a held
                // button would otherwise stay that way.
                state().axes = {};
                state().padHeld.clear();
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis axis;
            float sign = 1;
            if (OurAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis), axis, sign))
                Queue({.kind = InputEvent::Kind::GamepadAxis,
                       .axis = static_cast<int>(axis),
                       .value = sign * static_cast<float>(event.caxis.value) / kStickRange});
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL returns null for a button it has no name for, and the event is then dropped.
            if (const char* name =
                    SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
                Queue({.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::GamepadButtonDown
                                                                      : InputEvent::Kind::GamepadButtonUp,
                       .key = name});
            break;
        default:
            break;
    }
}

void BeginFrame() {
    State& s = state();
    s.down.clear();
    s.up.clear();
    s.padDown.clear();
    // Must come before the new events are applied, or a touch that ends in this frame would vanish
    // before anyone saw it.
    std::erase_if(s.touches, [](const Touch& touch) { return touch.ended; });
    for (Touch& touch : s.touches) {
        touch.began = false;
        touch.delta = Vec2(0);
    }
    // The swap keeps both buffers' memory for reuse. The old events land in `queued` and are
    // cleared, so a reference from `Events` shows the new frame's events from here on.
    s.events.swap(s.queued);
    s.queued.clear();
    for (const InputEvent& event : s.events) Apply(event);
}

void Reset() {
    State& s = state();
    // The open gamepad survives the reset, since SDL announces a device when it is connected and
    // would not do so again for this one.
    SDL_GameController* gamepad = s.gamepad;
    s = State{};
    s.gamepad = gamepad;
}

bool Key(std::string_view name) { return state().held.contains(Folded(name)); }
bool KeyDown(std::string_view name) { return state().down.contains(Folded(name)); }
bool KeyUp(std::string_view name) { return state().up.contains(Folded(name)); }
const std::vector<InputEvent>& Events() { return state().events; }
const std::vector<Touch>& Touches() { return state().touches; }
Vec2 PointerPosition() { return state().pointer; }
// `at` throws `std::out_of_range` for a value outside the axes, such as `Count`.
float Axis(GamepadAxis axis) { return state().axes.at(static_cast<size_t>(axis)); }
bool GamepadButton(std::string_view name) { return state().padHeld.contains(Folded(name)); }
bool GamepadButtonDown(std::string_view name) { return state().padDown.contains(Folded(name)); }
Vec3 Gyroscope() { return Vec3(0); }

}  // namespace engine::Input
