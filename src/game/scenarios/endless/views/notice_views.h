#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Text;
}

/// A notice of the endless road's HUD: a panel with one line that its rule writes, shown while the rule holds.
class ScenarioNoticeView : public engine::Component {
public:
    engine::Ref<engine::Text> _text;

    void Show();
    void Hide();
    void SetShown(bool shown);
    bool Shown() const;
    void SetText(const std::string& line);
    /// The line as it reads now; empty without a text.
    std::string Line() const;
};

/// "Wrong way", with the seconds left before the car is put back.
class ReverseMovementDetectorView : public ScenarioNoticeView {};
/// "Crashed", with the seconds left before the car is put back.
class AutoRespawnView : public ScenarioNoticeView {};
/// "High speed", with how long the car has kept above it.
class HighSpeedIndicatorView : public ScenarioNoticeView {};
