#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

/// What other parts of the game add to the developer menu without the menu knowing them: lines of its information
/// text, controls in its rows of switches, lines below them, blocks of any height below everything, and work to do
/// when it closes. Each runs in order of priority, highest first; equal priorities keep the order they were added
/// in. One that throws is logged with its name and skipped.
class HiddenMenuExtensions {
public:
    enum class Kind { BuildInfo = 0, Utility = 1, GUILine = 2, GUIBlock = 3, OnClosed = 4 };
    using BuildInfo = std::function<void(std::string& info)>;
    /// Adds one control to a horizontal row of the menu's switches.
    using Utility = std::function<void(engine::Object& row)>;
    /// Adds one line to the column of controls.
    using GUILine = std::function<void(engine::Object& column)>;
    /// Adds a block below the content so far, which is `height` canvas units tall; returns the new height.
    using GUIBlock = std::function<float(engine::Object& content, float height)>;
    using OnClosed = std::function<void()>;

    /// `target` names the extension in the log when it fails.
    static void AddBuildInfo(int priority, BuildInfo extension, std::string target = {});
    static void AddUtility(int priority, Utility extension, std::string target = {});
    static void AddGUILine(int priority, GUILine extension, std::string target = {});
    static void AddGUIBlock(int priority, GUIBlock extension, std::string target = {});
    static void AddOnClosed(int priority, OnClosed extension, std::string target = {});

    /// Rows of switches under `column`, made by `newRow`: a new one before the first control and after every
    /// `perRow` controls that were added. Returns the controls added.
    static int AttachUtilities(engine::Object& column, const std::function<engine::Object&(engine::Object&)>& newRow,
                               int perRow);
    /// The lines after the handlers of `HiddenInformation::onCreateGUI`; returns how many lines were added.
    static int AttachLines(engine::Object& column);
    /// The blocks, each below the last one that was added; returns the final height.
    static float AttachBlocks(engine::Object& content, float height);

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
        std::string target;
    };
    static inline std::vector<Entry<BuildInfo>> buildInfo;
    static inline std::vector<Entry<Utility>> utilities;
    static inline std::vector<Entry<GUILine>> lines;
    static inline std::vector<Entry<GUIBlock>> blocks;
    static inline std::vector<Entry<OnClosed>> onClosed;
};
