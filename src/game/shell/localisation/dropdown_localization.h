#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/dropdown.h"
#include "framework/localisation/language.h"

/// A dropdown whose options are text keys: it shows them in the player's language and shows them anew when the
/// language changes, keeping whichever option is chosen at that moment.
class DropdownLocalization : public engine::Component {
public:
    engine::Ref<engine::Dropdown> dropdown;
    std::vector<std::string> optionsKey;

    void Refresh(framework::Language = framework::Language::None);

private:
    void OnEnable() override;
    void OnDisable() override;
};
