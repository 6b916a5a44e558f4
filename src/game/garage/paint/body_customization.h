#pragma once

#include <memory>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Material;
class Mesh;
class MeshCollider;
class Object;
class RenderTarget;
class Slider;
class Texture;
class Toggle;
}  // namespace engine
namespace painter {
class PaintableTexture;
}
namespace ColorPickerModule {
class QuadPaletteColorPicker;
}
struct CarCustomizationData;
class paintHolder;

/// The paint shop's body editor: the display car wears an editable copy of its paint, whose two colours (base and
/// pearl) come from a colour picker and whose finish (metal, gloss, flake sparkle and density) from four sliders.
/// The decals are painted into `paint`, whose starting picture is the slot's saved decal paint or the car's own.
/// Saving writes the painted picture and the slot's preview as paint files and the colours and finish into the slot.
class BodyCustomization : public engine::Component {
public:
    static constexpr int kPaintSide = 1024;  ///< texels of the painted decal picture, each way

    int nCar = 24;
    /// The slot's record; taken from the save at creation when not set.
    CarCustomizationData* carCustomization = nullptr;
    std::shared_ptr<engine::Material> drawMat;  ///< the paint shown on the car; a copy of the car's own when unset
    std::shared_ptr<painter::PaintableTexture> paint;
    std::shared_ptr<engine::RenderTarget> renderTextPreview;  ///< the preview rig's picture of the car
    std::shared_ptr<engine::Material> originalMat;
    std::shared_ptr<const engine::Texture> originalTexture;  ///< the car's own decal; none when it has none
    std::shared_ptr<const engine::Texture> clearTexture;     ///< the empty decal picture
    engine::Ref<engine::Object> originalBtn;                 ///< brings back the car's own decal
    engine::Ref<engine::MeshCollider> decalCollider;         ///< takes the combined body for decal placement

    engine::Vec4 pickerColorBody0{1}, pickerColorBody1{1};  ///< sRGB: base and pearl colour
    engine::Ref<engine::Image> Color0, Color1;              ///< their swatches
    engine::Ref<engine::Toggle> toggleColor0, toggleColor1;
    bool firstColor = true;  ///< the picker edits the base colour
    engine::Ref<ColorPickerModule::QuadPaletteColorPicker> _colorPicker;

    float metal = 0, gloss = 0.9f, shinesIntensity = 0.35f, shinesVisible = 900;
    engine::Ref<engine::Slider> sliderMetallic, sliderGlossines, sliderShinesIntensity, sliderShinesVisible;
    bool _isGarage = false;  ///< no swatches, and the own-decal button stays

    /// The display car's paint becomes `drawMat`, with the car's own colours and the slot's saved paint.
    void getMatData(paintHolder& holder);
    /// Takes the slot's saved decal paint, colours and finish when a paint file exists for it.
    void loadTexture();
    /// The loaded picture as the paint's start (with `loadTexture`) and the colours and finish on `drawMat`.
    void setTexture(bool loadTexture);
    void setPickerColorBody(engine::Vec4 color);
    void clickFirstColor();
    void clickSecondColor();
    /// The four sliders' values as the finish.
    void changeProperties();
    void savePreview();
    void saveTexture();
    const std::shared_ptr<engine::Texture>& LoadedTexture() const { return loadedTexture_; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnCombinedMesh(std::shared_ptr<engine::Mesh> mesh);
    void ShowSwatches();

    bool firstBodyPicker_ = false;
    std::shared_ptr<engine::Texture> loadedTexture_;
};
