#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
class Texture;
}  // namespace engine

/// One tile of the showroom's catalogue page: the car's picture and name; a tap selects the car.
class CarElementView : public engine::Component {
public:
    engine::Ref<engine::Image> _carImage;
    engine::Ref<engine::Text> _carNameText;
    engine::Ref<engine::Image> _carNameBox;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Object> _loading;  ///< turns over the picture while it is a stand-in
    engine::Ref<engine::Object> _lock;     ///< a padlock on the picture while the car is locked
    engine::Vec4 _selectedColor{1};
    engine::Vec4 _unselectedColor{1};
    engine::Vec4 _lockedColor{1};
    std::function<void(int carId)> onPicked;  ///< what a tap on the tile does with its car; unset: nothing

    int CarID() const { return _carID; }
    std::shared_ptr<engine::Texture> CarSprite() const;

    void Initialize(int carId, std::shared_ptr<engine::Texture> sprite, const std::string& name);
    void Click();
    void Select();
    void UnSelect();
    void SelectLocked();
    void ShowLoading(bool shown);
    void ShowLock(bool locked);
    bool LockShown() const;

private:
    void OnCreate() override;
    void Paint(engine::Vec4 colour);

    int _carID = -1;
};
