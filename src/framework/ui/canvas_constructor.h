#pragma once

#include <functional>
#include <string>

#include "engine/math/vector.h"
#include "engine/ui/widgets.h"
#include "framework/core/safe_event.h"

namespace framework {

/// Builds plain windows entirely in code, in one grey look, for tools that must work in any scene without
/// templates: canvases, rows and columns, texts, buttons, toggles, scroll views and input fields. The static
/// builders make one element under a parent; an instance is one window root stretched over a canvas.
class CanvasConstructor {
public:
    /// The grey look, in the UI's linear colours.
    static inline const engine::Vec4 kFace{190.0f / 255, 200.0f / 255, 200.0f / 255, 1};
    static inline const engine::Vec4 kKnobOn{150.0f / 255, 220.0f / 255, 160.0f / 255, 1};
    static inline const engine::Vec4 kKnobOff{215.0f / 255, 160.0f / 255, 160.0f / 255, 1};
    static inline const engine::Vec4 kScrollBackground{0.8f, 0.8f, 0.8f, 0.3f};
    static inline const engine::Vec4 kInk{0, 0, 0, 1};
    static constexpr int kSimpleCanvasOrder = -500;
    static constexpr float kSimpleCanvasReference = 700;  ///< canvas units on each side
    static constexpr float kRowSpacing = 10;
    static constexpr float kRowPadding = 5;

    /// The state of one toggle built here: its knob slides to the left half and turns green when on.
    struct ChangeToggle {
        engine::Ref<engine::Image> background;  ///< the knob
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Toggle> toggle;
        SafeEvent<ChangeToggle&, bool> OnChangeEvent;
        void OnChange(bool isOn);
    };

    engine::Ref<engine::Object> baseObject;
    engine::Ref<engine::RectTransform> baseTran;

    /// A window root named `nameObj` on the framework's own canvas.
    explicit CanvasConstructor(const std::string& nameObj);
    /// A window root named `nameObj` covering `canvasRect`.
    CanvasConstructor(const std::string& nameObj, engine::RectTransform& canvasRect);

    /// A root object with a canvas of `sortingOrder` that keeps the reference area on screen; the UI's input is
    /// hooked up when it is not yet.
    static engine::RectTransform& CreateCanvas(const std::string& nameObj, int sortingOrder = 0);
    /// "SimpleCanvas": far under everything else, on a 700 x 700 reference.
    static engine::RectTransform& CreateSimpleCanvas();
    /// The framework's canvas on the service container, made on first need.
    static engine::RectTransform& ServiceCanvas();
    static void CreateEventSystemIfNotExist();

    static engine::RectTransform& AddObject(const std::string& name, engine::Object& parent);
    /// `anchor` holds the anchors' minimum (x, y) and maximum (z, w); `rect` the anchored position and size delta.
    static engine::RectTransform& AddObject(const std::string& name, engine::Object& parent, engine::Vec4 anchor,
                                            engine::Vec4 rect, engine::Vec2 pivot);
    static engine::LayoutGroup& AddHorizontal(engine::Object& parent);
    /// A row hung from the parent's top, `positionY` down, `height` tall.
    static engine::LayoutGroup& AddHorizontal(engine::Object& parent, float height, float positionY);
    static engine::LayoutGroup& AddVertical(engine::Object& parent);
    static engine::Text& AddText(engine::Object& parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax, float height);
    static engine::Text& AddText(engine::Object& parent, engine::Vec4 anchor, engine::Vec4 rect, engine::Vec2 pivot);
    /// A line of `label` hung from the parent's top, `positionY` down.
    static engine::Text& AddText(const std::string& label, engine::Object& parent, float height, float positionY);
    static engine::Button& AddButton(engine::Object& parent, const std::string& label, std::function<void()> onClick);
    /// `onChange` hears later changes only, not the state it starts in.
    static engine::Toggle& AddToggle(engine::Object& parent, const std::string& label, bool isOn,
                                     std::function<void(ChangeToggle&, bool)> onChange);
    /// A vertical scroll view; returns its content, `viewTran` is set to the view.
    static engine::RectTransform& AddRectView(engine::Object& parent, float contentHeight,
                                              engine::RectTransform*& viewTran);
    static engine::InputField& AddInputField(engine::Object& parent);
};

}  // namespace framework
