/*
 * Turns signals and platform changes into application events for Loop. The main loop polls
 * Running, and Quit, SetFocus and SetPaused forward only real changes, remembering the last state
 * sent.
 */
#include "engine/os/app_events.h"

#include <csignal>

#include "engine/core/log.h"
#include "engine/scene/loop.h"

namespace engine::AppEvents {

namespace {

volatile std::sig_atomic_t signalled = 0;
bool quitAsked = false;
bool quitSent = false;
bool focused = true;
bool paused = false;

void OnTerminate(int signal) {
    if (signalled) {
        // Asked twice: the first quit is stuck, so do what the signal would have done.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    // Only a flag is set, because little is permitted inside a signal handler; Running does the
    // logging later.
    signalled = signal;
}

}  // namespace

void InstallSignalHandlers() {
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGINT, OnTerminate);
}

void RequestQuit() { quitAsked = true; }

bool Running() {
    if (signalled && !quitAsked) {
        quitAsked = true;
        Log::Info("signal {} received: quitting", static_cast<int>(signalled));
    }
    return !quitAsked;
}

void Quit() {
    if (quitSent) return;
    // Set before sending, so a Quit called from within the quit event returns at once.
    quitSent = true;
    quitAsked = true;
    Loop::SendAppQuit();
}

void SetFocus(bool focus) {
    if (focus == focused) return;
    focused = focus;
    Loop::SendAppFocus(focus);
}

void SetPaused(bool pause) {
    if (pause == paused) return;
    paused = pause;
    Loop::SendAppPause(pause);
}

void Reset() {
    // Makes the next signal count as a first request again; installed handlers stay in place.
    signalled = 0;
    quitAsked = quitSent = false;
    focused = true;
    paused = false;
}

}  // namespace engine::AppEvents
