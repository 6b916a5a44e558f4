#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "game/arena/records/arena_player_progress_provider.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The win banner of an arena level: it pops up a second after the target is reached.
class ArenaScenarioWinView : public engine::Component {
public:
    void Show();
};

/// The HUD bar of an arena level: destroyed cars against the level's target, as a filling bar and "3 / 10".
class ArenaScenarioProgressBar : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _filler;  ///< fill amount 0..1

    void Initialize(std::shared_ptr<ArenaPlayerProgressProvider::ArenaPlayerProgress> progress);
    void Show();
    void UpdateText();

private:
    std::shared_ptr<ArenaPlayerProgressProvider::ArenaPlayerProgress> _arenaPlayerProgress;
};
