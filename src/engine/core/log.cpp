#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace engine::Log {

static std::atomic<int> errorCount{0};
static std::atomic<bool> verbose{true};
static std::mutex listenerMutex;
static Listener listener;
static std::mutex errorHookMutex;
static ErrorHook errorHook;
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

void Write(LogLevel level, std::string_view message) {
    switch (level) {
        case LogLevel::Info:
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
        std::lock_guard lock(listenerMutex);
        if (listener) listener(level, message);
    }
    if (level != LogLevel::Error || inErrorHook) return;
    ErrorHook hook;
    {
        std::lock_guard lock(errorHookMutex);
        hook = errorHook;
    }
    if (!hook) return;
    inErrorHook = true;
    try {
        hook(message);
    } catch (...) {
        // A failing crash report must not take the game down with the error it reports.
    }
    inErrorHook = false;
}

void Exception(std::string_view where, const std::exception& e) { Error("{}: {}", where, e.what()); }
void Exception(std::string_view where) { Error("{}: unknown exception", where); }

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
