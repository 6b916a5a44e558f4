/*
 * Keeps the decal text and the number plate in step with their input fields, and steps through the
 * decal fonts. paintManager::OnStart calls loadPlate with the car's paintHolder; OnFrame then
 * copies the plate field while the Plate tab is open and the text field while the Text tab is
 * open. At the end savePlate stores the plate's text in the slot's record.
 */
#include "game/garage/paint/text_management.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/garage/paint/customization_button.h"
#include "game/garage/paint/item_strip.h"
#include "game/garage/paint/paint_holder.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/config.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/car_customization_data.h"

std::vector<DecalFont> TextManagement::DefaultFonts() {
    using engine::FontStyle;
    return {{"Regular", FontStyle::Regular},
            {"Bold", FontStyle::Bold},
            {"Italic", FontStyle::Italic},
            {"Bold Italic", FontStyle::BoldItalic}};
}

void TextManagement::OnCreate() {
    // A record set beforehand is kept. Without loaded progress the pointer stays null: loadPlate
    // then shows the default plate and savePlate stops with a warning.
    if (!carCustomization && GameContext::Instance && GameContext::LoadedProgress())
        carCustomization = &GameContext::Instance->GetCarCustomizationData(config::curcar, config::curslot);
    Listen(CustomizationButton::OnClick, &TextManagement::OnPaintType);
}

void TextManagement::OnStart() {
    if (!_isGarage) updateFontsBar();
}

void TextManagement::OnFrame() {
    decalTextChanging();
    plateTextChanging();
}

void TextManagement::loadPlate(paintHolder& holder) {
    holderPaint = holder;
    // The holder is remembered even when it has no plate, so later methods ask HasPlate again for
    // themselves.
    if (!holder.HasPlate()) return;
    std::string shown = carCustomization && !carCustomization->plate.empty() ? carCustomization->plate
                                                                             : std::string(bodyMesh::kDefaultPlate);
    holder.ShowPlate(shown);
    // The field starts with the plate's text: the Plate tab copies the field onto the plate, and an empty field
    // would wipe the saved plate.
    if (inputFieldPlate) inputFieldPlate->SetTextWithoutNotify(shown);
}

void TextManagement::decalTextChanging() {
    if (_paintType != PaintType::Text || !inputFieldText) return;
    decalText = inputFieldText->Value();
}

void TextManagement::plateTextChanging() {
    if (_paintType != PaintType::Plate || !inputFieldPlate || !holderPaint || !holderPaint->HasPlate()) return;
    // Compared first, so that an unchanged text is not drawn again every frame.
    if (holderPaint->plateText != inputFieldPlate->Value()) holderPaint->ShowPlate(inputFieldPlate->Value());
}

// The index is clamped because curFontN is a public field: with 4 fonts, a value of 9 gives the
// last one, index 3. An empty list gives a default DecalFont, Regular with no name.
DecalFont TextManagement::CurrentFont() const {
    if (fonts.empty()) return {};
    return fonts[static_cast<size_t>(std::clamp(curFontN, 0, static_cast<int>(fonts.size()) - 1))];
}

void TextManagement::updateFontsBar() {
    if (fonts.empty()) {
        engine::Log::Warning("[TextManagement] No fonts for the decal text: it is written in the interface's own");
        return;
    }
    StripItems shown = StripAround(curFontN, static_cast<int>(fonts.size()));
    curFontN = shown.current;
    // The order must match fontsBar, whose three labels are previous, current and next.
    const int index[3] = {shown.previous, shown.current, shown.next};
    for (size_t i = 0; i < fontsBar.size(); ++i)
        if (fontsBar[i]) fontsBar[i]->text = fonts[static_cast<size_t>(index[i])].name;
}

void TextManagement::clickNextFontBar() {
    curFontN = StepBack(curFontN, static_cast<int>(fonts.size()));
    updateFontsBar();
}

void TextManagement::clickPrevFontBar() {
    curFontN = StepForward(curFontN, static_cast<int>(fonts.size()));
    updateFontsBar();
}

void TextManagement::savePlate() {
    paintHolder* holder = holderPaint.Get();
    // SaveAll calls this whatever the car, so a car without a plate ends here and its record stays
    // unchanged.
    if (!holder || !holder->HasPlate()) {
        engine::Log::Error(kNoPlate);
        return;
    }
    if (!carCustomization) {
        engine::Log::Warning("[TextManagement] No slot to save the plate in");
        return;
    }
    // A plate never shown yet carries the default text.
    if (holder->plateText.empty()) holder->ShowPlate(bodyMesh::kDefaultPlate);
    carCustomization->plate = holder->plateText;
}
