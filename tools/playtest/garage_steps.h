#pragma once

namespace playtest {

/// The garage's authoring aids as steps: `{"carPicture": {"car": 12, "size": [480, 270]}}` photographs the car on a
/// stage of its own and writes the picture file that the garage's content is made from. In the paint shop the report's
/// `paint` field tells the tab open (`tab`, 0 the car on its own), how many decals are placed (`decals`), whether
/// one is in focus (`focused`) and the shape of the one being edited (`decal`: `angle`, `radius`, `width`, `height`,
/// `position`).
void AddGarageSteps();

}  // namespace playtest
