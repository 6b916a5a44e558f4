/*
 * Fills the showroom's data sheet for one car. UpdateInfo has MakeCarSheet turn the catalogue
 * record into finished strings, then copies them into the text widgets and sets the picture and
 * the flag. The picture comes from the caller, and ShowLoading separately switches the mark that
 * turns over it. Each widget is looked up through its reference and skipped if absent, so a layout
 * may leave some out.
 */
#include "game/garage/showroom/car_info_view.h"

#include "engine/render/texture_file.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/widgets.h"
#include "framework/localisation/localization_manager.h"
#include "game/garage/showroom/car_sheet.h"
#include "game/shell/catalogue/car_data.h"
#include "game/shell/catalogue/car_display_tables.h"

void CarInfoView::ShowLoading(bool shown) {
    // The showroom calls this each frame while it is open, so the object is switched only when its
    // state really differs.
    if (engine::Object* spinner = pictureLoading.Get(); spinner && spinner->ActiveSelf() != shown)
        spinner->SetActive(shown);
}

void CarInfoView::UpdateInfo(const CarData& carData, std::shared_ptr<engine::Texture> picture) {
    CarSheet sheet =
        MakeCarSheet(carData, [](std::string_view key) { return framework::LocalizationManager::GetString(key); });
    // A null picture is possible, as when the showroom has no picture studio, and it replaces the
    // previous car's picture too.
    if (engine::Image* image = carImg.Get()) image->texture = std::move(picture);
    if (engine::Image* flag = flagImg.Get()) {
        // A flag is shown only where the catalogue's table has one for the car's country.
        flag->Owner().SetActive(false);
        // The flag was hidden first, so a missing table or a country without an entry leaves no
        // flag from the car shown before. The loop runs on after a match: with two entries for one
        // country, the last one stays.
        if (auto flags = GameDataProvider::GetCarCountrySpriteData())
            for (const CountrySpriteData& entry : flags->_countrySpriteData)
                if (entry.CarCountry == carData.CarCountry) {
                    flag->texture = engine::LoadTexture(entry.Sprite);
                    flag->Owner().SetActive(true);
                }
    }
    // The pairs point at this component's references and at the local sheet, so they hold only
    // within this call.
    const std::pair<engine::Ref<engine::Text>*, std::string*> lines[] = {{&brandName, &sheet.brandName},
                                                                         {&nameYear, &sheet.nameYear},
                                                                         {&PP, &sheet.PP},
                                                                         {&displacement, &sheet.displacement},
                                                                         {&maxPower, &sheet.maxPower},
                                                                         {&maxTorque, &sheet.maxTorque},
                                                                         {&length, &sheet.length},
                                                                         {&width, &sheet.width},
                                                                         {&height, &sheet.height},
                                                                         {&weight, &sheet.weight},
                                                                         {&driveTrain, &sheet.driveTrain},
                                                                         {&aspiration, &sheet.aspiration}};
    for (auto [field, text] : lines)
        if (engine::Text* shown = field->Get()) shown->text = *text;
}
