#pragma once

#include <string>

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace content {

/// An icon button of the HUD's right-hand column, `fromTop` canvas units below the top edge: the record, flow and
/// x-ray buttons stand there under the respawn button.
engine::Button& SideButton(engine::Object& hud, const std::string& name, const std::string& icon, float fromTop);

}  // namespace content
