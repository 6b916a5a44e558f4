#pragma once

#include <functional>
#include <string>
#include <vector>

/// What other parts of the game add to the developer menu without the menu knowing them: lines of its information
/// text and work to do when it closes. Each runs in order of priority, highest first; equal priorities keep the order
/// they were added in. One that throws is logged and skipped.
class HiddenMenuExtensions {
public:
    enum class Kind { BuildInfo, OnClosed };
    using BuildInfo = std::function<void(std::string& info)>;
    using OnClosed = std::function<void()>;

    static void AddBuildInfo(int priority, BuildInfo extension);
    static void AddOnClosed(int priority, OnClosed extension);

    /// The information text with every extension's lines after `head`; it never ends in an empty line.
    static std::string Info(std::string head);
    /// Runs the close extensions; the number that finished without throwing.
    static int Closed();
    static void Clear();

private:
    template <class F>
    struct Entry {
        int priority;
        F call;
    };
    static inline std::vector<Entry<BuildInfo>> buildInfo;
    static inline std::vector<Entry<OnClosed>> onClosed;
};
