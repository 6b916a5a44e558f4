/*
 * Turns a caught exception into one error line, with its type name demangled through the C++ ABI
 * and cut to the last part.
 */
#include "framework/core/catched_exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/log.h"

namespace framework {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free has to release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

namespace CatchedException {

static std::string SimpleTypeName(const std::exception& e) {
    // typeid on a reference to a polymorphic type gives the thrown class, not std::exception.
    std::string name = ReadableTypeName(typeid(e));
    // Template arguments may hold "::" too; the simple name is what follows the last scope before them.
    size_t end = name.find('<');
    // For "a::B<c::D>" the search starts at 4 and finds the scope at 1, giving "B<c::D>"; without
    // "<" it covers the whole name.
    size_t scope = name.rfind("::", end);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string Message(std::string_view prefix, const std::exception& e) {
    return fmt::format("{} {} - {}", prefix, SimpleTypeName(e), e.what());
}

void Log(std::string_view prefix, const std::exception& e) { engine::Log::Error(Message(prefix, e)); }

void LogUnknown(std::string_view prefix) { engine::Log::Error(fmt::format("{} unknown exception", prefix)); }

}  // namespace CatchedException

}  // namespace framework
