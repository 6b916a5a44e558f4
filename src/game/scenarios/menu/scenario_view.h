#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "framework/localisation/language.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class menuController;
struct ScenarioData;

namespace scenario {

/// A scenario's card in the menu: its progress as "Level n/N", and a button.
class ScenarioView : public engine::Component {
public:
    static constexpr const char* LEVEL_LOCALIZATION_KEY = "Level";

    std::shared_ptr<const ScenarioData> _scenarioData;
    std::shared_ptr<const ScenarioData> _scenarioDataVariantG;  ///< shown instead when the save plays variant G
    engine::Ref<menuController> _menuController;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _levelText;      ///< optional
    engine::Ref<engine::Text> _levelRichText;  ///< optional

    /// What a press does; nothing on a plain card.
    virtual void ClickButton() {}
    void RefreshText();
    /// Shows `data` on the card, as both its scenario and its variant.
    void ReplaceScenarioData(std::shared_ptr<const ScenarioData> data);
    /// The scenario the card stands for now: its variant G when the save plays that one.
    const std::shared_ptr<const ScenarioData>& Shown() const;
    /// "Level n/N" for a scenario with `levels` levels and `progress` done.
    static std::string LevelLine(int progress, int levels);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void RefreshForLanguage(framework::Language) { RefreshText(); }
};

/// The card whose press starts the scenario's run and plays its intro.
class ScenarioViewAnalyticsSender : public ScenarioView {
public:
    std::string ShowCutsceneKey = "ShowCutscene";

    void ClickButton() override;
};

}  // namespace scenario
