#include <chrono>
#include <csignal>
#include <cstdio>

#include "app/command_line.h"
#include "content/content.h"
#include "engine/os/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/loop.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"

static volatile std::sig_atomic_t terminateRequested = 0;

static void RequestTerminate(int) { terminateRequested = 1; }

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<CommandLine> line = ParseCommandLine(argc, argv, exitCode);
    if (!line) return exitCode;
    if (!line->dataFolder.empty()) engine::Files::SetDataFolder(line->dataFolder);

    content::RegisterAll();
    if (!engine::Scenes::Exists(line->scene)) {
        std::fprintf(stderr, "crumple: there is no scene '%s'\n", line->scene.c_str());
        return 2;
    }
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open("Crumple", {line->width, line->height}, &error);
    if (!window) {
        std::fprintf(stderr, "crumple: %s\n", error.c_str());
        return 1;
    }
    if (!engine::Renderer::StartOnCurrentContext(&error)) {
        std::fprintf(stderr, "crumple: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGTERM, RequestTerminate);
    std::signal(SIGINT, RequestTerminate);

    engine::Scenes::Start(line->scene);
    auto last = std::chrono::steady_clock::now();
    while (window->PumpEvents() && !terminateRequested) {
        auto now = std::chrono::steady_clock::now();
        engine::Loop::Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        window->Present();
    }
    engine::Loop::SendAppQuit();
    engine::Renderer::Stop();
    engine::Preferences::Save();
    return 0;
}
