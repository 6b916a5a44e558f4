#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

/// A node of the mix tree. A voice's loudness is its own gain times the gain of its bus and every bus above it; a
/// muted bus silences everything below it.
class AudioBus : public Tracked {
public:
    std::string name;
    float gain = 1;  ///< linear
    bool muted = false;

    /// The root of the tree, which every bus and voice ends in.
    static AudioBus& Master();

    /// The child of that name, made when missing.
    AudioBus& Child(std::string_view childName);
    /// The child of that name, or nullptr.
    AudioBus* FindChild(std::string_view childName) const;
    AudioBus* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<AudioBus>>& Children() const { return children_; }

    /// Gain after every bus above it; 0 when this or an ancestor is muted.
    float EffectiveGain() const;
    /// Unmutes and sets unity gain here and below; the tree's shape stays.
    void ResetLevels();

    AudioBus() = default;

private:
    AudioBus* parent_ = nullptr;
    std::vector<std::unique_ptr<AudioBus>> children_;
};

/// 10^(dB / 20).
float DecibelsToLinear(float decibels);
/// 20 log10(linear); -inf for 0.
float LinearToDecibels(float linear);

}  // namespace engine
