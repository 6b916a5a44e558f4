#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

class SevenDayRewardService;

/// The daily reward's button on a menu: shown while the ladder runs, with a badge while today's cell waits.
class RewardButton : public engine::Component {
public:
    engine::Ref<engine::Button> _rewardsButton;
    engine::Ref<engine::Object> _rewardsBadge;
    std::string _source = "main_menu";  ///< where analytics say the window was opened from

    void Refresh();

private:
    void OnCreate() override;
    void OnEnable() override;

    engine::Ref<SevenDayRewardService> service_;
};
