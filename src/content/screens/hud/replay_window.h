#pragma once

namespace engine {
class Object;
}

namespace content {

/// Record and replay for a driving scene: the recorder front, a record button on the HUD, the record panel with its
/// stopwatch, the replay bar (play, pause, from the start, close) and the cinematic camera that watches the replay.
/// `hud` is hidden while the replay shows; `drivingCamera` carries the follow camera the cinematic one replaces. Gives
/// back the record panel, which takes the top edge's middle while it shows.
engine::Object& BuildReplay(engine::Object& hud, engine::Object& drivingCamera);

}  // namespace content
