#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

/// The HUD's camera button: a tap (or the key C) asks the view switcher for the next view.
class cameraChange : public engine::Component {
public:
    static inline engine::Ref<cameraChange> instance;
    static inline engine::Event<> OnClick;

    /// Asks for the next view; the button, the key and scripted scenes call it.
    static void change() { OnClick.Raise(); }

private:
    void OnCreate() override;
    void OnDestroy() override;
};
