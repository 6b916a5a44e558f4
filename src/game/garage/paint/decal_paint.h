#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/garage/paint/paint_types.h"

namespace engine {
class Camera;
class Image;
class MeshCollider;
class Object;
class Slider;
class Texture;
}  // namespace engine
namespace orbit {
class OrbitCamera;
}
namespace ColorPickerModule {
class QuadPaletteColorPicker;
}
class BodyCustomization;
class DecalStack;
class rotateUI;
class TextManagement;
class paintHolder;

/// The paint shop's decal editor: on the Decals tab a tap on the car places the strip's current picture there (on
/// the Text tab, the decal text), facing out of the body, and the camera closes in on it. While it is in focus, knobs
/// shape it: one turned round turns it, one dragged out or in sizes it (or two stretch it wide and tall), and one
/// dragged over the car moves it there; buttons flip it. It is printed into the body's paint when the next one is
/// placed, when it is done with or when the tab is left. The car's own picture, a clear to an empty one and undo work
/// on the decals placed so far.
class DecalPaint : public engine::Component {
public:
    engine::Ref<engine::MeshCollider> combineCollider;  ///< the only target of placement rays
    engine::Ref<engine::Camera> cam;
    engine::Ref<orbit::OrbitCamera> orbitCam;
    engine::Ref<engine::Slider> zoomSlider;  ///< 0 far, 1 near
    engine::Ref<engine::Object> undoBtn;

    // The knobs of the decal in focus: the rotator's angle turns it (degrees), the sizer's size is its radius
    // (metres), the width and height sizers' sizes stretch it, and while the mover is held the decal follows the
    // finger over the car.
    engine::Ref<rotateUI> decalRotator, decalMover, decalSizer, decalSizerX, decalSizerY;
    /// Shown only while a decal is in focus: the rotator, the mover and the other tools of a decal (flips, done).
    engine::Ref<engine::Object> decalRotatorObj, decalMoverObj, decalChangeOthObj;
    /// The sizer's group, and instead of it the group of the width and height sizers.
    engine::Ref<engine::Object> defMoversGroup, xyMoversGroup;
    float lookSensitivity = 0.25f;           ///< degrees the view turns per pixel of a drag on the look pad
    engine::Ref<TextManagement> textEditor;  ///< the decal text and its font

    std::vector<std::shared_ptr<engine::Texture>> pictures;  ///< the strip's decal pictures
    int curDecalN = 0;
    std::array<engine::Ref<engine::Image>, 3> spritesBar;  ///< previous, current, next
    engine::Vec4 pickerColorDecals{1};                     ///< sRGB
    /// The decal's own colour picker and the text tab's; both colour the decal being edited.
    engine::Ref<ColorPickerModule::QuadPaletteColorPicker> _decalColorPicker, _textColorPicker;
    PaintType _paintType = PaintType::Main;

    // The camera closes in on the decal being edited and stands back again once it is printed.
    float mainField = 40;                 ///< degrees, the field of view with nothing to look at closely
    float focusField = 25;                ///< degrees, on a decal being edited
    float dampField = 0.5f;               ///< seconds the field of view and the look-at point take to follow
    engine::Vec3 newDecalPosition{0};     ///< where the decal being edited lies
    engine::Vec3 restTarget{0, 0.6f, 0};  ///< the look-at point's place under its parent with nothing to look at

    /// Raised when a decal picture is chosen from the tiles.
    static inline engine::Event<> OnSelectDecal;

    float zoomDistance = 3;                ///< metres, set by the zoom slider on the decal tabs
    float wideDistance = 5.25f;            ///< metres, on the other tabs
    static constexpr float kMaxRay = 500;  ///< metres

    DecalPaint();
    ~DecalPaint() override;

    /// Works on the body editor's paint, with the car's own and the empty picture for the resets.
    void getMatData(paintHolder& holder, BodyCustomization& body);
    /// A tap at `screen` (drawable pixels): on the car, a new decal there. False when it missed the car.
    bool PlaceAt(engine::Vec2 screen);
    void clickOriginal();
    void clickClear();
    void clickUndo();
    void clickFlipXDecal();
    void clickFlipYDecal();
    /// The one sizer instead of the width and height ones, and the reverse.
    void clickAsignXYDecal();
    void clickChangeXYDecal();
    void clickNextSpriteBar();
    void clickPrevSpriteBar();
    void SetPickerDecalColorDecals(engine::Vec4 color);
    /// A decal tile was tapped: its picture becomes the current one, for the decal being edited too.
    void setCurDecal(std::shared_ptr<engine::Texture> picture, int index);
    /// Whether the camera is on a decal being edited.
    bool Focused() const;
    /// Prints the decal being edited.
    void asignNewDecal();
    void updateSpritesBar();
    DecalStack* Stack() const { return stack_.get(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void FollowFocus(float seconds);
    /// While the mover is held, the decal in focus lies where the finger holding it points on the car.
    void MoveWithMover();
    /// The knobs and the camera's feel for a decal coming into focus or leaving it.
    void SetFocus(bool focused);
    void OnPaintType(PaintType type);
    /// The picture a new decal takes: the decal text on the Text tab, else the strip's current picture.
    std::shared_ptr<engine::Texture> NewPicture() const;
    void ShapeCurrent();

    std::unique_ptr<DecalStack> stack_;
    bool focused_ = true;  ///< as the knobs were last shown: the first frame hides them
    engine::Vec3 targetVelocity_{0};
    float fieldVelocity_ = 0;
};
