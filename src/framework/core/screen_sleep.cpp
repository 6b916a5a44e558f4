/*
 * Holds the requested timeout in one variable, which starts as kSystemSetting.
 */
#include "framework/core/screen_sleep.h"

namespace framework::ScreenSleep {

namespace {
int timeout = kSystemSetting;
}

int Timeout() { return timeout; }
void SetTimeout(int value) { timeout = value; }

}  // namespace framework::ScreenSleep
