/*
 * Turns a catalogue record into the text lines of the data sheet, units included, without touching
 * a widget. MakeCarSheet formats each field and asks the caller's word function for the few
 * translated words. Zero marks a missing value in some fields: no displacement reads as electric,
 * no torque as no data, and no power speed drops the rpm part.
 */
#include "game/garage/showroom/car_sheet.h"

#include <cmath>

#include "game/shell/catalogue/car_data.h"
#include "game/shell/catalogue/car_display_tables.h"

namespace {

/// The default number format: whole numbers without decimals, others with up to two, halves away from zero.
std::string Number(float value) {
    // Rounding to whole hundredths first lets the rest work on integers: 3.05 gives 305, so whole
    // is 3 and fraction is 5.
    double hundredths = std::round(static_cast<double>(value) * 100);
    long long whole = static_cast<long long>(hundredths / 100);
    int fraction = static_cast<int>(std::llabs(static_cast<long long>(hundredths) % 100));
    // An integer zero has no sign, so the minus is added by hand: -0.25 gives -25 and would
    // otherwise read 0.25.
    std::string text = (hundredths < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (fraction == 0) return text;
    // The leading zero keeps 3.05 from reading 3.5; a trailing zero is then dropped, so 12.50
    // reads 12.5.
    std::string digits = (fraction < 10 ? "0" : "") + std::to_string(fraction);
    if (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

std::string AspirationName(int aspiration, const std::function<std::string(std::string_view)>& word) {
    // The first matching entry wins; without a table or a match, aspiration 3 asks for the word
    // "aspiration_3".
    if (auto table = GameDataProvider::GetCarTransmissionNameData())
        for (const TransmissionNameData& entry : table->_transmissionNameData)
            if (entry.Transmission == aspiration) return entry.Name;
    return word("aspiration_" + std::to_string(aspiration));
}

}  // namespace

CarSheet MakeCarSheet(const CarData& car, const std::function<std::string(std::string_view key)>& word) {
    CarSheet sheet;
    sheet.brandName = std::string(BrandText(car.CarBrand));
    sheet.nameYear = car.name + " '" + car.year;
    sheet.PP = "PP " + Number(car.pp);
    sheet.displacement = car.displacement == 0 ? word("sheet_electric") : std::to_string(car.displacement) + " cc";
    sheet.maxPower = std::to_string(car.maxPowerBhp) + " bhp";
    if (car.maxPowerRpm != 0) sheet.maxPower += " /" + std::to_string(car.maxPowerRpm) + " rpm";
    sheet.maxTorque = car.maxTorqueKgfm == 0
                          ? word("sheet_no_data")
                          : std::to_string(car.maxTorqueKgfm) + " kgfm /" + std::to_string(car.maxTorqueRpm) + " rpm";
    sheet.length = std::to_string(car.length) + " mm";
    sheet.width = std::to_string(car.width) + " mm";
    sheet.height = std::to_string(car.height) + " mm";
    sheet.weight = Number(car.weight) + " kg";
    sheet.driveTrain = std::string(DrivetrainName(car.drivetrain));
    sheet.aspiration = AspirationName(car.aspirationType, word);
    return sheet;
}
