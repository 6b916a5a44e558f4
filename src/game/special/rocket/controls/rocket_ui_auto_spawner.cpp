/*
 * Builds a cluster of rocket controls when a car arrives and the HUD lacks its jump, wall-drive or
 * auto-land button. Init subscribes OnCar to the car events, OnCar finds the HUD, and Build adds
 * the controls the HUD has no reference to. References between a control and its widgets are set
 * as it is added, before Initialize binds it to the current car.
 */
#include "game/special/rocket/controls/rocket_ui_auto_spawner.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/special/rocket/controls/rocket_gas_bar_view.h"
#include "game/special/rocket/controls/rocket_jump_button.h"
#include "game/special/rocket/controls/rocket_thruster_button.h"
#include "game/special/rocket/controls/rocket_toggle_buttons.h"

namespace RocketUiAutoSpawner {

using engine::Object;
using engine::Vec2;
using engine::Vec4;

namespace {

constexpr Vec2 kButtonSize{65, 50};
constexpr float kLabelSize = 11;

// The face image is also what the controls tint, so the colour given here lasts only until a bound
// control paints its own state.
engine::Button& AddButton(Object& cluster, const char* name, Vec2 at, const std::string& label, Vec4 colour) {
    Object& object = engine::NewObject(name, &cluster);
    engine::RectTransform& box = object.Add<engine::RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = Vec2(0.5f);
    box.anchoredPosition = at;
    box.sizeDelta = kButtonSize;
    engine::Image& face = object.Add<engine::Image>();
    face.color = colour;
    engine::Button& button = object.Add<engine::Button>();
    button.targetGraphic = face;
    Object& caption = engine::NewObject("Text", &object);
    caption.Add<engine::RectTransform>().Stretch();
    engine::Text& text = caption.Add<engine::Text>();
    text.text = label;
    text.fontSize = kLabelSize;
    text.horizontal = engine::Text::Align::Center;
    text.color = Vec4(1);
    return button;
}

template <class Control>
Control& AddToggle(engine::Button& button) {
    // The button must be known by the first EnsureInitialized, which wires the click and then
    // never runs its body again; hence the callback rather than assignments on the returned
    // control.
    return button.Owner().Add<Control>([&](Control& made) {
        made._button = button;
        made._iconImage = button.Owner().Get<engine::Image>();
    });
}

void Build(GameplayUiHolder& hud) {
    Object& root = hud.Owner();
    // Build does not fill in the HUD's references, so OnCar can call it again at the next car;
    // finding the cluster by name prevents a second one.
    for (Object* child : root.Children())
        if (child->name == kClusterName) return;
    Object& cluster = engine::NewObject(kClusterName, &root);
    engine::RectTransform& box = cluster.Add<engine::RectTransform>();
    // Equal anchors pin the box to one point, 88% across and 42% up the root, and make sizeDelta
    // its plain size.
    box.anchorMin = box.anchorMax = Vec2(0.88f, 0.42f);
    box.pivot = Vec2(0.5f);
    box.anchoredPosition = Vec2(0);
    box.sizeDelta = {80, 240};
    gameplayManager* level = gameplayManager::instance.Get();
    if (!hud.RocketJumpButton) {
        // Positions are offsets from the cluster's centre. The main column steps by 60 with
        // buttons 50 high, which leaves gaps of 10.
        engine::Button& button = AddButton(cluster, "JumpHoverBtn", {0, 60}, "HOVER\nJUMP", {0.15f, 0.5f, 0.9f, 0.85f});
        button.Owner()
            .Add<RocketJumpButton>([&](RocketJumpButton& made) {
                made._button = button;
                made._buttonImage = button.Owner().Get<engine::Image>();
            })
            .Initialize(level);
    }
    if (!hud.RocketWallDriveButton)
        AddToggle<RocketWallDriveButton>(
            AddButton(cluster, "WallDriveBtn", {0, 0}, "WALL\nDRIVE", {0.15f, 0.7f, 0.7f, 0.85f}))
            .Initialize(level);
    if (!hud.RocketAutoLandButton)
        AddToggle<RocketAutoLandButton>(
            AddButton(cluster, "AutoLandBtn", {0, -60}, "AUTO\nLAND", {0.2f, 0.8f, 0.3f, 0.85f}))
            .Initialize(level);
    // A car driven from this cluster boosts and reads its gas here too.
    if (!hud.RocketThrusterButton) {
        // At 75 to the left with a width of 65, this column also keeps a gap of 10 from the main
        // one.
        engine::Button& button = AddButton(cluster, "BoostBtn", {-75, 60}, "BOOST", {0.9f, 0.45f, 0.15f, 0.85f});
        button.Owner()
            .Add<RocketThrusterButton>([&](RocketThrusterButton& made) {
                made._button = button;
                made._buttonImage = button.Owner().Get<engine::Image>();
                // Finds the caption made by AddButton, so once a thruster is bound the charge
                // count replaces the word BOOST.
                made._chargesText = button.Owner().GetInChildren<engine::Text>(true);
            })
            .Initialize(level);
    }
    if (!hud.RocketGasBarView) {
        Object& gauge = engine::NewObject("GasBar", &cluster);
        engine::RectTransform& gaugeBox = gauge.Add<engine::RectTransform>();
        gaugeBox.anchorMin = gaugeBox.anchorMax = gaugeBox.pivot = Vec2(0.5f);
        // The gauge spans -85 to 25 vertically, ending 10 below the boost button, whose lower edge
        // is at 35.
        gaugeBox.anchoredPosition = {-75, -30};
        gaugeBox.sizeDelta = {16, 110};
        gauge.Add<engine::Image>().color = {0, 0, 0, 0.5f};
        Object& fill = engine::NewObject("Fill", &gauge);
        fill.Add<engine::RectTransform>().Stretch();
        engine::Image& bar = fill.Add<engine::Image>();
        // The filled type makes the image follow the fillAmount that the gauge sets, from 0 for
        // empty to 1 for full.
        bar.type = engine::Image::Type::Filled;
        bar.fillMethod = engine::Image::FillMethod::Vertical;
        // No slider is given: the gauge skips it and shows the gas through the fill image alone.
        gauge.Add<RocketGasBarView>([&](RocketGasBarView& made) { made._fillImage = bar; }).Initialize(level);
    }
}

}  // namespace

// Removing first keeps one subscription per event however often Init is called.
void Init() {
    gameplayManager::OnCarLoaded.Remove(&OnCar);
    gameplayManager::OnChangeCar.Remove(&OnCar);
    gameplayManager::OnCarLoaded.Add(&OnCar);
    gameplayManager::OnChangeCar.Add(&OnCar);
}

void OnCar(drive::CarController& car) {
    GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    // Without a HUD nothing is built; the next car event tries again.
    if (!hud) return;
    try {
        // A missing boost button or gas gauge does not start a build by itself; those two are
        // added only when one of these three buttons is missing as well.
        if (!hud->RocketJumpButton || !hud->RocketWallDriveButton || !hud->RocketAutoLandButton) Build(*hud);
    } catch (const std::exception& failure) {
        // The failure ends here as a warning, so it does not pass into the code that raised the
        // car event.
        engine::Log::Warning("[RocketUiAutoSpawner] Failed to auto create UI: {}", failure.what());
    }
}

}  // namespace RocketUiAutoSpawner
