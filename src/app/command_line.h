#pragma once

#include <optional>
#include <string>

/// What the player asked for on the command line.
struct CommandLine {
    std::string scene = "InitScene";
    std::string dataFolder;
    int width = 1280;
    int height = 720;
};

/// The longest window side --size takes, in pixels; the window must also fit the display, which it checks itself.
inline constexpr int kLargestSide = 8192;

/// Parses the arguments. Returns nothing and sets `exitCode` when the program should stop: 0 after --help or
/// --version, 2 after a bad option (one line on standard error says which).
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode);
