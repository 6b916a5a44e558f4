/*
 * Shows one car's picture, name, spinner and lock mark, and passes a click on to onPicked; widgets
 * that are not set are skipped.
 */
#include "game/garage/showroom/car_element_view.h"

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

void CarElementView::OnCreate() {
    if (engine::Button* button = _button.Get()) button->onClick.Add(this, [this] { Click(); });
}

std::shared_ptr<engine::Texture> CarElementView::CarSprite() const {
    engine::Image* image = _carImage.Get();
    return image ? image->texture : nullptr;
}

void CarElementView::Initialize(int carId, std::shared_ptr<engine::Texture> sprite, const std::string& name) {
    // Kept for Click, which hands it to onPicked.
    _carID = carId;
    if (engine::Image* image = _carImage.Get()) image->texture = std::move(sprite);
    if (engine::Text* text = _carNameText.Get()) text->text = name;
}

void CarElementView::ShowLoading(bool shown) {
    // SetActive runs only on a real change, so repeating the call with the same value does
    // nothing.
    if (engine::Object* spinner = _loading.Get(); spinner && spinner->ActiveSelf() != shown) spinner->SetActive(shown);
}

void CarElementView::ShowLock(bool locked) {
    if (engine::Object* mark = _lock.Get(); mark && mark->ActiveSelf() != locked) mark->SetActive(locked);
}

bool CarElementView::LockShown() const {
    const engine::Object* mark = _lock.Get();
    return mark && mark->ActiveSelf();
}

void CarElementView::Click() {
    if (onPicked) onPicked(_carID);
}

void CarElementView::Paint(engine::Vec4 colour) {
    if (engine::Image* box = _carNameBox.Get()) box->color = colour;
}

void CarElementView::Select() { Paint(_selectedColor); }
void CarElementView::UnSelect() { Paint(_unselectedColor); }
// Changes the colour alone: the lock mark follows ShowLock, and whichever of the three colour
// calls came last decides what the name box shows.
void CarElementView::SelectLocked() { Paint(_lockedColor); }
