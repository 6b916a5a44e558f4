/*
 * Moves the player's progress between one preferences text and one live tree. Start-up reads the
 * text, parses it or falls back to a default tree, then migrates the result and fits it to the car
 * catalogue. Pause, focus loss, quit and scene changes all lead to one save routine, which
 * compares the new text with the last stored one before writing. Trouble met while loading is
 * remembered and shown to the player later, once per run.
 */
#include "game/shell/save/player_progress_service.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "framework/localisation/localization_manager.h"
#include "framework/ui/panels/warning_panel.h"
#include "game/shell/save/player_progress_migration.h"

void PlayerProgressService::OnCreate() {
    engine::Scenes::OnActiveChanged.Add(this, &PlayerProgressService::OnActiveSceneChanged);
}

void PlayerProgressService::OnDestroy() {
    engine::Scenes::OnActiveChanged.Remove(this, &PlayerProgressService::OnActiveSceneChanged);
}

void PlayerProgressService::OnAppPause(bool paused) {
    if (paused) Save();
}

void PlayerProgressService::OnAppFocus(bool focused) {
    if (!focused) Save();
}

void PlayerProgressService::OnAppQuit() { Save(); }

void PlayerProgressService::OnActiveSceneChanged(engine::Scene*, engine::Scene*) { Save(); }

void PlayerProgressService::Initialize(int carsCount) {
    bool isString = true;
    std::optional<std::string> text = engine::Preferences::GetText(kPreferencesKey, &isString);
    engine::Preferences::LoadProblem problem = engine::Preferences::Problem();
    if (problem.kind == engine::Preferences::LoadProblem::Damaged)
        trouble_ = {Trouble::Damaged, problem.copy};
    else if (problem.kind == engine::Preferences::LoadProblem::Unreadable)
        trouble_ = {Trouble::Unreadable, engine::Preferences::FilePath()};
    // Kept as read, before the reset and migration below, so whatever they change makes the texts
    // differ and gets written by the next save.
    lastSavedJson_ = text;
    Progress = Load(text, isString);

    // Damage rules are not the player's to keep: tests and old builds may have stored others.
    Progress->CarDamageSettingsData = CarDamageSettingsData{};
    // A fresh tree already carries version 7 and passes through unchanged.
    TryToMigrateData(*Progress);
    // A default tree has 62 slots, so a catalogue of 80 cars adds 18 zeros.
    Progress->SlotsConfig.EnsureSlotsCapacity(carsCount);

    if (TimeLimitedEventsData::EnsureRotationStarted(UtcInstant(engine::Clock::Now()),
                                                     Progress->TimeLimitedEventsData.IsEnabled, Progress.get()))
        Save();
}

std::unique_ptr<PlayerProgress> PlayerProgressService::Load(const std::optional<std::string>& text, bool isString) {
    auto progress = std::make_unique<PlayerProgress>();
    if (!text) return progress;
    std::string problem = "stored as a value, not as a text";
    std::vector<std::string> skipped, clamped;
    // A stored value that is not text is not parsed at all, and the log then gives the reason set
    // above.
    if (isString && engine::FromJson(*text, *progress, &problem, skipped, clamped)) {
        if (!skipped.empty())
            engine::Log::Warning(
                "[PlayerProgressService] {} saved values are of the wrong kind and keep their "
                "defaults: {}",
                skipped.size(), fmt::join(skipped, ", "));
        if (!clamped.empty())
            engine::Log::Warning(
                "[PlayerProgressService] {} saved numbers are out of their range and were brought "
                "within it: {}",
                clamped.size(), fmt::join(clamped, ", "));
        return progress;
    }

    // Start afresh rather than refuse to start, but keep what was there, whatever it was, for whoever can mend it.
    // The stored text stays the last saved one, so the first save trigger replaces it with the new tree.
    std::string copy = engine::Files::WriteAside(*text, kDamagedKind);
    // An empty name means no copy was made. Saves are then held for the rest of the run, so this
    // class does not replace the old text, and this trouble overrides an earlier one.
    if (copy.empty()) {
        holdSaves_ = true;
        trouble_ = {Trouble::Unreadable, engine::Preferences::FilePath()};
        engine::Log::Error(
            "[PlayerProgressService] The saved progress is unreadable ({}) and cannot be put aside; starting afresh "
            "without saving",
            problem);
    } else {
        // Trouble already found at the preferences level keeps its own path.
        if (trouble_.kind == Trouble::None) trouble_ = {Trouble::Damaged, copy};
        engine::Log::Error(
            "[PlayerProgressService] The saved progress is unreadable ({}); starting afresh, the old text "
            "is kept in '{}'",
            problem, copy);
    }
    // A new tree, so nothing a failed parse may have read into the first one carries over.
    return std::make_unique<PlayerProgress>();
}

void PlayerProgressService::TellOfTrouble() {
    if (told_ || trouble_.kind == Trouble::None) return;
    told_ = true;
    const bool damaged = trouble_.kind == Trouble::Damaged;
    std::string message = framework::LocalizationManager::GetString(damaged ? "save_damaged" : "save_unreadable");
    // Replaces the six characters of the first placeholder; a translation without one is shown as
    // it stands.
    if (size_t at = message.find("{path}"); at != std::string::npos) message.replace(at, 6, trouble_.path);
    framework::WarningPanel::Show(message)
        .SetTitle(framework::LocalizationManager::GetString(damaged ? "save_damaged_title" : "save_unreadable_title"))
        .OnAccept(nullptr, true);
}

void PlayerProgressService::Save() {
    // The scene trigger is live from OnCreate, so it may fire before Initialize has made the tree.
    if (!Progress || holdSaves_) return;
    std::string text = engine::ToJson(*Progress);
    // An empty optional equals no string, so with nothing stored the first save goes through.
    if (text == lastSavedJson_) return;
    engine::Preferences::SetString(kPreferencesKey, text);
    // When the write fails the text stays unsaved, and the next trigger tries again.
    if (engine::Preferences::Save()) lastSavedJson_ = std::move(text);
}
