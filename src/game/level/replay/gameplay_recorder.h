#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class Slider;
class Text;
}  // namespace engine
class resetButton;
class runRecorder;

/// A record window with a time slider: record, stop (which plays the take at once from a repaired car), pause on a
/// moment, drag through the take, and return.
class gameplayRecorder : public engine::Component {
public:
    enum class stateRecord : int { non = 0, record = 1, stop = 2, play = 3, pause = 4 };

    engine::Ref<runRecorder> recorder;
    engine::Ref<resetButton> resetBtn;
    engine::Ref<engine::Object> recordPanel;   ///< the window itself
    engine::Ref<engine::Object> sliderWindow;  ///< holds the sliders
    engine::Ref<engine::Slider> slider;        ///< the one the player drags
    engine::Ref<engine::Slider> sliderFake;    ///< follows the playback
    engine::Ref<engine::Text> textTime;
    engine::Ref<engine::Object> startRecordBtn, stopRecordBtn, playRecordBtn, pauseRecordBtn;
    float timeVal = 0;   ///< s shown
    float timeMax = 0;   ///< s, length of the take
    int frameVal = 0;    ///< the chosen sample
    int maxFrames = 0;   ///< samples in the take
    int pauseFrame = 0;  ///< the sample a resumed playback starts at
    stateRecord recordState = stateRecord::non;

    void openRecordWindow();
    void closeRecordWindow();
    void clickStartRecord();
    void clickStopRecord();
    void clickPlayRecord();
    void clickPauseRecord();
    void clickReturnRecord();
    /// Bound to the scrub slider; reads the slider's value.
    void onSliderChange(int value);

private:
    void OnStart() override;
    void OnFrame() override;
    void ShowTime();
    static void Show(engine::Ref<engine::Object>& element, bool shown);
    static void SetTimeScale(float scale);
};
