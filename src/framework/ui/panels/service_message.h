#pragma once

#include <string>
#include <string_view>

#include "engine/ui/text.h"
#include "framework/core/agent_object.h"

namespace framework {

/// A small line of text on the service container that scene switches use to tell the player what is loading. It is
/// made once from the template "ServiceMessage" and shown and hidden by switching it; without the template a
/// stand-in takes every call and shows nothing.
class ServiceMessage : public AgentObject<ServiceMessage> {
public:
    static constexpr std::string_view kTemplatePath = "ServiceMessage";
    /// Nine places numbered row by row from the top left: 0 upper left, 1 upper centre ... 8 lower right.
    static constexpr int kPlaces = 9;

    engine::Ref<engine::Text> message;  ///< set by the template; its object is the one placed
    bool is_empty_prefab = false;

    /// Shows `text`; with a `duration` above 0 it hides itself after that many seconds of game time.
    static ServiceMessage& Show(const std::string& text, float duration = 0);
    /// After `delay` seconds of game time, or at once for 0.
    static void Hide(float delay = 0);

    ServiceMessage& SetMessage(const std::string& text);
    ServiceMessage& SetPosition(int anchor);
    ServiceMessage& SetAlligment(int anchor);
    /// The pivot and anchors of a place (0..8).
    static engine::Vec2 PlacePoint(int anchor);

private:
    static constexpr std::string_view kHideTimer = "hide";
    void OnCreate() override;
    void HideAfter(float delay);
};

}  // namespace framework
