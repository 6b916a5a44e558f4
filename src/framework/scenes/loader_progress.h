#pragma once

#include <string>

#include "engine/scene/routine.h"
#include "framework/core/safe_event.h"

namespace framework {

/// The scene loader's queue runner: works through the queued items in order, each as a routine stepped by hand so
/// that progress is reported after every stretch, and smooths the reported progress.
namespace LoaderProgress {
/// The byte line of the current item followed by the loading message, or empty text to hide it. The screens
/// layer shows it on the loading screen.
inline SafeEvent<std::string> OnLoadingMessage;

/// The progress heading for `target` from `shown`, moved by at most `frameSeconds`: never faster than 1 a second.
float Smoothed(float shown, float target, float frameSeconds);
/// Where a switch stands while item `index` of `count` reports `progress`.
float QueueTarget(int index, int count, float progress);

engine::Routine RunQueue();
}  // namespace LoaderProgress

}  // namespace framework
