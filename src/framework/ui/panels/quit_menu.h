#pragma once

#include <string>

#include "engine/scene/component.h"

namespace framework {

class WarningPanel;

/// Asks before the game quits when the back key is pressed: the first press opens the question, a second closes it.
class QuitMenu : public engine::Component {
public:
    std::string localizationKey = "quit_dialogue";
    std::string defaultMessage = "Do you want to quit ?";

    void ShowQuitDialogue();
    void ShowQuitDialogue(const std::string& key);
    void HideDialogue();
    bool IsOpen() const;

private:
    void OnCreate() override;
    void OnEnable() override;

    engine::Ref<WarningPanel> panel_;
};

}  // namespace framework
