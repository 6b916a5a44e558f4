#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"
#include "game/shell/boot/session_data.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ArenaController;
class DamageCalculator;

/// The result panel at the end of an arena match: the mode, what this match destroyed and dealt, the records of the
/// mode and all bots destroyed so far. Continue goes back to the main menu; restart plays the arena again.
class ArenaWinPanelView : public engine::Component {
public:
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Button> _restartButton;  ///< optional
    engine::Ref<engine::Text> _arenaMode;
    engine::Ref<engine::Text> _destroyedText;
    engine::Ref<engine::Text> _destroyedCurrent;
    engine::Ref<engine::Text> _destroyedMaxText;
    engine::Ref<engine::Text> _destroyedMax;
    engine::Ref<engine::Text> _damageCurrentText;
    engine::Ref<engine::Text> _damageCurrent;
    engine::Ref<engine::Text> _damageMaxText;
    engine::Ref<engine::Text> _damageMax;
    engine::Ref<engine::Text> _destroyedInTotalText;
    engine::Ref<engine::Text> _destroyedInTotal;
    engine::Ref<DamageCalculator> _damageCalculator;
    engine::Ref<ArenaController> _arenaController;

    static const std::map<MatchMode, std::string>& MatchNameKeys();

    void Show();
    void Hide();

private:
    void OnCreate() override;
    void Continue();
    void Restart();
};
