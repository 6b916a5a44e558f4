#pragma once

namespace playtest {

/// The endless road's report field, "timeTrack".
void AddEndlessFields();

}  // namespace playtest
