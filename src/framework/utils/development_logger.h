#pragma once

#include <string_view>

#include "engine/core/log.h"

namespace framework::DevelopmentLogger {

/// An information line in development builds only: a release build compiles the call away.
inline void Log([[maybe_unused]] std::string_view message) {
#ifndef NDEBUG
    engine::Log::Info("{}", message);
#endif
}

}  // namespace framework::DevelopmentLogger
