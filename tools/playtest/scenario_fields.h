#pragma once

namespace playtest {

/// The `scenario` report: the run the session plays and how the level stands.
void AddScenarioFields();

}  // namespace playtest
