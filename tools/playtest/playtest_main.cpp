#include <cstdio>
#include <cstdlib>
#include <string>

#include "playtest/script.h"

int main(int argc, char** argv) {
    std::string script, data, out = ".";
    bool inWindow = false;
    int fps = 0, car = -1, runs = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--data" || arg == "--out") && i + 1 < argc) {
            (arg == "--data" ? data : out) = argv[++i];
        } else if (arg == "--fps" && i + 1 < argc) {
            fps = std::atoi(argv[++i]);
            if (fps < 1 || fps > 1000) {
                std::fprintf(stderr, "playtest: --fps must be 1-1000\n");
                return 2;
            }
        } else if (arg == "--car" && i + 1 < argc) {
            car = std::atoi(argv[++i]);
            if (car < 0) {
                std::fprintf(stderr, "playtest: --car takes a catalogue identifier\n");
                return 2;
            }
        } else if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1) {
                std::fprintf(stderr, "playtest: --runs takes a count of 1 or more\n");
                return 2;
            }
        } else if (arg == "--window") {
            inWindow = true;
        } else if (arg == "--help") {
            std::printf(
                "usage: playtest SCRIPT.json [--data DIR] [--out DIR] [--fps N] [--car ID] [--runs N] [--window]\n");
            return 0;
        } else if (script.empty() && arg[0] != '-') {
            script = arg;
        } else {
            std::fprintf(stderr, "playtest: unknown argument '%s'\n", arg.c_str());
            return 2;
        }
    }
    if (script.empty()) {
        std::fprintf(
            stderr,
            "usage: playtest SCRIPT.json [--data DIR] [--out DIR] [--fps N] [--car ID] [--runs N] [--window]\n");
        return 2;
    }
    return playtest::RunScript(script, data, out, inWindow, fps, car, runs);
}
