#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Object;
class Text;
}  // namespace engine
namespace ColorPickerModule {
class QuadPaletteColorPicker;
}
struct CarCustomizationData;
struct CarData;
struct WheelsTypeData;
class paintHolder;

/// The paint shop's wheel editor: on a car that allows it the player steps through the rims and the tyre sets with
/// previous and next buttons and picks the rims' colour; saving puts the choice into the slot, from which every map
/// dresses the car's wheels.
class WheelsCustomization : public engine::Component {
public:
    static constexpr int kRimCount = 23;
    static constexpr int kTyreCount = 6;

    int nCar = 24;
    /// The slot's record; taken from the save at creation when not set.
    CarCustomizationData* carCustomization = nullptr;
    int rimsN = 0;      ///< the rim shown, 0..22
    int tyreTypeN = 0;  ///< the tyre set shown, "wheels/wheel" + this
    std::shared_ptr<WheelsTypeData> wType;
    std::vector<std::shared_ptr<engine::Mesh>> rimMeshes, rubberStage;  ///< the loaded set's rims and tyres
    /// The display car's rims and tyres, and the rim material they share, from its paint holder.
    std::vector<engine::Ref<engine::MeshRenderer>> rimsVisuals, rubbers;
    std::shared_ptr<engine::Material> rimMat;
    std::vector<std::string> rimName, tireName;             ///< shown names, one per rim and per tyre set
    std::array<engine::Ref<engine::Text>, 3> rimsBar;       ///< previous, current, next
    std::array<engine::Ref<engine::Text>, 3> tiresBar;      ///< previous, current, next
    std::array<engine::Ref<engine::Object>, 2> rimsButton;  ///< the wheel tab for cars with chosen rims, and without
    engine::Vec4 pickerColorRims{1};                        ///< sRGB
    engine::Ref<ColorPickerModule::QuadPaletteColorPicker> _colorPicker;
    bool _isGarage = false;  ///< no bars and tab buttons to fill

    /// The display car's wheels as the slot has them; called on the paint shop's first frame.
    void getMatData(paintHolder& holder);
    void clickNextRim();
    void clickPrevRim();
    void clickNextTire();
    void clickPrevTire();
    /// The rim material takes the picked colour.
    void SetRimColor();
    void setPickerColorRims(engine::Vec4 color);
    /// The rims' colour always; the rim and tyre set on a car whose rims may be chosen.
    void saveWheels();
    /// Whether the car's catalogue record lets the player choose its rims.
    bool HasRims() const { return hasRims_; }

private:
    void OnCreate() override;
    void OnStart() override;
    void loadWheels();
    void loadTyresType();
    void setRimsVisuals(int n);
    void RefreshBars();

    std::shared_ptr<CarData> car_;
    bool hasRims_ = false;
    bool firstRimsPicker_ = false;
    engine::Vec3 fit_{1, 1, 1};  ///< stretches the set's wheels, made at one size, to this car's
};
