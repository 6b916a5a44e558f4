#pragma once

#include <vector>

#include "engine/scene/component.h"

/// The backdrops a menu can stand on. The numbers are fixed: menus are made with them.
enum class BackgroundVariant {
    None = 0,
    MainMenu = 1,
    MainMenuOtherCategories = 2,
    PauseMenuOld = 3,
    PauseMenuNew = 4,
    MainMenuNew = 5,
    Fade = 6,
};

/// One backdrop object and the variant it belongs to.
struct BackgroundData {
    BackgroundVariant Variant = BackgroundVariant::None;
    engine::Ref<engine::Object> background;
};

/// A menu's backdrops, of which one variant shows at a time.
class BackgroundView : public engine::Component {
public:
    std::vector<BackgroundData> _backgrounds;

    /// Shows exactly the backdrops of `variant`; `None` hides every one, those listed as `None` too.
    void SetBackground(BackgroundVariant variant);
};

/// Puts its menu page's backdrop up whenever the page opens.
class BackgroundMenuActivatorOnEnable : public engine::Component {
public:
    engine::Ref<BackgroundView> _backgroundView;
    BackgroundVariant _variant = BackgroundVariant::None;

private:
    void OnEnable() override;
};
