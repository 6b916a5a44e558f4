#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/bots/car_type.h"
#include "game/shell/boot/session_data.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine
class ArenaController;
class ArenaWinPanelView;
class PlayerPanelCarButton;

/// The arena's start countdown overlay, the opener of the result panel and the optional start panel's mode buttons.
class ArenaControllerView : public engine::Component {
public:
    engine::Ref<ArenaController> _arena;
    engine::Ref<ArenaWinPanelView> _winPanel;
    engine::Ref<engine::Object> _startPanel;
    engine::Ref<engine::Object> _countdownPanel;
    engine::Ref<engine::Text> _countdownText;
    std::vector<engine::Ref<PlayerPanelCarButton>> _playerPanelCarButton;
    engine::Ref<engine::Button> _deathMatch;
    engine::Ref<engine::Button> _endlessMatch;
    engine::Ref<engine::Button> _timeMatch;

    /// What the overlay shows with `left` seconds to go: the whole seconds above 1, "GO" for the last second
    /// (1 itself included), nothing once it is over.
    static std::optional<std::string> CountdownText(float left);

private:
    void OnCreate() override;
    void OnFrame() override;

    void MatchEnded(MatchMode mode, bool alive);
    void CountdownStarted(bool starting, float length);
    void BotTypesChanged(const std::vector<CarType>& types);
    void ChooseMode(MatchMode mode);

    float _coutdown = 0;
    float _maxCount = 0;
    bool _startCountdown = false;
};
