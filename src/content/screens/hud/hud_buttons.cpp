/*
 * Builds the touch controls along the HUD's edges and in its overlays: square icon buttons,
 * buttons that act for as long as they are held, and a round thumb stick. The square ones start as
 * the kit's icon button, then get a size, a place and the panel colour here. A hold button is a
 * corner button with a small component on the same object, which compares the pressed state from
 * frame to frame and turns the changes into press and release calls.
 */
#include "content/screens/hud/hud_buttons.h"

#include <utility>

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "game/level/controls/ui_joystick.h"

namespace content::hud {

namespace {
constexpr float kStickDiameter = 300;
constexpr float kStickKnob = 120;

/// Follows a button's pressed state: the button takes the finger itself (and shows the press), so the hold is read
/// from it each frame rather than from the pointer events it keeps to itself.
class HeldButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    std::function<void()> press, release;

private:
    // Calls out only when the state changes: a press held over many frames gives one `press`, and
    // the frame that finds it up gives one `release`. A button reference that has become empty
    // counts as not pressed, so a running hold still ends.
    void OnFrame() override {
        const engine::Button* watched = button.Get();
        bool now = watched && watched->Pressed();
        if (now == held_) return;
        held_ = now;
        if (std::function<void()>& call = now ? press : release) call();
    }
    // No frame will see the finger lift once this is disabled, so a hold still running is released
    // here. Clearing `held_` keeps that release from being sent twice.
    void OnDisable() override {
        if (held_ && release) release();
        held_ = false;
    }

    bool held_ = false;
};
}  // namespace

engine::Button& TopRightButton(engine::Object& hud, const std::string& name, const std::string& icon, int slot) {
    engine::Button& button = kit::IconButton(hud, name, icon);
    engine::RectTransform& box = *button.Owner().Get<engine::RectTransform>();
    // One place is a button's width plus the gap. Slot 0 ends 48 units from the right edge, and
    // each further slot lies one step more to the left.
    float step = kit::Space::kTouchTarget + kit::Space::kMedium;
    box.Pin({1, 1}, engine::Vec2(kit::Space::kTouchTarget), {-kEdge - step * static_cast<float>(slot), -kEdge});
    box.pivot = engine::Vec2(1, 1);
    button.Owner().Get<engine::Image>()->color = kit::Palette::kPanel;
    return button;
}

engine::Button& CornerButton(engine::Object& parent, const std::string& name, const std::string& icon,
                             engine::Vec2 corner, engine::Vec2 offset) {
    engine::Button& button = kit::IconButton(parent, name, icon);
    engine::RectTransform& box = *button.Owner().Get<engine::RectTransform>();
    box.Pin(corner, engine::Vec2(kit::Space::kTouchTarget), offset);
    // With the pivot on the same corner as the anchor, `offset` runs from the parent's corner to
    // the button's own. At a right or top edge it must be negative to move the button inward.
    box.pivot = corner;
    button.Owner().Get<engine::Image>()->color = kit::Palette::kPanel;
    return button;
}

void HoldButton(engine::Object& parent, const std::string& name, const std::string& icon, engine::Vec2 corner,
                engine::Vec2 offset, std::function<void()> press, std::function<void()> release) {
    engine::Button& button = CornerButton(parent, name, icon, corner, offset);
    button.Owner().Add<HeldButton>([&](HeldButton& held) {
        held.button = button;
        held.press = std::move(press);
        held.release = std::move(release);
    });
}

UIJoystick& Thumbstick(engine::Object& parent, const std::string& name, engine::Vec2 corner, engine::Vec2 offset) {
    engine::Object& base = engine::NewObject(name, &parent);
    base.Add<engine::RectTransform>().Pin(corner, engine::Vec2(kStickDiameter), offset);
    base.Get<engine::RectTransform>()->pivot = corner;
    engine::Image& face = base.Add<engine::Image>();
    face.texture = kit::RoundedTexture();
    face.color = kit::Palette::kPanel;
    engine::Object& knob = engine::NewObject("Knob", &base);
    knob.Add<engine::RectTransform>().Pin({0.5f, 0.5f}, engine::Vec2(kStickKnob));
    engine::Image& knobFace = knob.Add<engine::Image>();
    knobFace.texture = kit::RoundedTexture();
    knobFace.color = kit::Palette::kAccent;
    // Touches on the knob fall through to the base, whose image is the stick's target graphic.
    knobFace.raycastTarget = false;
    engine::Object& reach = engine::NewObject("Reach", &base);
    // Inset by half the knob, the reach is 300 - 2 x 60 = 180 units across. A knob centred on its
    // rim extends 90 + 60 = 150 from the middle, exactly to the edge of the base.
    reach.Add<engine::RectTransform>().Stretch(engine::Vec4(kStickKnob * 0.5f));
    UIJoystick& stick = base.Add<UIJoystick>();
    stick.targetGraphic = face;
    stick.backgroundSprite = reach.Get<engine::RectTransform>();
    stick.handleSprite = knob.Get<engine::RectTransform>();
    return stick;
}

}  // namespace content::hud
