#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/dropdown.h"

/// The first-session action of one option of a dropdown.
struct DropdownOptionAction {
    int Index = 0;  ///< the option it was written for; the action of option i is the i-th entry, whatever this says
    std::string ActionName;
};

/// Reports a dropdown as first-session actions while the first run has not yet reached its first drive: each tap
/// on it as `_dropdownClickActionName`, and an option chosen from its open list as that option's action.
class SendFirstSessionEventOnDropdown : public engine::Component {
public:
    engine::Ref<engine::Dropdown> _dropdown;
    std::string _dropdownClickActionName;
    std::vector<DropdownOptionAction> _dropdownOptions;

private:
    void OnCreate() override;
    void Chosen(int option);
};
