#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"
#include "game/shell/boot/session_data.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class BotSelection;
class ValueSelector;
class menuController;

/// The arena's mode selection: the number of bots, the match mode and the bot models; its play button keeps the
/// choice for this run and loads the arena.
class ArenaModeSelectionWindow : public engine::Component {
public:
    engine::Ref<engine::Button> _playButton;
    engine::Ref<ValueSelector> _botsCountSelector;
    engine::Ref<ValueSelector> _modeSelector;  ///< values are match modes, 0..2
    engine::Ref<BotSelection> _botSelection;
    engine::Ref<engine::Text> _modeDescription;
    engine::Ref<engine::Text> _modeName;

    static const std::map<MatchMode, std::string>& MatchNameKeys();
    static const std::map<MatchMode, std::string>& MatchDescriptionKeys();

    void StartArena();
    void UpdateMatchTexts();

private:
    void OnCreate() override;
    void OnEnable() override { UpdateMatchTexts(); }
    void OnStart() override;
    void ModeChanged(int) { UpdateMatchTexts(); }
};

/// The main menu's entry to the arena: it opens the mode selection and may show all bots destroyed so far.
class ArenaEnterButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<menuController> _menuController;
    engine::Ref<engine::Text> _destroyedText;  ///< optional

    void EnterArena();

private:
    void OnCreate() override;
    void OnEnable() override;
};

/// Hides its object while the arena is switched off in the save game's remote settings.
class ArenaButton : public engine::Component {
private:
    void OnCreate() override;
};
