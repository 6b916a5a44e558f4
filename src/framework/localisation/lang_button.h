#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/localisation/language.h"

namespace framework {

/// A button showing the current language: its flag on the button's image and its caption, written in that language.
/// It can also fill a container with one language toggle per flag.
class LangButton : public engine::Component {
public:
    std::map<Language, int> lang_icons;  ///< language → index into `lang_array`, built at creation
    engine::Ref<engine::Image> img;      ///< the image on this object when not set
    /// The flags; each picture is named after its language ("Russian"), in any letter case.
    std::vector<std::shared_ptr<engine::Texture>> lang_array;
    engine::Ref<engine::Object> parentSettings;  ///< hidden when the game offers one language or none
    engine::Ref<engine::Object> toggles_parrent;
    const engine::Template* toggle_prefab = nullptr;  ///< one language toggle
    engine::Ref<engine::Text> language_text;          ///< the caption, when there is one

    /// Shows the flag and caption of `lang`.
    void SetSprite(Language lang);
    /// Replaces the children of `toggles_parrent` with one toggle per flag, in language order.
    void SpawnToggles();
    engine::Image* GetButtonImage() const { return img.Get(); }
    /// "Language: …" in the language itself.
    static std::string GetLangText(Language lang);

private:
    void OnCreate() override;
    void OnEnable() override;
    void BuildIcons();
};

}  // namespace framework
