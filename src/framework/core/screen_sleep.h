#pragma once

namespace framework {

/// The screen's sleep timeout in seconds, as the game asks the platform for it: a pause panel and the scenes that
/// must stay awake keep it from dimming; the platform's own value stands for everything else.
namespace ScreenSleep {
inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSetting = -2;
int Timeout();
void SetTimeout(int timeout);
}  // namespace ScreenSleep

}  // namespace framework
