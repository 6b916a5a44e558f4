#pragma once

namespace playtest {

/// The garage's authoring aids as steps: `{"carPicture": {"car": 12, "size": [480, 270]}}` photographs the car on a
/// stage of its own and writes the picture file that the garage's content is made from.
void AddGarageSteps();

}  // namespace playtest
