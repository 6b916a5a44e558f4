#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace playtest {

/// Visits every bot of the active scene, switched off or not, in hierarchy order.
void ForEachBot(const std::function<void(engine::Object&)>& visit);

/// The `bots` report (what each bot of the scene is doing) and the `bot` step that puts an arena bot on the road.
void AddBotFields();

}  // namespace playtest
