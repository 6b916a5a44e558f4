#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "framework/utils/state_machine.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
class Texture;
}  // namespace engine

/// One slot tile of the showroom's single-car page: slot 0 is the car as delivered and shows its picture; a saved
/// slot shows its own preview picture and a button that takes it into the paint shop. A tap selects the slot.
class CarPresetView : public engine::Component {
public:
    enum class ViewState { DefaultCar = 0, ModifiedCar = 1 };

    engine::Ref<engine::Image> _carImage;     ///< the car's picture
    engine::Ref<engine::Image> _carRawImage;  ///< the slot's preview picture
    std::vector<engine::Ref<engine::Text>> _carNameTexts;
    std::vector<engine::Ref<engine::Image>> _carNameBoxes;  ///< coloured by selection
    engine::Vec4 _selectedColor{1}, _unSelectedColor{1};
    engine::Ref<engine::Object> _carView;        ///< shown for slot 0
    engine::Ref<engine::Object> _emptyView;      ///< shown for a saved slot
    engine::Ref<engine::Object> _customizeSlot;  ///< shown for a saved slot
    engine::Ref<engine::Button> _carButton, _customizedCarButton, _customizeButton;

    int SlotID() const { return _slotID; }
    ViewState State() const { return state_; }
    bool Selected() const { return selected_; }

    void Initialize(int slotID, std::shared_ptr<engine::Texture> carSprite, std::shared_ptr<engine::Texture> carTexture,
                    const std::string& carNameText);
    void EnterViewState(ViewState state);
    void EnterSelectedState(bool selected);
    /// The tile's taps: choose the car as delivered, choose a saved slot, or choose it and ask to paint it.
    void ClickSlotDefaultCar();
    void ClickSlotCustomizedCar();
    void ClickCustomizeCar();

private:
    void OnCreate() override;
    void MakeStates();

    int _slotID = 0;
    ViewState state_ = ViewState::DefaultCar;
    bool selected_ = false;
    std::unique_ptr<framework::StateMachine<ViewState>> _viewStateMachine;
};

/// The single-car page's last tile: a tap asks whether to paint a new variant of the car.
class CreateNewCarVariant : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

private:
    void OnCreate() override;
};
