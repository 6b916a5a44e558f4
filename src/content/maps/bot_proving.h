#pragma once

namespace content {

/// "bot proving": a straight country road where three bots of different types stand ahead of and beside the
/// player's car, to try them against it. Reached with --scene and from the playtest tool, not from the menu.
void RegisterBotProving();

}  // namespace content
