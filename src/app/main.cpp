/*
 * Starts the game's systems, runs one frame per pass until a quit is asked for, then shuts down.
 * Bad arguments or an unknown scene return 2, and a window or renderer that fails to start returns
 * 1.
 */
#include <chrono>
#include <cstdio>

#include "app/command_line.h"
#include "content/content.h"
#include "engine/audio/audio.h"
#include "engine/os/app_events.h"
#include "engine/os/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/loop.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "game/shell/settings/first_start_quality.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<CommandLine> line = ParseCommandLine(argc, argv, exitCode);
    if (!line) return exitCode;
    if (!line->dataFolder.empty()) engine::Files::SetDataFolder(line->dataFolder);

    content::RegisterAll();
    // Scene names can be checked only once the content is registered, and checking before the
    // window opens means a mistyped name shows no window.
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
    // Needs the window opened above, whose context it draws with.
    if (!engine::Renderer::StartOnCurrentContext(&error)) {
        std::fprintf(stderr, "crumple: %s\n", error.c_str());
        return 1;
    }
    engine::AppEvents::InstallSignalHandlers();
    engine::Audio::Open({});

    // The game's own window is where the machine's drawing speed can be measured.
    FirstStartQuality::Allow();
    engine::Scenes::Start(line->scene);
    // Taken after the scene has started, so its start-up time does not count towards the first
    // frame's step.
    auto last = std::chrono::steady_clock::now();
    while (engine::AppEvents::Running()) {
        if (!window->PumpEvents()) {  // the player closed the window
            engine::AppEvents::RequestQuit();
            break;
        }
        auto now = std::chrono::steady_clock::now();
        engine::Loop::Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        window->Present();
    }
    // Quitting comes first, while the renderer and audio are still up, and preferences are saved
    // after it, so changes made during the quit are kept. The window outlives the renderer, as it
    // is destroyed only on return.
    engine::AppEvents::Quit();
    engine::Renderer::Stop();
    engine::Preferences::Save();
    engine::Audio::Close();
    return 0;
}
