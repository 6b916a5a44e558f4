#pragma once

#include <memory>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/shell/menu/menu_panel_type.h"

namespace engine {
class Object;
}

/// A free-drive map as the menu offers it.
struct FreeroamData {
    std::string SceneName;        ///< the driving scene
    int DefaultCarFromMenu = 24;  ///< the car a start from the main menu drives while the unified spawn rule is off
};

/// One panel of a menu and the type that opens it.
struct MenuPanelsContainer {
    engine::Ref<engine::Object> panel;
    MenuPanelType panelType = MenuPanelType::None;
};

/// Drives a menu's panels, one shown at a time, and starts free-drive maps. The main menu and the pause menu of the
/// driving scenes use the same component, told apart by `ingameMenu`, which is set on the main menu's.
struct ScenarioData;

class menuController : public engine::Component {
public:
    /// Raised whenever a panel is opened.
    static inline engine::Event<MenuPanelType> OnChangeMenuPanel;

    std::vector<MenuPanelsContainer> _menuPanelsContainers;
    /// Shown over the menu while a map is being started.
    engine::Ref<engine::Object> loadingUI;
    /// Set on the main menu's controller, clear on the pause menu's.
    bool ingameMenu = false;
    /// The game's social pages, set with the menu; an empty address opens nothing and gets no button.
    std::string instaURL, discordURL, youtubeURL, telegramURL;

    void OpenPanel(MenuPanelType type);
    void ClosePanel(MenuPanelType type);
    void CloseAllPanels();
    /// Closes what is open and opens `type`; the panel buttons and the back key come through here.
    void MenuPanelsBase_OnClick(MenuPanelType type);
    MenuPanelType SelectedPanelType() const { return _selectedPanelType; }

    /// Opens the page of start places of the map at `locationIndex` in the menu's list.
    void clickOpenLocationPreset(int locationIndex, MenuPanelType type);
    /// Back from a map's start places to the list of maps.
    void clickCloseAllLocationsPresets() { MenuPanelsBase_OnClick(MenuPanelType::Freeroam); }
    /// The map whose page was opened last; -1 before any.
    int SelectedLocation() const { return _selectedLocation; }

    /// Shows the loading overlay and starts the map.
    void clickLoadSlot(const FreeroamData& map);
    /// Starts the map: from the main menu with the unified spawn rule's default car (the map's while the rule is off),
    /// from the pause menu with the car being driven.
    void LoadLevel(const FreeroamData& map);
    /// A scenario card was pressed: the scenario's run starts at its stored progress.
    void StartScenario(std::shared_ptr<const ScenarioData> data);

    void openYoutube() { OpenSocialMedia(youtubeURL); }
    void openDiscord() { OpenSocialMedia(discordURL); }
    void openTelegram() { OpenSocialMedia(telegramURL); }
    void openINST() { OpenSocialMedia(instaURL); }
    /// Opens `url` in the system's browser; nothing for an empty one.
    static void OpenSocialMedia(const std::string& url);

    /// The active menu controllers' first main menu, else the last one listed; nullptr without any.
    static menuController* Find();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    MenuPanelType _selectedPanelType = MenuPanelType::None;
    int _selectedLocation = -1;
    static inline std::vector<engine::Ref<menuController>> active_;
};
