/*
 * Keeps the tree of buses and works out how loud each one ends up. Parents own their children,
 * Child sets the link back up, and EffectiveGain follows those links to the root.
 */
#include "engine/audio/audio_bus.h"

#include <cmath>

namespace engine {

AudioBus& AudioBus::Master() {
    static AudioBus& master = []() -> AudioBus& {
        auto* made = new AudioBus;  // never freed: voices may name it during static destruction
        made->name = "master";
        return *made;
    }();
    return master;
}

AudioBus& AudioBus::Child(std::string_view childName) {
    if (AudioBus* found = FindChild(childName)) return *found;
    auto child = std::make_unique<AudioBus>();
    child->name = std::string(childName);
    child->parent_ = this;
    children_.push_back(std::move(child));
    // The list may grow and move its pointers, but the buses stay put, so the reference remains
    // valid.
    return *children_.back();
}

AudioBus* AudioBus::FindChild(std::string_view childName) const {
    for (const auto& child : children_)
        if (child->name == childName) return child.get();
    return nullptr;
}

float AudioBus::EffectiveGain() const {
    float total = 1;
    // Gains multiply on the way up: 0.5 below 0.8 below 1 gives 0.4.
    for (const AudioBus* at = this; at; at = at->parent_) {
        if (at->muted) return 0;
        total *= at->gain;
    }
    return total;
}

void AudioBus::ResetLevels() {
    gain = 1;
    muted = false;
    for (auto& child : children_) child->ResetLevels();
}

// 20 dB gives 10, and -20 dB gives 0.1.
float DecibelsToLinear(float decibels) { return std::pow(10.0f, decibels / 20.0f); }
float LinearToDecibels(float linear) { return 20.0f * std::log10(linear); }

}  // namespace engine
