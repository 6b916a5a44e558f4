#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game/shell/reward/seven_day_reward_service.h"

/// One day of the ladder: its three looks, of which one shows.
class ProgressCell : public engine::Component {
public:
    enum class ProgressState { ReadyForClaim = 0, Claimed = 1, NotReadyForClaim = 2 };

    engine::Ref<engine::Object> _readyForClaim;
    engine::Ref<engine::Object> _claimed;
    engine::Ref<engine::Object> _notReadyForClaim;
    engine::Ref<engine::Text> _dayText;

    void Initialize(int day, const std::string& dayPattern);
    void SetState(ProgressState state);
    ProgressState State() const { return state_; }

private:
    ProgressState state_ = ProgressState::NotReadyForClaim;
};

/// The ladder's window: seven cells, a bar up to today, and one of claim, skip (by rewarded ad) or the cooldown.
class SevenDayRewardWindow : public SevenDayRewardDisplay {
public:
    engine::Ref<engine::Object> _root;
    std::vector<engine::Ref<engine::Button>> _closeButtons;  ///< the close arrow and the dimmed backdrop
    std::vector<engine::Ref<ProgressCell>> _cells;
    engine::Ref<engine::Image> _bar;  ///< filled up to the cell being claimed
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Button> _skipDayButton;
    engine::Ref<engine::Object> _timerButton;
    engine::Ref<engine::Text> _cooldownText;
    engine::Ref<engine::Object> _noAdWindow;
    engine::Ref<engine::Button> _noAdCloseButton;
    std::string dayPattern = "{0} DAY";  ///< the cells' caption; "{0}" is the day number
    std::string dayPatternKey;           ///< when set, the caption comes from the text tables at every showing
    /// The line under the cells; once a day is claimed it tells what the claims won so far.
    engine::Ref<engine::Text> _hintText;
    /// "{0}": the days claimed, "{1}": the days still to claim for the tank.
    std::string claimedPattern = "Day {0} of 7 claimed: {1} more to the tank";
    std::string claimedPatternKey;  ///< when set, the line comes from the text tables

    void Initialize(engine::Ref<SevenDayRewardService> service) override;
    void Show(const std::string& source) override;
    void Hide() override;
    void Refresh() override;
    void ShowNoAdWindow() override;
    void CloseNoAdWindow();
    bool Shown() const;

private:
    void OnFrame() override;
    void InitializeCells();
    void RefreshCells();
    void RefreshBar();
    void RefreshButtons();
    void RefreshHint();
    void SetButtonsVisible(bool claim, bool skip, bool timer);
    void ShowCooldown();

    engine::Ref<SevenDayRewardService> service_;
    int lastDisplayedSeconds_ = -1;
    bool wired_ = false;
};
