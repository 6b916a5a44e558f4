/*
 * Turns back-key presses into a toggle for one quit question, remembered in panel_; each press
 * goes through the string overload, which ignores other keys.
 */
#include "framework/ui/panels/quit_menu.h"

#include "engine/os/app_events.h"
#include "engine/scene/object.h"
#include "framework/input/key_listener.h"
#include "framework/localisation/localization_manager.h"
#include "framework/ui/panels/warning_panel.h"

namespace framework {

void QuitMenu::OnCreate() {
    Listen(KeyListener::OnKeyPressed, static_cast<void (QuitMenu::*)(const std::string&)>(&QuitMenu::ShowQuitDialogue));
}

void QuitMenu::OnEnable() { KeyListener::AddKey(KeyListener::kBackKey); }

void QuitMenu::ShowQuitDialogue(const std::string& key) {
    if (key == KeyListener::kBackKey) ShowQuitDialogue();
}

// A closing box still exists while it fades, so the disposed flag counts it as closed and a press
// then opens a new question.
bool QuitMenu::IsOpen() const { return panel_ && !panel_->Disposed(); }

void QuitMenu::ShowQuitDialogue() {
    if (IsOpen()) {
        HideDialogue();
        return;
    }
    // Accept asks for the quit and leaves the box up.
    panel_ = &WarningPanel::Show(LocalizationManager::GetString(localizationKey, defaultMessage), false, true)
                  .OnAccept([] { engine::AppEvents::RequestQuit(); }, false)
                  .OnCancel(nullptr, true)
                  .OnFadeClick(nullptr, true);
}

void QuitMenu::HideDialogue() {
    if (WarningPanel* open = panel_.Get()) open->HideMessage();
    panel_ = nullptr;
}

}  // namespace framework
