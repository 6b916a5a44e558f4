#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// The system's web browser.
namespace Browser {
/// Opens `url` in the system browser; false for an empty address or when the system refuses.
bool Open(std::string_view url);
/// Replaces the system browser, so that tests open nothing; an empty function restores it.
void SetOpener(std::function<bool(std::string_view url)> opener);
}  // namespace Browser

}  // namespace engine
