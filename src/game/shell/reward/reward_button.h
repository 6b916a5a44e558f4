#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

class SevenDayRewardService;
class menuController;

/// The daily reward's button on a menu or the HUD: shown while the ladder runs, with a badge while today's cell
/// waits. On a menu the window is said to open from "main_menu" or "pause", after the menu the button sits in.
class RewardButton : public engine::Component {
public:
    engine::Ref<engine::Button> _rewardsButton;
    engine::Ref<engine::Object> _rewardsBadge;
    /// The menu the button sits in; unset, it is looked for among the parents unless the button is the HUD's.
    engine::Ref<menuController> _menuController;
    std::string _source = "hud";  ///< where analytics say the window was opened from, when not on a menu

    void Refresh();
    /// What analytics are told the window was opened from.
    std::string Source() const;

private:
    void OnCreate() override;
    void OnEnable() override;

    engine::Ref<SevenDayRewardService> service_;
};
