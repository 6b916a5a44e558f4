/*
 * Reads the command line and hands the values to the script runner, whose result becomes the exit
 * code. Asking for help ends with 0, a bad command line with 2 before anything is played.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <limits>
#include <string>

#include "playtest/script.h"

int main(int argc, char** argv) {
    constexpr int kMost = std::numeric_limits<int>::max();
    std::string script, data, out = ".";
    bool inWindow = false;
    // 0 and -1 lie outside the ranges accepted below, so they can stand for "not given" and leave
    // the script's own value in force.
    int fps = 0, car = -1, runs = 1;
    CLI::App app{"Plays a JSON script against the real game on a simulated clock", "playtest"};
    // An option given twice takes its last value, so that a caller can add to a command line it was given.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("script", script, "the script to play")->type_name("SCRIPT.json")->required();
    app.add_option("--data", data, "the player's data folder (default: a new empty one)")->type_name("DIR");
    app.add_option("--out", out, "where pictures go")->type_name("DIR");
    app.add_option("--fps", fps, "frames a second, in place of the script's")
        ->type_name("N")
        ->check(CLI::Range(1, 1000));
    app.add_option("--car", car, "the car's catalogue identifier, in place of the script's")
        ->type_name("ID")
        ->check(CLI::Range(0, kMost));
    app.add_option("--runs", runs, "plays of the script in this one process, each from a fresh start")
        ->type_name("N")
        ->check(CLI::Range(1, kMost));
    app.add_flag("--window", inWindow, "draw into a real window");
    try {
        // The help request is thrown as an exception that derives from ParseError, so its handler
        // has to stand first; otherwise --help would be reported as an error.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "playtest: %s (see --help)\n", e.what());
        return 2;
    }
    return playtest::RunScript(script, data, out, inWindow, fps, car, runs);
}
