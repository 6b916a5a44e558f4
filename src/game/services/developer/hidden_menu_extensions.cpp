#include "game/services/developer/hidden_menu_extensions.h"

#include <algorithm>

#include "engine/core/log.h"

namespace {
template <class List, class F>
void Insert(List& list, int priority, F call) {
    // After every entry of the same or a higher priority: a stable order by priority, highest first.
    auto at =
        std::find_if(list.begin(), list.end(), [priority](const auto& entry) { return entry.priority < priority; });
    list.insert(at, {priority, std::move(call)});
}

template <class Call>
bool Attach(const char* kind, const Call& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Hidden menu attach {} extension failed: {}", kind, e.what());
    } catch (...) {
        engine::Log::Error("Hidden menu attach {} extension failed", kind);
    }
    return false;
}
}  // namespace

void HiddenMenuExtensions::AddBuildInfo(int priority, BuildInfo extension) {
    Insert(buildInfo, priority, std::move(extension));
}
void HiddenMenuExtensions::AddOnClosed(int priority, OnClosed extension) {
    Insert(onClosed, priority, std::move(extension));
}

std::string HiddenMenuExtensions::Info(std::string head) {
    for (const auto& entry : buildInfo)
        if (entry.call) {
            std::string lines;
            if (Attach("BuildInfo", [&] { entry.call(lines); })) head += lines;
        }
    while (!head.empty() && head.back() == '\n') head.pop_back();
    return head;
}

int HiddenMenuExtensions::Closed() {
    int done = 0;
    for (const auto& entry : onClosed)
        if (entry.call && Attach("OnClosed", entry.call)) ++done;
    return done;
}

void HiddenMenuExtensions::Clear() {
    buildInfo.clear();
    onClosed.clear();
}
