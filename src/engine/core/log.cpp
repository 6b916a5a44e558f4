/*
 * Sends each log line through one function, which writes it with spdlog, hands it to the listener
 * and, for errors, counts it and passes it to the error hook. The exception functions build an
 * error line and a readable type name first, and that name goes only to the hook. Listener and
 * hook each have their own mutex, so lines may come from several threads.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cxxabi.h>

#include <cstdlib>

#include <atomic>
#include <mutex>

namespace engine {

std::string Demangle(const char* name) {
    int status = 0;
    // `__cxa_demangle` allocates its result with malloc, hence the `free` below. On failure it
    // returns null and the raw name is used; "N6engine6ButtonE" gives "engine::Button".
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : name;
    std::free(readable);
    return result;
}

}  // namespace engine

namespace engine::Log {

static std::atomic<int> errorCount{0};
static std::atomic<bool> verbose{true};
static std::mutex listenerMutex;
static Listener listener;
static std::mutex errorHookMutex;
static ErrorHook errorHook;
// Per thread, so an error on another thread still reaches the hook while this thread is inside it.
static thread_local bool inErrorHook = false;

static spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto made = std::make_shared<spdlog::logger>("crumple", sink);
        made->set_pattern("%^%L%$ %v");
        made->set_level(spdlog::level::info);
        return made;
    }();
    return *logger;
}

namespace {
void WriteLine(LogLevel level, std::string_view message, std::string_view exceptionType) {
    switch (level) {
        case LogLevel::Info:
            // `verbose` silences only the written line; the listener below still receives it.
            if (verbose) Logger().info("{}", message);
            break;
        case LogLevel::Warning:
            Logger().warn("{}", message);
            break;
        case LogLevel::Error:
            ++errorCount;
            Logger().error("{}", message);
            break;
    }
    {
        // The listener runs under this lock, so it must not log or call `SetListener`: the mutex
        // is not recursive.
        std::lock_guard lock(listenerMutex);
        if (listener) listener(level, message);
    }
    if (level != LogLevel::Error || inErrorHook) return;
    ErrorHook hook;
    {
        // The hook is copied out and called without the lock, so it may itself log or call
        // `SetErrorHook`.
        std::lock_guard lock(errorHookMutex);
        hook = errorHook;
    }
    if (!hook) return;
    inErrorHook = true;
    try {
        hook(ErrorLine{message, exceptionType});
    } catch (...) {
        // A failing crash report must not take the game down with the error it reports.
    }
    inErrorHook = false;
}

}  // namespace

void Write(LogLevel level, std::string_view message) { WriteLine(level, message, {}); }

constexpr std::string_view kUnknownType = "unknown";

void Exception(std::string_view where, const std::exception& e) {
    // `typeid` on a polymorphic reference gives the thrown type, not `std::exception`.
    WriteLine(LogLevel::Error, fmt::format("{}: {}", where, e.what()), Demangle(typeid(e).name()));
}
void Exception(std::string_view where) {
    WriteLine(LogLevel::Error, fmt::format("{}: unknown exception", where), kUnknownType);
}

void Uncaught(std::string_view where, const std::exception& e) {
    const std::string type = Demangle(typeid(e).name());
    WriteLine(LogLevel::Error, fmt::format("{} in {}: {}", type, where, e.what()), type);
}
void Uncaught(std::string_view where) {
    WriteLine(LogLevel::Error, fmt::format("exception in {}", where), kUnknownType);
}

int ErrorCount() { return errorCount; }
void SetVerbose(bool on) { verbose = on; }

void SetListener(Listener newListener) {
    std::lock_guard lock(listenerMutex);
    listener = std::move(newListener);
}

void SetErrorHook(ErrorHook hook) {
    std::lock_guard lock(errorHookMutex);
    errorHook = std::move(hook);
}

}  // namespace engine::Log
