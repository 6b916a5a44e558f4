/*
 * Drives the decal being edited from the touch controls and the camera from that decal. PlaceAt
 * casts a ray at the car and adds a decal to the stack; from then on OnFrame copies the mover's,
 * knobs' and picker's state into the stack's current decal, previews it and eases the camera
 * towards it. Whether a decal is in focus is worked out anew from the tab and the stack, so
 * printing, undo, a reset or a change of tab all end the focus the same way. getMatData has to
 * supply the stack before decals can be placed.
 */
#include "game/garage/paint/decal_paint.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/garage/paint/body_customization.h"
#include "game/garage/paint/color_picker/quad_palette_color_picker.h"
#include "game/garage/paint/customization_button.h"
#include "game/garage/paint/decal_stack.h"
#include "game/garage/paint/item_strip.h"
#include "game/garage/paint/paint_holder.h"
#include "game/garage/paint/paint_ui_controller.h"
#include "game/garage/paint/select_decal_click.h"
#include "game/garage/paint/text_management.h"
#include "game/level/car_state/car_state_steps.h"
#include "game/level/controls/rotate_ui.h"
#include "packages/orbit/orbit_camera.h"
#include "packages/painter/paintable_texture.h"
#include "packages/painter/text_picture.h"

namespace {
constexpr int kTextPixels = 128;         ///< height of a text decal's picture
constexpr float kFocusedSmoothing = 14;  ///< per second: the orbit's turns on a decal being edited
constexpr float kWideSmoothing = 7;      ///< per second, otherwise
constexpr float kFocusedLook = 0.5f;     ///< degrees per pixel of a look-pad drag on a decal being edited
constexpr float kWideLook = 0.25f;       ///< degrees per pixel, otherwise
bool OnDecalTab(PaintType type) { return type == PaintType::Decals || type == PaintType::Text; }
}  // namespace

DecalPaint::DecalPaint() = default;
DecalPaint::~DecalPaint() = default;

void DecalPaint::OnCreate() {
    Listen(CustomizationButton::OnClick, &DecalPaint::OnPaintType);
    Listen(selectDecalClick::OnClickDecal, &DecalPaint::setCurDecal);
}

void DecalPaint::OnStart() {
    // Only a touch colours the decal: a picker's start-up colour, told when its panel is first shown, is not the
    // player's.
    for (auto* picker : {&_decalColorPicker, &_textColorPicker})
        if (ColorPickerModule::QuadPaletteColorPicker* shown = picker->Get())
            ListenForLife(shown->ColorPicked, &DecalPaint::SetPickerDecalColorDecals);
}

void DecalPaint::getMatData(paintHolder& holder, BodyCustomization& body) {
    if (!body.paint) return;
    // The stack keeps a reference to the paint, so the body's paint must outlive it. Until this
    // line has run, stack_ is null and placing, resets and undo do nothing.
    stack_ = std::make_unique<DecalStack>(*body.paint);
    stack_->originalTexture = body.originalTexture;
    stack_->clearTexture = body.clearTexture;
    // A collider that was already set takes precedence over the holder's.
    if (!combineCollider) combineCollider = holder.combinedCollider;
    if (undoBtn) undoBtn->SetActive(false);
    updateSpritesBar();
}

void DecalPaint::OnPaintType(PaintType type) {
    _paintType = type;
    // Going between the Decals and Text tabs keeps the decal in editing; any other tab prints it.
    if (!OnDecalTab(type)) asignNewDecal();
}

std::shared_ptr<engine::Texture> DecalPaint::NewPicture() const {
    if (_paintType == PaintType::Text) {
        // Empty text gives no picture, which makes PlaceAt give up without adding a decal.
        if (!textEditor || textEditor->decalText.empty()) return nullptr;
        return painter::TextPicture(textEditor->decalText, engine::FontFamily::Interface,
                                    textEditor->CurrentFont().style, kTextPixels);
    }
    if (pictures.empty()) {
        engine::Log::Warning("[DecalPaint] No decal pictures to place");
        return nullptr;
    }
    // The index is public and may be out of range: with 5 pictures, 7 takes the last one, 4, and
    // -1 takes 0.
    return pictures[static_cast<size_t>(std::clamp(curDecalN, 0, static_cast<int>(pictures.size()) - 1))];
}

