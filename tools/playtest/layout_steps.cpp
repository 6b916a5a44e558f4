/*
 * Checks that on-screen elements do not overlap, and reports how far the showroom's pictures have
 * come. The check resolves each name to a shown element, collects the screen areas and compares
 * them pair by pair, while the report counts over the cars in view.
 */
#include "playtest/layout_steps.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/pictures/car_picture_studio.h"
#include "game/garage/showroom/car_element_view.h"
#include "game/garage/showroom/showcase_stats.h"
#include "playtest/script.h"

namespace playtest {

namespace {

constexpr float kTouchingPixels = 0.5f;  ///< rects that share no more than an edge are apart

/// The shown element at `path`: its first name finds an active object anywhere, the rest walk down from it.
engine::RectTransform* Shown(const std::string& path) {
    // For "RewardFine/Panel/Title" the search is for "RewardFine" and the walk down is
    // "Panel/Title". Without a slash the whole text is the name to search for.
    size_t slash = path.find('/');
    engine::Object* at = engine::FindByName(path.substr(0, slash));
    if (at && slash != std::string::npos) at = at->Find(path.substr(slash + 1));
    if (!at || !at->ActiveInHierarchy()) return nullptr;
    return at->Get<engine::RectTransform>();
}

StepResult Apart(Runner&, const Json& value) {
    if (!value.is_array() || value.size() < 2) return "apart takes a list of two or more element names";
    std::vector<std::pair<std::string, engine::Rect>> shown;
    for (const Json& name : value) {
        // An entry that is not a string is looked up by its JSON text, so it shows up in messages
        // instead of throwing.
        std::string path = name.is_string() ? name.get<std::string>() : name.dump();
        if (engine::RectTransform* box = Shown(path)) shown.emplace_back(path, box->ScreenArea());
    }
    // Without this a misspelt or hidden name would let the step pass with nothing compared.
    if (shown.size() < 2) return "fewer than two of " + value.dump() + " are shown";
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // An overlap has to exceed the tolerance on both axes: 40 x 0.3 pixels passes, 12.7 x
            // 3.2 fails and is reported as 12 x 3.
            engine::Vec2 both = shown[i].second.Intersect(shown[j].second).Size();
            if (both.x > kTouchingPixels && both.y > kTouchingPixels)
                return "'" + shown[i].first + "' and '" + shown[j].first + "' overlap by " +
                       std::to_string(static_cast<int>(both.x)) + " x " + std::to_string(static_cast<int>(both.y)) +
                       " pixels";
        }
    return {};
}

/// The showroom's pictures while it is open: how many are still stand-ins, on the tiles in view and on the sheet.
void ShowroomPictures(Json& report) {
    showcaseStats* showroom = showcaseStats::instance.Get();
    CarPictureStudio* studio = showroom ? showroom->pictures.Get() : nullptr;
    if (!studio || !showroom->IsOpen()) return;
    int inView = 0, turning = 0;
    for (int car : showroom->CarsInView()) {
        // Counts cars whose picture is not ready; the loading marks are counted separately, so the
        // two figures can be compared.
        inView += studio->IsReady(car) ? 0 : 1;
        const CarElementView* tile = showroom->_carElements[static_cast<size_t>(car)].Get();
        const engine::Object* mark = tile ? tile->_loading.Get() : nullptr;
        turning += mark && mark->ActiveInHierarchy() ? 1 : 0;
    }
    report["showroom"] = {{"picturesWaiting", studio->Waiting()},
                          {"tilesInViewWaiting", inView},
                          {"loadingMarksInView", turning},
                          {"sheetPictureReady", studio->IsReady(showroom->curCar)}};
}

}  // namespace

void AddLayoutSteps() {
    Runner::AddStep("apart", Takes::List, Apart);
    Runner::AddField(ShowroomPictures);
}

}  // namespace playtest
