#pragma once

#include <string>
#include <string_view>

namespace backend {

class MobileBackend;

/// The back ends present in this build, by name: optional integrations find theirs here at run time and do
/// nothing when it is absent. Registration is explicit; the registry does not own what it holds.
namespace BackendRegistry {
inline constexpr std::string_view kLocal = "LocalMobileBackend";
void Register(std::string_view name, MobileBackend* backend);
/// The back end of that name, or nullptr.
MobileBackend* Find(std::string_view name);
void Clear();
}  // namespace BackendRegistry

}  // namespace backend
