#include "content/screens/services/developer_menu.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "game/services/developer_menu_view.h"

namespace content {

using namespace engine;

namespace {
constexpr int kCodeDigits = 4;
constexpr float kGateWidth = 760;  ///< canvas units
constexpr float kGateHeight = 410;
constexpr float kMenuWidth = 1100;
constexpr float kMenuHeight = 400;

/// A canvas over the whole screen holding one centred panel.
Object& CentredPanel(Object& root, const char* name, Vec2 size) {
    root.Add<RectTransform>();
    Canvas& canvas = root.Add<Canvas>();
    canvas.referenceResolution = kit::Space::kReference;
    canvas.scaleMode = Canvas::ScaleMode::Expand;
    Object& panel = kit::Panel(root, name);
    panel.Get<RectTransform>()->sizeDelta = size;
    return panel;
}
}  // namespace

void RegisterDeveloperMenu() {
    Resources::RegisterTemplate(AccessGateView::kTemplate, [](Object& root) {
        Object& panel = CentredPanel(root, "AccessGate", {kGateWidth, kGateHeight});
        kit::Label(panel, "Developer access", kit::Type::kTitle);
        InputField& code = kit::InputField(panel, "Code", "");
        code.characterLimit = kCodeDigits;
        code.contentType = InputField::ContentType::Password;
        Object& row = kit::Row(panel, "Buttons");
        Button& enter = kit::Button(row, "Enter", true);
        Button& cancel = kit::Button(row, "Cancel");
        AccessGateView& view = root.Add<AccessGateView>();
        view.code = &code;
        view.enter = &enter;
        view.cancel = &cancel;
    });
    Resources::RegisterTemplate(DeveloperMenuView::kTemplate, [](Object& root) {
        Object& panel = CentredPanel(root, "DeveloperMenu", {kMenuWidth, kMenuHeight});
        kit::Label(panel, "Developer menu", kit::Type::kTitle);
        Text& info = kit::Label(panel, "", kit::Type::kBody, kit::Palette::kTextMuted);
        Object& row = kit::Row(panel, "Service");
        Button& rate = kit::Button(row, "Rate app");
        Button& clear = kit::Button(row, "Clear prefs");
        Button& close = kit::Button(row, "Close", true);
        DeveloperMenuView& view = root.Add<DeveloperMenuView>();
        view.buildInfo = &info;
        view.rateApp = &rate;
        view.clearPrefs = &clear;
        view.close = &close;
    });
}

}  // namespace content
