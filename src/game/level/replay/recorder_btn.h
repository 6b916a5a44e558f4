#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

class playerRunRecorder;

/// A button of the player's record window: runs the window's operations its role flags name, in a fixed order,
/// and registers itself as the window's play or pause button.
class recorderBtn : public engine::Component {
public:
    static inline engine::Ref<playerRunRecorder> playerRecorder;

    bool firstRecordBtn = false;  ///< opens the window
    bool startRecordBtn = false;
    bool stopRecordBtn = false;
    bool closeRecordBtn = false;
    bool playRecordBtn = false;
    bool pauseRecordBtn = false;
    bool replayRecordBtn = false;

    void click();

private:
    void OnStart() override;
};
