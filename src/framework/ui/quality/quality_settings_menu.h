#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/quality_levels.h"
#include "framework/input/pointer_click_handler.h"
#include "framework/localisation/language.h"

namespace framework {

/// Steps the quality level up and down with two arrows, showing the level's name and a bar that fills with it.
/// A chosen level is stored at once and applied when the widget closes (its settings window shuts); a level stored
/// by an earlier run is applied when the widget is made, cheaply, so it holds even before the widget opens again.
class QualitySettingsMenu : public engine::Component {
public:
    static constexpr std::string_view settingLevelPref = QualityLevels::kStoredLevelKey;

    engine::Ref<engine::Text> levelName;
    engine::Ref<engine::RectTransform> fillProgress;  ///< its horizontal maximum anchor shows the level
    engine::Ref<PointerClickHandler> increaseLevel;
    engine::Ref<PointerClickHandler> decreaseLevel;

    int targetLevel = 0;  ///< the level shown and stored
    int levelCount = 0;   ///< the highest level's index

    /// Shows and stores `level`; the level in use changes only when the widget closes.
    void SetLevel(int level);
    void IncreaseLevel(const engine::PointerEvent& event);
    void DecreseLevel(const engine::PointerEvent& event);
    /// The level's name in the current language (its text key, while no table is loaded).
    virtual std::string GetLevelName(int level);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Retranslate(Language) { ShowName(); }
    void ShowName();
};

}  // namespace framework
