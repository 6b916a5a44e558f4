#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "support/engine_test.h"

namespace testing_support {

/// A clean engine with the UI installed on a 1000 x 500 screen, and builders for elements placed in pixels.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::Ui::Install();
        engine::Screen::SetSize(1000, 500);
    }
    void TearDown() override {
        engine::Input::Reset();
        EngineTest::TearDown();
        engine::Screen::SetSize(1280, 720);
    }
    /// A canvas of one canvas unit per pixel.
    static engine::Object& PixelCanvas() {
        engine::Object& root = engine::NewObject("Canvas");
        root.Add<engine::RectTransform>();
        root.Add<engine::Canvas>().scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
        return root;
    }
    /// An element of `size` with its bottom-left corner `at` from its parent's.
    static engine::Object& Element(engine::Object& parent, const std::string& name, engine::Vec2 at,
                                   engine::Vec2 size) {
        engine::Object& made = engine::NewObject(name, &parent);
        made.Add<engine::RectTransform>().Pin({0, 0}, size, at);
        made.Get<engine::RectTransform>()->pivot = engine::Vec2(0);
        return made;
    }
};

}  // namespace testing_support
