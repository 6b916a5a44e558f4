#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/text/fonts.h"

namespace engine {
class Text;
}

namespace framework {

/// An on-screen frames-a-second figure in the top right corner, outlined so that it reads over any picture. One
/// counter lives for the whole run; a second one removes itself. The figure is the mean of the frames' real rates
/// over each half second of game time; it holds while the game is paused.
class FPSCounter : public engine::Component {
public:
    /// The first counter, kept across scenes; a later one removes itself and never takes the name.
    static inline engine::Ref<FPSCounter> instance;

    float updateInterval = 0.5f;  ///< seconds between refreshes
    float fontSize = 44;          ///< pixels
    float xOffset = 100;          ///< pixels from the right edge, beyond the text's width
    float yOffset = 10;           ///< pixels from the top
    engine::Vec4 textColor{1, 1, 1, 1};
    engine::Vec4 outlineColor{0, 0, 0, 1};
    float outlineWidth = 1;  ///< pixels

    /// Makes the counter, kept across scene loads, when there is none.
    static void Initialize();
    float Fps() const { return fps_; }
    /// "FPS: 60", the figure rounded halves to even.
    static std::string DisplayText(float fps);
    /// How many copies of the text a refresh draws: the outline's and the text itself.
    int DrawnCopies() const { return static_cast<int>(copies_.size()); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void BuildLabel();

    static constexpr const char* displayText = "FPS: 000";  ///< only measured, for the label's width
    float accum = 0;
    int frames_ = 0;
    float timeLeft = 0;
    float fps_ = 0;
    float textWidth = 0;
    std::vector<engine::Ref<engine::Text>> copies_;  ///< the outline's copies first, the text last
};

}  // namespace framework
