#pragma once

namespace playtest {

/// The `bots` report (what each bot of the scene is doing) and the `bot` step that puts an arena bot on the road.
void AddBotFields();

}  // namespace playtest
