#pragma once

class funStaffManager;
namespace engine {
class Object;
}

namespace content {

/// The features panel over the driving HUD, its button on the HUD, and its built-in entries. `survival` is the HUD's
/// survival-chance view, which one entry shows and hides. Other systems add their entries with
/// `funStaffManager::AddButton`. The HUD's root wires the button to the panel it returns.
funStaffManager& BuildFeaturesPanel(engine::Object& hud, engine::Object& survival);

}  // namespace content
