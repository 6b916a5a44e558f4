/*
 * Turns the arguments into a CommandLine, or into an exit code and a message for the caller to
 * stop on. The library handles the options themselves; the window size arrives as text and is
 * checked here afterwards.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
    CommandLine line;
    std::string size;
    CLI::App app{"Crumple: a soft-body car crash game", "crumple"};
    app.set_version_flag("--version", std::string("crumple ") + CRUMPLE_VERSION);
    app.add_option("--scene", line.scene, "scene to start in")->type_name("NAME");
    app.add_option("--data", line.dataFolder, "the player's data folder")->type_name("DIR");
    app.add_option("--size", size, "window size")->type_name("WxH");
    try {
        // Help and version requests also arrive as exceptions. Both types derive from ParseError,
        // so their handlers must stand before the general one, or they would end with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::CallForVersion&) {
        std::printf("crumple %s\n", CRUMPLE_VERSION);
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "crumple: %s (see --help)\n", e.what());
        exitCode = 2;
        return std::nullopt;
    }
    // Without --size the defaults in CommandLine stay.
    if (app.count("--size") > 0) {
        std::smatch match;
        // The whole text must match, so "1280x720px" is refused. At most five digits a side keeps
        // std::stoi within int.
        if (!std::regex_match(size, match, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            std::fprintf(stderr, "crumple: --size wants WIDTHxHEIGHT, such as 1280x720, not '%s'\n", size.c_str());
            exitCode = 2;
            return std::nullopt;
        }
        line.width = std::stoi(match[1]);
        line.height = std::stoi(match[2]);
        // The pattern lets through up to 99999, so the limit needs its own test: 9000x720 stops
        // here.
        if (line.width > kLargestSide || line.height > kLargestSide) {
            std::fprintf(stderr, "crumple: --size %s is larger than %dx%d\n", size.c_str(), kLargestSide, kLargestSide);
            exitCode = 2;
            return std::nullopt;
        }
    }
    return line;
}
