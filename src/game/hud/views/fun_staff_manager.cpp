/*
 * Runs the features panel's open and close cycle and the state behind its entries. Opening saves
 * the time scale, suspends slow motion, stops time and refreshes the tints; closing puts time and
 * slow motion back. The built-in entries change their feature, retint their tile and close the
 * panel. The tank entry also depends on the car: each load looks for a TankDriveControl and shows
 * or hides the entry accordingly.
 */
#include "game/hud/views/fun_staff_manager.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/level/gameplay_manager.h"
#include "game/level/slow_motion/force_time.h"
#include "game/shell/boot/time_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/special/tank/tank_drive_control.h"
#include "packages/drive/car_controller.h"

void funStaffManager::OnCreate() { ListenForLife(gameplayManager::OnCarLoaded, &funStaffManager::CheckTankLoaded); }

void funStaffManager::OnStart() {
    // The first car may be loaded before the panel is built.
    gameplayManager* level = gameplayManager::instance.Get();
    // A car that is already there is passed in by hand, since its load event may have been missed;
    // without one the entry starts hidden.
    if (drive::CarController* car = level ? level->car.Get() : nullptr)
        CheckTankLoaded(*car);
    else
        SetTankTurretButtonVisible(false);
}

void funStaffManager::CheckTankLoaded(drive::CarController& car) {
    _currentTank = car.Owner().Get<TankDriveControl>();
    bool tank = _currentTank != nullptr;
    // A newly loaded tank is taken to follow the view, so only the flag and the tint are reset and
    // the tank itself is not called.
    if (tank) {
        _isTurretRotationActive = true;
        if (engine::Image* image = _tankTurretRotationImage.Get()) image->color = offSurvivalColor;
    }
    SetTankTurretButtonVisible(tank);
}

void funStaffManager::SetTankTurretButtonVisible(bool visible) {
    engine::CanvasGroup* group = _tankTurretButtonGroup.Get();
    if (!group) return;
    group->interactable = visible;
    group->blocksRaycasts = visible;
    group->alpha = visible ? 1.0f : 0.0f;
    // Out of the grid too, so that the entries after it close up.
    group->Owner().SetActive(visible);
}

void funStaffManager::ClickToggleTurretRotation() {
    // Without a tank the tap does nothing, and the panel stays as it is.
    if (!_currentTank) return;
    SetTurretRotationState(!_isTurretRotationActive);
    closeFunStaff();
}

void funStaffManager::SetTurretRotationState(bool active) {
    TankDriveControl* tank = _currentTank.Get();
    if (!tank) return;
    _isTurretRotationActive = active;
    tank->SetRotationActive(active);
    // Lit while the turret is held still.
    if (engine::Image* image = _tankTurretRotationImage.Get())
        image->color = active ? offSurvivalColor : onSurvivalColor;
}

void funStaffManager::OnDestroy() {
    // If the panel is destroyed while open, closeFunStaff does not run, and time would stay at 0.
    if (open_) TimeManager::SetTimeScale(pauseTimeScale);
}

engine::Button* funStaffManager::AddButton(FeatureButton entry) {
    engine::Object* parent = entries.Get();
    if (!parent || !buttonMaker) return nullptr;
    // The button is made first because the maker gets the whole entry; the lines below move isOn
    // and onClick out of it.
    engine::Button& button = buttonMaker(*parent, entry);
    bool keepOpen = entry.keepOpen;
    // Only entries with an isOn are listed, which is why TintSwitches can call it without a check.
    if (entry.isOn) switches_.push_back({button.Owner().Get<engine::Image>(), std::move(entry.isOn)});
    button.onClick.Add(this, [this, call = std::move(entry.onClick), keepOpen] {
        // The action runs before the tint, so the tile shows the new state, and before the close,
        // so time is still stopped while it runs.
        if (call) call();
        TintSwitches();
        if (!keepOpen) closeFunStaff();
    });
    return &button;
}

void funStaffManager::openFunStaff() {
    // A second opening would save the scale 0 as the one to return to, and closing would leave the
    // game frozen.
    if (open_) return;
    open_ = true;
    pauseTimeScale = TimeManager::GetTimeScale();
    // Slow motion sets the scale every frame; it waits while the panel is open.
    forceTime* control = forceTime::instance.Get();
    // Remembers whether slow motion was on, so that closing switches it back on only in that case.
    slowMotionHeld_ = control && control->force;
    if (slowMotionHeld_) control->force = false;
    TimeManager::SetTimeScale(0);
    if (engine::Object* panel = funStaffCanvas.Get()) panel->SetActive(true);
    if (engine::Object* shown = hud.Get()) shown->SetActive(false);
    // The displays can change while the panel is closed, so the tints are worked out afresh at
    // each opening.
    TintSurvival();
    TintOpenables();
    TintSwitches();
}

void funStaffManager::TintSwitches() {
    for (Switch& entry : switches_)
        if (engine::Image* image = entry.image.Get()) image->color = entry.isOn() ? onSurvivalColor : offSurvivalColor;
}

void funStaffManager::closeFunStaff() {
    if (!open_) return;
    open_ = false;
    if (forceTime* control = forceTime::instance.Get(); control && slowMotionHeld_) control->force = true;
    slowMotionHeld_ = false;
    TimeManager::SetTimeScale(pauseTimeScale);
    if (engine::Object* panel = funStaffCanvas.Get()) panel->SetActive(false);
    if (engine::Object* shown = hud.Get()) shown->SetActive(true);
}

void funStaffManager::TintSurvival() {
    engine::Object* view = survivalView.Get();
    if (engine::Image* image = survivalChanceImg.Get())
        image->color = view && view->ActiveSelf() ? onSurvivalColor : offSurvivalColor;
}

void funStaffManager::clickSurvivalChance() {
    if (engine::Object* view = survivalView.Get()) view->SetActive(!view->ActiveSelf());
    TintSurvival();
    closeFunStaff();
}

void funStaffManager::clickCloseSurvivalChance() {
    if (engine::Object* view = survivalView.Get()) view->SetActive(false);
    TintSurvival();
}

void funStaffManager::TintOpenables() {
    CollisionManager* manager = CollisionManager::instance.Get();
    if (engine::Image* image = openablePartsImg.Get())
        image->color = manager && manager->OpenablesShown() ? onSurvivalColor : offSurvivalColor;
}

void funStaffManager::openOpenables() {
    CollisionManager* manager = CollisionManager::instance.Get();
    // A missing manager counts as hidden dots; clickOpenableParts then only refreshes the tint.
    if (manager && manager->OpenablesShown())
        clickCloseOpenableParts();
    else
        clickOpenableParts();
    closeFunStaff();
}

void funStaffManager::clickOpenableParts() {
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->enableAllOpenables();
    TintOpenables();
}

void funStaffManager::clickCloseOpenableParts() {
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->disableAllOpenables();
    TintOpenables();
}

void funStaffManager::clickNothing() {
    clickCloseSurvivalChance();
    clickCloseOpenableParts();
    // Has no effect without a tank, so this entry works with any car. None of these three calls
    // closes the panel, which is left to the last line.
    SetTurretRotationState(true);
    closeFunStaff();
}
