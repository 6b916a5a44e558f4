#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/shell/save/player_progress.h"

namespace engine {
class Scene;
}

/// Owns the run's one save tree: loads it from the stored preferences, brings older formats up to date, and writes
/// it back at every scene change, focus loss, pause and quit, but only when its text changed since it was last read
/// or written, so the frequent triggers cost one serialisation and one comparison.
class PlayerProgressService : public engine::Component {
public:
    static constexpr const char* kPreferencesKey = "PlayerProgress";
    /// The stored preference an unreadable save is put aside under before the game starts afresh, so that the
    /// next save, which replaces it, does not lose it.
    static constexpr const char* kUnreadableKey = "PlayerProgress.unreadable";

    /// The live save tree, read and changed in place by every part of the game; empty until `Initialize`.
    std::unique_ptr<PlayerProgress> Progress;

    /// Loads, repairs, migrates and fits the tree to a catalogue of `carsCount` cars. Called once at start-up, before
    /// anything reads `Progress`.
    void Initialize(int carsCount);
    /// Writes the tree when its text differs from the one last read or written.
    void Save();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;
    void OnActiveSceneChanged(engine::Scene* from, engine::Scene* to);

    std::unique_ptr<PlayerProgress> Load(const std::optional<std::string>& text);

    std::optional<std::string> lastSavedJson_;
};
