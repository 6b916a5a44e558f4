#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace framework {

/// The one path for an error that a framework service catches, logs and swallows. The line reads
/// "<prefix> <simple type name> - <message>", so every caught error looks the same in the log.
/// A class name as written ("framework::NextFrameCall"), for messages.
std::string ReadableTypeName(const std::type_info& type);

namespace CatchedException {
std::string Message(std::string_view prefix, const std::exception& e);
/// Logs the caught exception as an error line.
void Log(std::string_view prefix, const std::exception& e);
/// For a thrown value that is not a std::exception.
void LogUnknown(std::string_view prefix);
/// Runs `call`, logging whatever it throws under `prefix`; true when it returned normally.
template <class Call>
bool Guard(std::string_view prefix, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log(prefix, e);
    } catch (...) {
        LogUnknown(prefix);
    }
    return false;
}
}  // namespace CatchedException

}  // namespace framework
