/*
 * Builds a rocket car's buttons and gas gauge at the lower left of the HUD and registers their
 * controls with the HUD's GameplayUiHolder. Slot makes each button, while the component that
 * drives it goes on a separate rack object, so a hidden button does not take its control down with
 * it. The gauge differs: its view sits on the gauge itself. The buttons are switched off at the
 * end, once the controls hold their references to them.
 */
#include "content/screens/hud/rocket_controls.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/special/rocket/controls/rocket_gas_bar_view.h"
#include "game/special/rocket/controls/rocket_jump_button.h"
#include "game/special/rocket/controls/rocket_thruster_button.h"
#include "game/special/rocket/controls/rocket_toggle_buttons.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

constexpr float kColumnBottom = 260;  ///< canvas units from the bottom edge: above the steering arrows
constexpr float kColumnLeft = 360;    ///< canvas units from the left edge: beside the readouts panel
constexpr float kGaugeWidth = 24;
constexpr float kBig = 1.35f;  ///< the jump button against an ordinary touch target

engine::Button& Slot(Object& hud, const char* name, const char* icon, Vec2 offset, float scale = 1) {
    engine::Button& button = IconButton(hud, name, icon);
    RectTransform& box = *button.Owner().Get<RectTransform>();
    box.Pin({0, 0}, Vec2(Space::kTouchTarget * scale), offset);
    // With anchor and pivot both at the bottom left, the offset places the button's own corner, so
    // a larger scale grows it up and to the right without shifting that corner.
    box.pivot = {0, 0};
    button.Owner().Get<Image>()->color = Palette::kPanel;
    return button;
}

// Puts a toggle control on the rack and lets it tint the button's background, not its glyph. The
// inactive colour matches the one Slot applied, so a fresh button already looks switched off.
template <class Toggle>
Toggle& AddToggle(Object& rack, engine::Button& button) {
    return rack.Add<Toggle>([&](Toggle& made) {
        made._button = button;
        made._iconImage = button.Owner().Get<Image>();
        made._activeColor = Palette::kAccent;
        made._inactiveColor = Palette::kPanel;
    });
}

}  // namespace

// The HUD must already carry a GameplayUiHolder, since the pointer is used without a check.
void BuildRocketControls(Object& hud) {
    GameplayUiHolder& holder = *hud.Get<GameplayUiHolder>();
    // One grid step is an ordinary button plus its gap. The buttons start at 360 + 24 + the medium
    // gap, which leaves the first 24 units of the column to the gauge.
    float step = Space::kTouchTarget + Space::kMedium;
    float big = Space::kTouchTarget * kBig;
    float left = kColumnLeft + kGaugeWidth + Space::kMedium;
    // The controls live on a rack that stays on, so that they hear every car change while their buttons hide.
    Object& rack = NewObject("RocketControls", &hud);
    rack.Add<RectTransform>().Stretch();

    engine::Button& jump = Slot(hud, "RocketJump", "rocket_launch", {left, kColumnBottom + step}, kBig);
    holder.RocketJumpButton = rack.Add<RocketJumpButton>([&](RocketJumpButton& made) {
        made._button = jump;
        made._buttonImage = jump.Owner().Get<Image>();
        made._normalColor = Palette::kPanel;
        made._hoveringColor = Palette::kAccent;
    });

    // Offset by the enlarged jump button's width rather than by a step, which would eat into the
    // gap beside it.
    engine::Button& boost =
        Slot(hud, "RocketBoost", "fast_forward", {left + big + Space::kMedium, kColumnBottom + step});
    Text& charges = Label(boost.Owner(), "5", Type::kCaption);
    charges.horizontal = Text::Align::End;
    charges.vertical = Text::Align::Start;
    // The insets run left, top, right, bottom, so the charge count keeps a small margin from the
    // button's top right corner.
    charges.Box().Stretch({0, Space::kSmall, Space::kSmall, 0});
    holder.RocketThrusterButton = rack.Add<RocketThrusterButton>([&](RocketThrusterButton& made) {
        made._button = boost;
        made._buttonImage = boost.Owner().Get<Image>();
        made._chargesText = charges;
        made._readyColor = Palette::kPanel;
        made._emptyColor = Palette::kSurface;
    });

    holder.RocketWallDriveButton =
        AddToggle<RocketWallDriveButton>(rack, Slot(hud, "RocketWallDrive", "swap_vert", {left, kColumnBottom}));
    holder.RocketAutoLandButton =
        AddToggle<RocketAutoLandButton>(rack, Slot(hud, "RocketAutoLand", "flight_land", {left + step, kColumnBottom}));

    Object& gauge = NewObject("RocketGas", &hud);
    RectTransform& gaugeBox = gauge.Add<RectTransform>();
    // The height is the lower row's step plus the jump button, so the gauge ends level with the
    // jump button's top.
    gaugeBox.Pin({0, 0}, {kGaugeWidth, step + big}, {kColumnLeft, kColumnBottom});
    gaugeBox.pivot = {0, 0};
    Image& track = gauge.Add<Image>();
    track.texture = RoundedTexture();
    track.color = Palette::kPanel;
    track.raycastTarget = false;
    Object& fill = NewObject("Fill", &gauge);
    // Three units of track stay visible on every side, leaving the fill 18 of the gauge's 24 units
    // in width.
    fill.Add<RectTransform>().Stretch(Vec4(3));
    Image& bar = fill.Add<Image>();
    bar.texture = RoundedTexture();
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Vertical;
    bar.raycastTarget = false;
    holder.RocketGasBarView = gauge.Add<RocketGasBarView>([&](RocketGasBarView& made) {
        made._fillImage = bar;
        made._fullColor = Palette::kAccent;
        made._lowColor = Palette::kDanger;
    });
    // Hidden until a rocket car binds them: the HUD root initialises them with the level.
    for (Object* control : {&jump.Owner(), &boost.Owner()}) control->SetActive(false);
    // The toggle buttons were never kept in locals, so they are reached through the holder, which
    // must have been assigned above.
    for (engine::Button* toggle :
         {holder.RocketWallDriveButton->_button.Get(), holder.RocketAutoLandButton->_button.Get()})
        toggle->Owner().SetActive(false);
}

}  // namespace content
