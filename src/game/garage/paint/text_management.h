#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/text/fonts.h"
#include "game/garage/paint/paint_types.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine
struct CarCustomizationData;
class paintHolder;

/// One face the decal text can be written in.
struct DecalFont {
    std::string name;
    engine::FontStyle style = engine::FontStyle::Regular;
};

/// The paint shop's text editor: the plate shows what is typed into the plate field while the Plate tab is open,
/// the decal text follows its own field on the Text tab, and a strip steps through the decal text's fonts. Saving
/// writes the plate's text into the slot.
class TextManagement : public engine::Component {
public:
    /// The slot's record; taken from the save at creation when not set.
    CarCustomizationData* carCustomization = nullptr;
    engine::Ref<paintHolder> holderPaint;
    engine::Ref<engine::InputField> inputFieldPlate, inputFieldText;
    std::string decalText;
    std::vector<DecalFont> fonts = DefaultFonts();
    int curFontN = 0;
    std::array<engine::Ref<engine::Text>, 3> fontsBar;  ///< previous, current, next
    PaintType _paintType = PaintType::Main;
    bool _isGarage = false;  ///< no font strip

    static constexpr const char* kNoPlate = "PLATE WAS NOT SAVED! - TEXT PLATE IS NULL";
    static std::vector<DecalFont> DefaultFonts();

    /// Shows the slot's plate on the car and in the plate field.
    void loadPlate(paintHolder& holder);
    void decalTextChanging();
    void plateTextChanging();
    void clickNextFontBar();
    void clickPrevFontBar();
    void updateFontsBar();
    /// The current font of the decal text; the first when the list is empty.
    DecalFont CurrentFont() const;
    void savePlate();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPaintType(PaintType type) { _paintType = type; }
};
