/*
 * Keeps five static lists of callbacks and runs each one on request. The Add methods place entries
 * in order through Insert, so a run simply walks its list. Every callback goes through Attach,
 * which turns an exception into a log line, and its result keeps failed entries out of the text,
 * counts or height. A callback must not add to or clear the list it is run from, since the loop
 * walks that vector itself.
 */
#include "game/services/developer/hidden_menu_extensions.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/services/hidden_information.h"

namespace {
// With priorities 5, 3 and 1 in the list, a new 3 goes just before the 1; if no entry is lower, it
// is appended.
template <class List, class F>
void Insert(List& list, int priority, F call, std::string target) {
    // After every entry of the same or a higher priority: a stable order by priority, highest first.
    auto at =
        std::find_if(list.begin(), list.end(), [priority](const auto& entry) { return entry.priority < priority; });
    list.insert(at, {priority, std::move(call), std::move(target)});
}

template <class Call>
bool Attach(const char* kind, const std::string& target, const Call& call) {
    std::string named = target.empty() ? std::string("an unnamed extension") : target;
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Hidden menu attach {} extension failed. Target: {}: {}", kind, named, e.what());
    } catch (...) {
        // Reached by anything thrown that is not a std::exception and so has no message to log.
        engine::Log::Error("Hidden menu attach {} extension failed. Target: {}", kind, named);
    }
    return false;
}
}  // namespace

void HiddenMenuExtensions::AddBuildInfo(int priority, BuildInfo extension, std::string target) {
    Insert(buildInfo, priority, std::move(extension), std::move(target));
}
void HiddenMenuExtensions::AddUtility(int priority, Utility extension, std::string target) {
    Insert(utilities, priority, std::move(extension), std::move(target));
}
void HiddenMenuExtensions::AddGUILine(int priority, GUILine extension, std::string target) {
    Insert(lines, priority, std::move(extension), std::move(target));
}
void HiddenMenuExtensions::AddGUIBlock(int priority, GUIBlock extension, std::string target) {
    Insert(blocks, priority, std::move(extension), std::move(target));
}
void HiddenMenuExtensions::AddOnClosed(int priority, OnClosed extension, std::string target) {
    Insert(onClosed, priority, std::move(extension), std::move(target));
}

std::string HiddenMenuExtensions::Info(std::string head) {
    for (const auto& entry : buildInfo)
        if (entry.call) {
            // Each extension writes to a string of its own, so one that throws halfway leaves no
            // partial text in the result.
            std::string added;
            if (Attach("BuildInfo", entry.target, [&] { entry.call(added); })) head += added;
        }
    while (!head.empty() && head.back() == '\n') head.pop_back();
    return head;
}

int HiddenMenuExtensions::AttachUtilities(engine::Object& column,
                                          const std::function<engine::Object&(engine::Object&)>& newRow, int perRow) {
    int added = 0, inRow = 0;
    engine::Object* row = nullptr;
    for (const auto& entry : utilities) {
        if (!entry.call) continue;
        // A row is made only when a callable entry needs it. With perRow 3 and five successes the
        // rows hold 3 and 2; a failure does not use up a place.
        if (!row || inRow == perRow) {
            row = &newRow(column);
            inRow = 0;
        }
        if (Attach("Utility", entry.target, [&] { entry.call(*row); })) ++added, ++inRow;
    }
    return added;
}

int HiddenMenuExtensions::AttachLines(engine::Object& column) {
    // These handlers run first and are not part of the returned count.
    HiddenInformation::onCreateGUI.Invoke(column);
    int added = 0;
    for (const auto& entry : lines)
        if (entry.call && Attach("GUILine", entry.target, [&] { entry.call(column); })) ++added;
    return added;
}

float HiddenMenuExtensions::AttachBlocks(engine::Object& content, float height) {
    for (const auto& entry : blocks) {
        if (!entry.call) continue;
        // If a block at 400 returns 460, the next one starts at 460; should that one throw, the
        // height stays 460.
        float grown = height;
        if (Attach("GUIBlock", entry.target, [&] { grown = entry.call(content, height); })) height = grown;
    }
    return height;
}

int HiddenMenuExtensions::Closed() {
    int done = 0;
    for (const auto& entry : onClosed)
        if (entry.call && Attach("OnClosed", entry.target, entry.call)) ++done;
    return done;
}

void HiddenMenuExtensions::Clear() {
    buildInfo.clear();
    utilities.clear();
    lines.clear();
    blocks.clear();
    onClosed.clear();
}
