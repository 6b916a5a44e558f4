#include <cstdio>
#include <string>

#include "playtest/script.h"

int main(int argc, char** argv) {
    std::string script, data, out = ".";
    bool inWindow = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--data" || arg == "--out") && i + 1 < argc) {
            (arg == "--data" ? data : out) = argv[++i];
        } else if (arg == "--window") {
            inWindow = true;
        } else if (arg == "--help") {
            std::printf("usage: playtest SCRIPT.json [--data DIR] [--out DIR] [--window]\n");
            return 0;
        } else if (script.empty() && arg[0] != '-') {
            script = arg;
        } else {
            std::fprintf(stderr, "playtest: unknown argument '%s'\n", arg.c_str());
            return 2;
        }
    }
    if (script.empty()) {
        std::fprintf(stderr, "usage: playtest SCRIPT.json [--data DIR] [--out DIR]\n");
        return 2;
    }
    return playtest::RunScript(script, data, out, inWindow);
}
