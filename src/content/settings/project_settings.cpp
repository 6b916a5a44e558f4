/*
 * Registers a named loader that parses a JSON file into the framework's settings object and hands
 * that object back even when reading or parsing fails.
 */
#include "content/settings/project_settings.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "framework/core/tarvo_settings.h"

namespace content {

static constexpr const char* kSettingsFile = "settings/project_settings.json";

void RegisterProjectSettings() {
    engine::Resources::Register<framework::TarvoSettingsData>("ProjectSettings", [] {
        auto settings = std::make_shared<framework::TarvoSettingsData>();
        std::optional<std::string> text = engine::Resources::ReadText(kSettingsFile);
        std::string error;
        // The missing file is tested first, since only a present text can be dereferenced.
        if (!text || !engine::FromJson(*text, *settings, &error))
            engine::Log::Error("The settings file {} cannot be read: {}", kSettingsFile, text ? error : "missing");
        return settings;
    });
}

}  // namespace content
