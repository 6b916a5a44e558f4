/*
 * Scans an animator's clips in order for an exact name, passing over null entries, and logs an
 * error before falling back to a length of 0.
 */
#include "framework/utils/animator_utils.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace framework::Utils {

float GetClipLength(const engine::Animator& animator, std::string_view clipName) {
    for (const auto& clip : animator.clips)
        if (clip && clip->name == clipName) return clip->length;
    engine::Log::Error("Animator [{}] have no clip with name: {}", animator.Owner().name, clipName);
    return 0;
}

}  // namespace framework::Utils
