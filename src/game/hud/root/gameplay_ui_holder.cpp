/*
 * Publishes the driving HUD's root and wires its buttons to the level, the features panel and the
 * pause menu. OnCreate sets Instance, and Initialize later connects whichever controls are
 * present. A missing change-car button or minimap is logged as an error, while the other controls
 * are skipped silently.
 */
#include "game/hud/root/gameplay_ui_holder.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/hud/views/fun_staff_manager.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/menu/pause_menu.h"
#include "game/special/flying/fly_button.h"
#include "game/special/rocket/controls/rocket_gas_bar_view.h"
#include "game/special/rocket/controls/rocket_jump_button.h"
#include "game/special/rocket/controls/rocket_thruster_button.h"
#include "game/special/rocket/controls/rocket_toggle_buttons.h"
#include "game/special/tank/turret_shot_buttton.h"

void GameplayUiHolder::OnCreate() {
    Instance = this;
    rectTransform = Owner().Get<engine::RectTransform>();
}

void GameplayUiHolder::OnDestroy() {
    // The newest root takes Instance, so an older one being destroyed must not clear it.
    if (Instance.Get() == this) Instance = nullptr;
}

void GameplayUiHolder::Initialize(funStaffManager& features, gameplayManager& level) {
    // The listener holds `features` by reference, so that object must still be alive when the
    // button is clicked.
    if (engine::Button* open = _featuresViewButton.Get())
        open->onClick.Add(&features, [&features] { features.openFunStaff(); });
    if (engine::Button* change = ChangeCarButton.Get())
        change->onClick.Add(&level, [&level] { level.clickOpenSelectCar(); });
    else
        engine::Log::Error("the HUD has no change-car button");
    if (engine::Button* minimap = MinimapView.Get())
        minimap->onClick.Add(this, [] {
            // Looked up at the tap, so the pause menu may be created after this call; without one
            // the tap does nothing.
            if (pauseMenu* pause = pauseMenu::instance.Get()) pause->Pause();
        });
    else
        engine::Log::Error("the HUD has no minimap view");
    if (FlyButton* fly = flyButton.Get()) fly->Initialize(level);
    // The leading :: names the class, because the member of the same name hides it here.
    if (::RocketJumpButton* jump = RocketJumpButton.Get()) jump->Initialize(&level);
    if (::RocketThrusterButton* boost = RocketThrusterButton.Get()) boost->Initialize(&level);
    if (::RocketWallDriveButton* wall = RocketWallDriveButton.Get()) wall->Initialize(&level);
    if (::RocketAutoLandButton* land = RocketAutoLandButton.Get()) land->Initialize(&level);
    if (::RocketGasBarView* gas = RocketGasBarView.Get()) gas->Initialize(&level);
    if (TurretShotButtton* fire = turretShotButton.Get()) fire->Initialize(level);
}

void GameplayUiHolder::Show() { Owner().SetActive(true); }

void GameplayUiHolder::Hide() { Owner().SetActive(false); }
