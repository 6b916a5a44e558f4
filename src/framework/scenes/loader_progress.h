#pragma once

#include <string>

#include "engine/scene/routine.h"

namespace framework {

/// The scene loader's queue runner: works through the queued items in order, each as a routine stepped by hand so
/// that progress is reported after every stretch, and smooths the reported progress. While an item tells how many
/// bytes it has fetched, that line and the loading message show on the service message at the lower centre.
namespace LoaderProgress {
/// The progress heading for `target` from `shown`, moved by at most `frameSeconds`: never faster than 1 a second.
float Smoothed(float shown, float target, float frameSeconds);
/// Where a switch stands while item `index` of `count` reports `progress`.
float QueueTarget(int index, int count, float progress);

engine::Routine LoadResources();
}  // namespace LoaderProgress

}  // namespace framework
