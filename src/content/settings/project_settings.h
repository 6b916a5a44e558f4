#pragma once

namespace content {

/// Registers the framework's settings resource "ProjectSettings", read from data/settings/project_settings.json.
void RegisterProjectSettings();

}  // namespace content
