#pragma once

// The replay overlay: its canvas, the buttons that move the cinematic camera, and the cinematic bars.

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
class Object;
class CanvasGroup;
}  // namespace engine
class runRecorder;

/// The replay's canvas: its controls fade in over the cinematic view, and closing it returns to driving.
class canvasReplay : public engine::Component {
public:
    engine::Ref<engine::Object> uiHolder;
    engine::Ref<engine::Object> title;
    engine::Ref<runRecorder> recorder;
    engine::Ref<engine::CanvasGroup> group;

    void show();
    void hide();
    /// Back to the driving camera at normal speed.
    void close();

private:
    void OnStart() override;
    void Fade(bool shown);
};

/// A held button of the cinematic camera: raise, lower, widen or narrow while it is held.
class valueTransitor : public engine::Component {
public:
    float val = 0;
    engine::Ref<runRecorder> recorder;
    bool isField = false;  ///< steers the field of view
    bool isUp = false;     ///< steers the height

    void plus();
    void minus();
    void off();

private:
    void OnStart() override;
    void OnDisable() override { off(); }
    void Write();
};

/// The letterbox bars over the cinematic view.
class overlayCinematic : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> overlay;
    void show();
    void hide();
};