// Everything that can fail is tried before the stack is touched, so a tap that misses the car or
// has no picture leaves the decal in editing as it was, unprinted.
bool DecalPaint::PlaceAt(engine::Vec2 screen) {
    if (!stack_ || !cam || !combineCollider || !OnDecalTab(_paintType)) return false;
    // The decal pictures' choice lies over the car while it is open.
    if (PaintUiController::GetSubPaintType() != SubPaintType::None) return false;
    engine::Vec3 origin, direction;
    cam->ScreenRay(screen, origin, direction);
    engine::RaycastHit hit;
    if (!combineCollider->Raycast(origin, direction, hit, kMaxRay)) return false;
    std::shared_ptr<engine::Texture> picture = NewPicture();
    if (!picture) return false;
    painter::Decal decal;
    decal.picture = picture;
    decal.colour = pickerColorDecals;
    decal.position = hit.point;
    // The ray's hit normal faces the ray, which comes from outside the car: it points out of the body.
    decal.normal = hit.normal;
    // Upright as the player sees it.
    decal.up = cam->Owner().Up();
    // Add first prints the previous decal with the shape it last had. The new one has no angle,
    // radius or scale from the knobs yet, so ShapeCurrent has to follow.
    stack_->Add(decal);
    ShapeCurrent();
    if (undoBtn) undoBtn->SetActive(stack_->UndoShown());
    // FollowFocus takes this as the camera's goal while the decal is in focus.
    newDecalPosition = hit.point;
    return true;
}

// Runs every frame on the decal tabs, so the knobs and the picked colour overwrite whatever the
// decal held for them. Its closing preview is also what makes a flip, a move or a changed picture
// visible, since those just alter the decal's fields.
void DecalPaint::ShapeCurrent() {
    painter::Decal* current = stack_ ? stack_->Current() : nullptr;
    if (!current) return;
    if (decalRotator) current->angle = decalRotator->steeringWheelAngle;
    if (decalSizer) current->radius = decalSizer->size;
    // A text decal keeps its letters' proportions, stretched as the player asks.
    const engine::Texture* picture = current->picture.get();
    // A 512 by 128 picture has aspect 4; with the width sizer at 1.5 and the height sizer at 1 the
    // scale becomes 6 by 1. The casts keep the division from being a whole-number one, and a
    // missing or zero-height picture counts as square.
    float aspect = picture && picture->Height() > 0
                       ? static_cast<float>(picture->Width()) / static_cast<float>(picture->Height())
                       : 1.0f;
    current->scale = {aspect * (decalSizerX ? decalSizerX->size : 1), decalSizerY ? decalSizerY->size : 1, 1};
    current->colour = pickerColorDecals;
    stack_->Preview();
}

void DecalPaint::MoveWithMover() {
    rotateUI* mover = decalMover.Get();
    painter::Decal* current = stack_ ? stack_->Current() : nullptr;
    if (!mover || !mover->isSteeringWheelPressed() || !current || !cam || !combineCollider) return;
    engine::Vec3 origin, direction;
    cam->ScreenRay(mover->steeringWheelTouchPos, origin, direction);
    engine::RaycastHit hit;
    // A finger that slides off the car leaves the decal at the last point that was hit.
    if (!combineCollider->Raycast(origin, direction, hit, kMaxRay)) return;
    current->position = hit.point;
    current->normal = hit.normal;
    newDecalPosition = hit.point;
}

void DecalPaint::OnFrame() {
    if (OnDecalTab(_paintType)) {
        // The move comes before the shaping, so that the preview at the end of ShapeCurrent
        // already shows this frame's position.
        MoveWithMover();
        ShapeCurrent();
    }
    // SetFocus runs on a change alone. Its work includes putting the sizers back, which must not
    // be repeated on frames where nothing changed.
    if (Focused() != focused_) SetFocus(Focused());
    if (orbitCam) {
        float zoom = zoomSlider ? zoomSlider->Value() : 0;
        // Slider 0 gives a distance of 5.25, the same as the default wideDistance, and slider 1
        // gives 3.
        zoomDistance = (1 - zoom) * 2.25f + 3;
        orbitCam->distance = OnDecalTab(_paintType) ? zoomDistance : wideDistance;
    }
    FollowFocus(engine::Time::UnscaledDelta());
}

void DecalPaint::SetFocus(bool focused) {
    focused_ = focused;
    if (orbitCam) orbitCam->inputSmoothing = focused ? kFocusedSmoothing : kWideSmoothing;
    lookSensitivity = focused ? kFocusedLook : kWideLook;
    for (const engine::Ref<engine::Object>& shown : {decalRotatorObj, decalMoverObj, decalChangeOthObj})
        if (engine::Object* object = shown.Get()) object->SetActive(focused);
    // The rest is for losing focus: the single sizer's group comes back in place of the width and
    // height pair, and the sizers are reset.
    if (focused) return;
    clickAsignXYDecal();
    for (const engine::Ref<rotateUI>& sizer : {decalSizer, decalSizerX, decalSizerY})
        if (rotateUI* knob = sizer.Get()) knob->setOriginalPos();
}

void DecalPaint::clickAsignXYDecal() {
    if (defMoversGroup) defMoversGroup->SetActive(true);
    if (xyMoversGroup) xyMoversGroup->SetActive(false);
}

void DecalPaint::clickChangeXYDecal() {
    if (defMoversGroup) defMoversGroup->SetActive(false);
    if (xyMoversGroup) xyMoversGroup->SetActive(true);
}

