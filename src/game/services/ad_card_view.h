#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

/// The card a local ad is drawn as: shown while the local ads service has one on screen, with what it is, how long
/// until its reward, and a close button. The screens build its look; this keeps it true to the ad.
class AdCardView : public engine::Component {
public:
    static constexpr const char* kTemplate = "Services/AdCard";

    engine::Ref<engine::Object> card;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> closeButton;
    /// The banner strip, pinned to the banner's position.
    engine::Ref<engine::Object> banner;

private:
    void OnStart() override;
    void OnLateFrame() override;
    void Close();
};
