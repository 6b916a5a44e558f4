#pragma once

#include "engine/core/event.h"
#include "engine/scene/single.h"

/// The HUD's camera button: a tap (or the key C) asks the view switcher for the next view.
class cameraChange : public engine::Single<cameraChange> {
public:
    static inline engine::Event<> OnClick;

    /// Asks for the next view; the button, the key and scripted scenes call it.
    static void change() { OnClick.Raise(); }

private:
};
