#pragma once

#include <string_view>

namespace engine {
class Animator;
}

namespace framework::Utils {

/// Seconds of the first clip of `animator` named exactly `clipName`; 0, with an error naming the animator's object,
/// when it has none.
float GetClipLength(const engine::Animator& animator, std::string_view clipName);

}  // namespace framework::Utils
