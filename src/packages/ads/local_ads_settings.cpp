/*
 * Reads the ads settings from a JSON resource, starting from the defaults.
 */
#include "packages/ads/local_ads_settings.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"

namespace ads {

LocalAdsSettings LocalAdsSettings::Load(std::string_view path) {
    LocalAdsSettings settings;
    std::optional<std::string> text = engine::Resources::ReadText(path);
    std::string error;
    // A missing file leaves the defaults without a log line; text that fails to parse is logged.
    if (text && !engine::FromJson(*text, settings, &error))
        engine::Log::Error("The ads settings {} cannot be read: {}", path, error);
    return settings;
}

}  // namespace ads
