#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// A type's readable name ("engine::Button") from its compiler name.
std::string Demangle(const char* name);

/// The game's log. Lines go to standard error; errors are counted so that tests and the playtest runner can fail on
/// them.
namespace Log {
void Write(LogLevel level, std::string_view message);
inline void Info(std::string_view message) { Write(LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}
/// Logs an exception that the engine caught for game code that did not catch it itself, as an error:
/// "<where>: <what>". The error hook learns its type.
void Exception(std::string_view where, const std::exception& e);
void Exception(std::string_view where);
/// Logs an exception that the engine caught for game code in `where` (a component's step, a system, a routine) as
/// an error, "<type> in <where>: <what>" ("exception in <where>" for one of no standard type); the error hook learns
/// its type.
void Uncaught(std::string_view where, const std::exception& e);
void Uncaught(std::string_view where);

/// Error lines logged since the process started.
int ErrorCount();
/// When false, info lines are dropped (warnings and errors are always written).
void SetVerbose(bool verbose);

/// Receives every line after it is written; one listener at a time (tests use it to collect lines).
using Listener = std::function<void(LogLevel, std::string_view)>;
void SetListener(Listener listener);
/// An error line as the error hook receives it: `exceptionType` names the exception an `Exception` or `Uncaught`
/// line reports ("unknown" when it was not a standard exception) and is empty for every other error line.
struct ErrorLine {
    std::string_view text;
    std::string_view exceptionType;
};
/// Receives every error line, apart from the listener; the crash reports keep them. An error logged from inside the
/// hook does not reach it again.
using ErrorHook = std::function<void(const ErrorLine&)>;
void SetErrorHook(ErrorHook hook);
}  // namespace Log

}  // namespace engine
