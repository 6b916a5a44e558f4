#include "framework/core/catched_exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/log.h"

namespace framework::CatchedException {

static std::string SimpleTypeName(const std::exception& e) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(e).name();
    // Template arguments may hold "::" too; the simple name is what follows the last scope before them.
    size_t end = name.find('<');
    size_t scope = name.rfind("::", end);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string Message(std::string_view prefix, const std::exception& e) {
    return fmt::format("{} {} - {}", prefix, SimpleTypeName(e), e.what());
}

void Log(std::string_view prefix, const std::exception& e) { engine::Log::Error(Message(prefix, e)); }

void LogUnknown(std::string_view prefix) { engine::Log::Error(fmt::format("{} unknown exception", prefix)); }

}  // namespace framework::CatchedException
