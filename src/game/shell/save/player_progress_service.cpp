#include "game/shell/save/player_progress_service.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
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
    std::optional<std::string> text;
    if (engine::Preferences::HasKey(kPreferencesKey)) text = engine::Preferences::GetString(kPreferencesKey);
    lastSavedJson_ = text;
    Progress = Load(text);

    // Damage rules are not the player's to keep: tests and old builds may have stored others.
    Progress->CarDamageSettingsData = CarDamageSettingsData{};
    TryToMigrateData(*Progress);
    Progress->SlotsConfig.EnsureSlotsCapacity(carsCount);

    if (TimeLimitedEventsData::EnsureRotationStarted(UtcInstant(engine::Clock::Now()),
                                                     Progress->TimeLimitedEventsData.IsEnabled, Progress.get()))
        Save();
}

std::unique_ptr<PlayerProgress> PlayerProgressService::Load(const std::optional<std::string>& text) {
    auto progress = std::make_unique<PlayerProgress>();
    if (!text) return progress;
    std::string problem;
    std::vector<std::string> skipped;
    if (engine::FromJson(*text, *progress, &problem, skipped)) {
        if (!skipped.empty())
            engine::Log::Warning(
                "[PlayerProgressService] {} saved values are of the wrong kind and keep their "
                "defaults: {}",
                skipped.size(), fmt::join(skipped, ", "));
        return progress;
    }

    // Start afresh rather than refuse to start, but keep what was there for whoever can mend it. The stored text
    // stays the last saved one, so the first save trigger replaces it with the new tree.
    engine::Preferences::SetString(kUnreadableKey, *text);
    engine::Preferences::Save();
    engine::Log::Error(
        "[PlayerProgressService] The saved progress is unreadable ({}); starting afresh, the old text "
        "is kept under {}",
        problem, kUnreadableKey);
    return std::make_unique<PlayerProgress>();
}

void PlayerProgressService::Save() {
    if (!Progress) return;
    std::string text = engine::ToJson(*Progress);
    if (text == lastSavedJson_) return;
    engine::Preferences::SetString(kPreferencesKey, text);
    // When the write fails the text stays unsaved, and the next trigger tries again.
    if (engine::Preferences::Save()) lastSavedJson_ = std::move(text);
}