// Placing a decal while another is being edited prints the old one and adds the new one within one
// call, so no frame sees the focus lost. SetFocus then does not run, and the new decal takes the
// knobs as they stand.
bool DecalPaint::Focused() const { return OnDecalTab(_paintType) && stack_ && stack_->Current(); }

void DecalPaint::FollowFocus(float seconds) {
    engine::Transform* target = orbitCam ? orbitCam->target.Get() : nullptr;
    // A frame without elapsed time is skipped, leaving the view and its velocities untouched.
    if (!target || seconds <= 0) return;
    bool focused = Focused();
    // The view holds still while the player drags the decal about under it.
    if (focused && decalMover && decalMover->isSteeringWheelPressed()) return;
    // restTarget is relative to the target's parent, while the decal's position is in world space,
    // so the former is converted first. With an unturned, unscaled parent at (10, 0, 0), the
    // default (0, 0.6, 0) becomes (10, 0.6, 0); the 1 as fourth component is what lets the
    // parent's position count.
    engine::Vec3 goal = focused ? newDecalPosition
                        : target->Parent()
                            ? engine::Vec3(target->Parent()->LocalToWorld() * engine::Vec4(restTarget, 1))
                            : restTarget;
    engine::Vec3 at = target->Position();
    // Each axis is damped with a velocity of its own, kept in targetVelocity_ between frames. The
    // velocities carry over when the goal changes, so the view bends towards the new goal instead
    // of starting from rest.
    for (int axis = 0; axis < 3; ++axis)
        at[axis] = carState::SmoothDamp(at[axis], goal[axis], targetVelocity_[axis], dampField, seconds);
    target->SetPosition(at);
    if (engine::Camera* eye = cam.Get())
        eye->fieldOfView = carState::SmoothDamp(eye->fieldOfView, focused ? focusField : mainField, fieldVelocity_,
                                                dampField, seconds);
}

void DecalPaint::setCurDecal(std::shared_ptr<engine::Texture> picture, int index) {
    // A bad index leaves curDecalN alone. If a picture came with it the choice is still announced
    // below; without one nothing happens.
    if (index >= 0 && index < static_cast<int>(pictures.size())) {
        curDecalN = index;
    } else {
        engine::Log::Warning("[DecalPaint] No decal tile {}", index);
        if (!picture) return;
    }
    OnSelectDecal();
    updateSpritesBar();
}

void DecalPaint::asignNewDecal() {
    if (stack_) stack_->Stamp();
}

void DecalPaint::clickOriginal() {
    if (!stack_) return;
    stack_->clickOriginal();
    // The stack decides whether there is something to undo, so the button is brought in line after
    // each action that can change the answer.
    if (undoBtn) undoBtn->SetActive(stack_->UndoShown());
}

void DecalPaint::clickClear() {
    if (!stack_) return;
    stack_->clickClear();
    if (undoBtn) undoBtn->SetActive(stack_->UndoShown());
}

void DecalPaint::clickUndo() {
    if (!stack_) return;
    stack_->clickUndo();
    if (undoBtn) undoBtn->SetActive(stack_->UndoShown());
}

void DecalPaint::clickFlipXDecal() {
    // Flipping twice restores the decal; with none in editing a tap does nothing.
    if (painter::Decal* current = stack_ ? stack_->Current() : nullptr) current->flipX = !current->flipX;
}

void DecalPaint::clickFlipYDecal() {
    if (painter::Decal* current = stack_ ? stack_->Current() : nullptr) current->flipY = !current->flipY;
}

void DecalPaint::clickNextSpriteBar() {
    curDecalN = StepBack(curDecalN, static_cast<int>(pictures.size()));
    updateSpritesBar();
}

void DecalPaint::clickPrevSpriteBar() {
    curDecalN = StepForward(curDecalN, static_cast<int>(pictures.size()));
    updateSpritesBar();
}

void DecalPaint::updateSpritesBar() {
    StripItems shown = StripAround(curDecalN, static_cast<int>(pictures.size()));
    // With no pictures the indices are all -1 and must not reach the lookups below. With 5
    // pictures and curDecalN 0, the strip shows 4, 0 and 1.
    if (shown.current < 0) return;
    curDecalN = shown.current;
    const int index[3] = {shown.previous, shown.current, shown.next};
    for (size_t i = 0; i < spritesBar.size(); ++i)
        if (spritesBar[i]) spritesBar[i]->texture = pictures[static_cast<size_t>(index[i])];
    // The decal in editing takes the new picture at once; its proportions follow when ShapeCurrent
    // next runs.
    if (painter::Decal* current = stack_ ? stack_->Current() : nullptr)
        current->picture = pictures[static_cast<size_t>(curDecalN)];
}

// The colour is just stored here. ShapeCurrent puts it on the decal in editing, and a decal placed
// later starts with it.
void DecalPaint::SetPickerDecalColorDecals(engine::Vec4 color) { pickerColorDecals = color; }
