#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "packages/tween/sequence.h"

namespace engine {
class Object;
class RectTransform;
class Text;
}  // namespace engine

/// The level caption that flies in at a scenario level's start, stays four seconds and flies back out. It runs
/// once per view: a second caption is ignored.
class ScenarioLevelTextView : public engine::Component {
public:
    static constexpr float kFlight = 1;  ///< s each way, game time
    static constexpr float kStay = 4;    ///< s on screen

    engine::Ref<engine::Object> _textRoot;       ///< the caption; it sits on the view's own object
    engine::Ref<engine::Text> _text;             ///< its words
    engine::Ref<engine::RectTransform> _target;  ///< where the caption flies to (a rectangle beside it)

    /// Writes `text` and brings the caption in, unless a caption has been shown already.
    void Show(const std::string& text);
    void Hide();
    bool Showed() const { return _showed; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Fly(engine::Vec2 to, bool hideAfter);

    engine::Vec2 _startPos{0};
    engine::Ref<tween::Sequence> sequence;
    bool _showed = false;
};
