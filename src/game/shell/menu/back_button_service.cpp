/*
 * Handles the back key as a chain of steps in which the first that applies ends the press, so one
 * press does one thing. Blocking overlays come first, then the open exit popup, then the topmost
 * reachable back button, and last a fallback that depends on whether a level or the menu is
 * running. The button search gathers candidates from the active canvases, tests each with a
 * raycast at its centre and ranks those on top. Only the exit popup is kept between presses; the
 * rest is looked up anew.
 */
#include "game/shell/menu/back_button_service.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "framework/scenes/ads_interop.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/garage/showroom/showcase_stats.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/ui/loading_screen.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/boot/time_manager.h"
#include "game/shell/menu/exit_game_popup.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/menu/pause_menu.h"

namespace {

/// The last, the screen-wide catcher behind an open dropdown's list, makes the back key close the list first.
constexpr std::array<std::string_view, 12> kBackButtonNames = {
    "back",         "backbutton",   "buttonback", "close",         "closebutton",  "buttonclose",
    "resumebutton", "cancelbutton", "backcuston", "closefreelook", "resumehitbox", "dropdownblocker"};

// Counts the object itself, so a root has depth 1 and its child 2.
int Depth(const engine::Object& object) {
    int depth = 0;
    for (const engine::Object* at = &object; at; at = at->Parent()) ++depth;
    return depth;
}

std::string Path(const engine::Object& object) {
    std::string path = object.name;
    for (const engine::Object* at = object.Parent(); at; at = at->Parent()) path = at->name + "/" + path;
    return path;
}

/// The sorting order of the outermost canvas above `object`.
int SortingOrder(const engine::Object& object) {
    // The walk goes upward and each canvas overwrites the last, so the outermost one decides: a
    // canvas of order 5 inside one of order 10 gives 10. Without a canvas the order is 0.
    int order = 0;
    for (const engine::Object* at = &object; at; at = at->Parent())
        if (const engine::Canvas* canvas = at->Get<engine::Canvas>()) order = canvas->sortingOrder;
    return order;
}

}  // namespace

bool BackButtonService::IsBackButtonName(std::string_view name) {
    // Dropping everything but letters lets "Back_Button (1)" match as "backbutton". The whole
    // result has to match, so "FeedbackButton" does not.
    std::string letters;
    for (char c : name)
        if (std::isalpha(static_cast<unsigned char>(c))) letters += static_cast<char>(std::tolower(c));
    for (std::string_view known : kBackButtonNames)
        if (letters == known) return true;
    return false;
}

void BackButtonService::OnCreate() { Listen(engine::Scenes::OnLoaded, &BackButtonService::HideExitPopup); }

void BackButtonService::HideExitPopup(engine::Scene&, engine::LoadMode) {
    if (ExitGamePopup* popup = exitPopup_.Get()) popup->Hide();
}

void BackButtonService::OnFrame() {
    if (engine::Input::KeyDown("Escape")) HandleBack();
}

bool BackButtonService::IsBlocked() {
    // An overlay that is missing, or that sits under an inactive parent, does not block the key.
    auto shown = [](const engine::Ref<engine::Object>& overlay) {
        const engine::Object* object = overlay.Get();
        return object && object->ActiveInHierarchy();
    };
    if (framework::SceneLoaderBase::IsLoadingLevel() || LoadingScreen::IsShown() ||
        framework::AdsInterop::isFullscreenAdVisible())
        return true;
    // A car change or a map being started from a menu is on its way; the key would act on what is going away.
    if (gameplayManager* level = gameplayManager::instance.Get(); level && shown(level->loadCarUI)) return true;
    menuController* menu = menuController::Find();
    return menu && shown(menu->loadingUI);
}

