#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct ScenarioData;

namespace gameplay_ui {

/// The scenario offer card on an open map: the scenario a marker stands for, with a button that starts its run. A
/// respawn closes it.
class ScenarioView : public engine::Component {
public:
    engine::Ref<engine::Button> _startButton;
    engine::Ref<engine::Text> _scenarioName;
    engine::Ref<engine::Image> _scenarioImage;
    std::string ShowCutsceneKey = "ShowCutscene";

    void Show(std::shared_ptr<const ScenarioData> data);
    void Hide();
    bool IsActive() const;
    /// The start button: the offered scenario's run begins, its intro due.
    void StartScenario();
    const ScenarioData* Offered() const { return _scenarioData.get(); }

protected:
    void OnCreate() override;

private:
    std::shared_ptr<const ScenarioData> _scenarioData;
};

}  // namespace gameplay_ui
