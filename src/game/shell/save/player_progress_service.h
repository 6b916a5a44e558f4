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
    /// The kind under which an unreadable save is put aside in the damaged folder before the game starts afresh,
    /// so that the next save, which replaces it, does not lose it.
    static constexpr const char* kDamagedKind = "progress";

    /// What went wrong with the save at start-up, for the player to be told once.
    struct Trouble {
        enum Kind {
            None,
            Damaged,     ///< it could not be read and was put aside at `path`; the game started afresh
            Unreadable,  ///< the file at `path` cannot be read and is left alone; nothing is saved this run
        };
        Kind kind = None;
        std::string path;
    };

    /// The live save tree, read and changed in place by every part of the game; empty until `Initialize`.
    std::unique_ptr<PlayerProgress> Progress;

    /// Loads, repairs, migrates and fits the tree to a catalogue of `carsCount` cars. Called once at start-up, before
    /// anything reads `Progress`.
    void Initialize(int carsCount);
    /// Writes the tree when its text differs from the one last read or written.
    void Save();
    const Trouble& StartTrouble() const { return trouble_; }
    /// Shows the game's message box about the start's trouble, the first time it is called in a run when there
    /// was one; the menus call it as they open.
    void TellOfTrouble();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;
    void OnActiveSceneChanged(engine::Scene* from, engine::Scene* to);

    std::unique_ptr<PlayerProgress> Load(const std::optional<std::string>& text, bool isString);

    std::optional<std::string> lastSavedJson_;
    Trouble trouble_;
    bool told_ = false;
    bool holdSaves_ = false;  ///< an unreadable save that could not be put aside is not written over
};