void BackButtonService::HandleBack() {
    if (IsBlocked()) {
        engine::Log::Info("[BackButton] Ignored: loading or fullscreen ad.");
        return;
    }
    // Comes before the button search so that the key closes the popup itself instead of pressing
    // some button on the screen.
    if (ExitGamePopup* popup = exitPopup_.Get(); popup && popup->IsOpen()) {
        engine::Log::Info("[BackButton] Close Exit popup.");
        popup->Hide();
        return;
    }
    bool anyCovered = false;
    if (engine::Object* button = FindTopBackButton(anyCovered)) {
        engine::Log::Info("[BackButton] Press " + Path(*button));
        engine::Ui::Click(*button);
        return;
    }
    // A covered button means something else lies over the screen. Going on to the fallback here
    // could pause the level or change the menu panel underneath it.
    if (anyCovered) {
        engine::Log::Info("[BackButton] Ignored: a back button is visible but covered.");
        return;
    }
    HandleFallback();
}

bool BackButtonService::IsCandidate(const engine::Object& object) {
    return object.Get<BackButtonTarget>() || IsBackButtonName(object.name);
}

bool BackButtonService::IsShownByCanvasGroups(const engine::Object& element) {
    constexpr float kShownAlpha = 0.05f;  ///< fainter than this counts as hidden
    float alpha = 1;
    for (const engine::Object* at = &element; at; at = at->Parent()) {
        const engine::CanvasGroup* group = at->Get<engine::CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk
        // either.
        if (!group || !group->Enabled()) continue;
        if (!group->blocksRaycasts) return false;
        // Fading adds up along the parents: two nested groups at 0.2 give 0.04, which counts as
        // hidden although either alone would show.
        alpha *= group->alpha;
        if (alpha < kShownAlpha) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

BackButtonService::Visibility BackButtonService::GetVisibility(const engine::Object& candidate) {
    const engine::RectTransform* box = candidate.Get<engine::RectTransform>();
    if (!box || !candidate.ActiveInHierarchy() || !IsShownByCanvasGroups(candidate)) return Visibility::Hidden;
    bool onCanvas = false;
    for (const engine::Object* at = &candidate; at; at = at->Parent())
        if (const engine::Canvas* canvas = at->Get<engine::Canvas>(); canvas && canvas->Enabled()) onCanvas = true;
    if (!onCanvas) return Visibility::Hidden;
    // Layout has to run before the box is measured, or the centre could be that of an outdated
    // position.
    engine::Ui::LayoutAll();
    engine::Vec2 centre = box->ScreenArea().Center();
    // Only the centre counts: a button partly off the screen stays a candidate while its centre is
    // on it, and a panel slid out of view drops out.
    if (centre.x < 0 || centre.y < 0 || centre.x > float(engine::Screen::Width()) ||
        centre.y > float(engine::Screen::Height()))
        return Visibility::Hidden;
    engine::Object* top = engine::Ui::Raycast(centre);
    if (!top) return Visibility::Hidden;
    // The hit may be a child of the candidate, such as its icon or caption, so the walk goes up
    // from the hit object until it meets the candidate.
    for (const engine::Object* at = top; at; at = at->Parent())
        if (at == &candidate) return Visibility::OnTop;
    return Visibility::Covered;
}

engine::Object* BackButtonService::FindTopBackButton(bool& anyCovered) {
    anyCovered = false;
    // Interactable buttons of the active objects that are named or marked as back buttons, then marked objects.
    std::vector<engine::Object*> candidates;
    // A marked button turns up in both passes below; the check keeps it from being listed and
    // raycast twice.
    auto consider = [&candidates](engine::Object& object) {
        if (std::find(candidates.begin(), candidates.end(), &object) == candidates.end()) candidates.push_back(&object);
    };
    for (engine::Canvas* canvas : engine::Ui::Canvases())
        if (engine::Object* root = &canvas->Owner(); root->ActiveInHierarchy()) {
            for (engine::Selectable* button : root->GetAllInChildren<engine::Selectable>())
                if (button->Enabled() && button->IsInteractable() && button->Owner().ActiveInHierarchy() &&
                    IsCandidate(button->Owner()))
                    consider(button->Owner());
            // A marked object needs no Selectable to be considered, only to be active.
            for (BackButtonTarget* marked : root->GetAllInChildren<BackButtonTarget>())
                if (marked->Owner().ActiveInHierarchy()) consider(marked->Owner());
        }
    engine::Object* best = nullptr;
    // Starting at the lowest int lets the first button on top win even with a negative sorting
    // order.
    int bestOrder = INT_MIN, bestDepth = INT_MIN;
    for (engine::Object* candidate : candidates) {
        Visibility shown = GetVisibility(*candidate);
        if (shown == Visibility::Hidden) continue;
        if (shown == Visibility::Covered) {
            anyCovered = true;
            continue;
        }
        int order = SortingOrder(*candidate), depth = Depth(*candidate);
        // Order 10 at depth 3 beats order 5 at depth 8; depth matters only between equal orders.
        // On a full tie the candidate found first stays.
        if (order > bestOrder || (order == bestOrder && depth > bestDepth)) {
            best = candidate;
            bestOrder = order;
            bestDepth = depth;
        }
    }
    // Covered buttons matter to the caller only when there is nothing to press.
    if (best) anyCovered = false;
    return best;
}

void BackButtonService::HandleFallback() {
    // While a level exists this branch returns in every case, so the menu steps further down never
    // run during gameplay.
    if (gameplayManager::instance) {
        showcaseStats* garage = showcaseStats::instance.Get();
        // An open garage is closed before pausing is considered, and time is set running at normal
        // speed again.
        if (garage && garage->Enabled() && garage->Owner().ActiveInHierarchy() && garage->IsOpen()) {
            engine::Log::Info("[BackButton] Close garage.");
            garage->Close();
            TimeManager::SetTimeScale(1);
            return;
        }
        pauseMenu* pause = pauseMenu::instance.Get();
        // With the HUD put away (a cutscene, an arena's start) the road is not the player's to pause: the resume
        // would bring the HUD back over it.
        GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
        // A level without a HUD holder counts as having its HUD up, so it can still be paused.
        bool hudUp = !hud || hud->Owner().ActiveInHierarchy();
        // A time scale of 0 means time is already stopped, so the key does not open the pause menu
        // on top of that.
        if (pause && !pause->IsPaused() && hudUp && TimeManager::GetTimeScale() > 0) {
            engine::Log::Info("[BackButton] Pause.");
            pause->Pause();
        } else {
            engine::Log::Info("[BackButton] Nothing to do in gameplay.");
        }
        return;
    }
    menuController* menu = menuController::Find();
    if (!menu || !menu->ingameMenu) {
        engine::Log::Info("[BackButton] Nothing to do.");
        return;
    }
    // From the main panel, or with none selected, the key asks about leaving; from another panel
    // it goes back to the main one, so leaving from there takes a second press.
    MenuPanelType open = menu->SelectedPanelType();
    if (open == MenuPanelType::None || open == MenuPanelType::Menu) {
        engine::Log::Info("[BackButton] Main menu → Exit popup.");
        ShowExitPopup();
        return;
    }
    engine::Log::Info(std::string("[BackButton] Main menu panel ") + MenuPanelTypeName(open) + " → main menu.");
    menu->MenuPanelsBase_OnClick(MenuPanelType::Menu);
}

void BackButtonService::ShowExitPopup() {
    // The popup is built once and reused by later calls. Keeping its object across scenes is what
    // keeps the reference valid after a load, when HideExitPopup puts it away.
    if (!exitPopup_) {
        if (!engine::Resources::FindTemplate(ExitGamePopup::kResourcePath)) {
            engine::Log::Error("[BackButton] Resources/ExitGamePopup not found.");
            return;
        }
        engine::Object* made = engine::Instantiate(ExitGamePopup::kResourcePath);
        if (!made) return;
        engine::KeepAcrossScenes(*made);
        exitPopup_ = made->Get<ExitGamePopup>();
        if (!exitPopup_) {
            engine::Log::Error("[BackButton] ExitGamePopup has no ExitGamePopup component.");
            return;
        }
    }
    exitPopup_->Show();
}
