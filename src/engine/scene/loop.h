#pragma once

#include <functional>
#include <string>

namespace engine {

/// Drives frames. One frame: main-thread calls, pending starts, physics steps interleaved with timed calls in order
/// of their due times, the frame step, routines, the late-frame step, drawing, end-of-frame routines, destruction.
namespace Loop {
/// Runs one frame of `realSeconds` (clamped to 0.25 s).
void Frame(double realSeconds);
/// Destroys every object, scene, routine and timer and resets the clocks: a clean slate for a test or a second game
/// in the same process. The registered scenes and load-time hooks stay; the hooks run again at the next start.
void Reset();

enum class Phase {
    FrameBegin,       ///< after main-thread calls, before physics (input)
    PhysicsSimulate,  ///< once per physics step, after the components' physics step
    AfterPhysics,     ///< once per frame, after its physics steps and the timed calls among them
    BeforeDraw,       ///< after the late-frame step (UI layout, audio)
    Draw,             ///< drawing
    FrameEnd,         ///< after destruction
    Reset,            ///< not in a frame: at the end of `Reset`, every object gone
};
/// An engine subsystem's work in a phase of every frame; systems run in the order they were added.
void AddSystem(Phase phase, std::string name, std::function<void()> run);
void RemoveSystem(std::string_view name);

/// Sends app pause, focus and quit to every running component.
void SendAppPause(bool paused);
void SendAppFocus(bool focused);
void SendAppQuit();
}  // namespace Loop

}  // namespace engine
