/*
 * Keeps a pressure label beside each of the car's four wheels. TakeCar gathers soft tyres, wheel
 * transforms and drive wheels, at start and again when the deformation instance changes. Each late
 * frame then picks the mounted or the free wheel, refreshes the text, computes the anchor and
 * hands it to worldLabel::Follow. One wheel index is shared by all the arrays.
 */
#include "game/hud/world/wheel_pressure_ui.h"

#include <fmt/format.h>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/damage/owner/deformation_test.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/world/world_label.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gadgets/tire_deformation.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/simulate_single.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {
constexpr float kOutOfSight = 5000;  ///< m a lost front wheel's label is lifted on a car wrecked beyond saving
constexpr size_t kFrontWheels = 2;
constexpr float kPumpedShare = 0.5f;  ///< of full pressure, a pumped tyre's own when it has no soft tyre to say
}  // namespace

std::string wheelPressureUI::PressureText(float inflated, float fullPressure, bool punctured) {
    // An inflation of 0.5 at a full pressure of 64 gives "32.0 PSI"; a punctured tyre gives "0.0
    // PSI" whatever its inflation.
    return fmt::format("{:.1f} PSI", punctured ? 0.0f : inflated * fullPressure);
}

engine::Vec3 wheelPressureUI::Anchor(engine::Vec3 wheel, engine::Vec2 offset, float wheelSize, size_t i, bool detached,
                                     bool ultraCrashed) {
    // The offset runs along world axes, so the label doesn't circle with the spinning wheel. With
    // offset (0, 0.75) and a wheelSize of 0.3 it points 0.225 m above the wheel's middle.
    engine::Vec3 at = wheel + engine::kRight * (offset.x * wheelSize) + engine::kUp * (offset.y * wheelSize);
    if (ultraCrashed && detached && i < kFrontWheels) at += engine::kUp * kOutOfSight;
    return at;
}

void wheelPressureUI::OnCreate() { Owner().SetActive(false); }

void wheelPressureUI::OnStart() {
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        canvasRectT = hud->Owner().Get<engine::RectTransform>();
    TakeCar();
}

void wheelPressureUI::TakeCar() {
    deform = deformationTest::instance;
    if (bodyMesh* body = bodyMesh::instance.Get()) tireDeforms = body->softTires;
    if (CollisionManager* manager = CollisionManager::instance.Get())
        for (const engine::Ref<simulateSingle>& node : manager->Singles()) {
            const simulateSingle* single = node.Get();
            // idWheel is used directly as the slot in four-element arrays, so parts that aren't
            // wheels and ids outside 0 to 3 are passed over.
            if (!single || single->kind != PartKind::wheel || single->idWheel < 0) continue;
            const size_t i = static_cast<size_t>(single->idWheel);
            if (i >= kWheels) continue;
            defWheels[i] = single->wheelModel.Get();
            if (engine::RigidBody* free = single->wheelPhys.Get()) rigidWheels[i] = &free->Owner();
        }
    if (const deformationTest* owner = deform.Get())
        if (const drive::CarController* car = owner->Owner().Get<drive::CarController>()) {
            // Slots the car has no wheel for are emptied, so WriteText can't read a former car's
            // wheel there.
            for (size_t i = 0; i < kWheels; ++i)
                carWheels_[i] = i < car->wheels.size() ? car->wheels[i].Get() : nullptr;
            // The first wheel's radius scales the offset of all four labels.
            if (const drive::CarWheel* first = carWheels_[0].Get()) wheelSize = first->Radius();
        }
    for (size_t i = 0; i < kWheels; ++i) WriteText(i);
}

void wheelPressureUI::WriteText(size_t i) {
    engine::Text* text = textPressure[i].Get();
    const TireDeformation* tyre = tireDeforms[i].Get();
    const drive::CarWheel* wheel = carWheels_[i].Get();
    // Either a soft tyre or a drive wheel is enough to tell the pressure; with neither, the text
    // stays as it is.
    if (!text || (!tyre && !wheel)) return;
    // Written when it changes: a tyre let down reads 0, and a repair that pumps it up shows its pressure again.
    const bool punctured = tyre ? tyre->Punctured() : wheel->Deflated();
    // Without a soft tyre the share is fixed: 0.5 of 64 shows "32.0 PSI" until the drive wheel
    // reports itself deflated.
    std::string shown = PressureText(tyre ? tyre->m_tireInflated : kPumpedShare, defPressure[i], punctured);
    if (text->text != shown) text->text = shown;
}

void wheelPressureUI::OnLateFrame() {
    // A car change brings new wheels: the old ones are gone.
    if (!deform || deform.Get() != deformationTest::instance.Get()) TakeCar();
    const deformationTest* owner = deform.Get();
    engine::Camera* view = cam ? cam.Get() : gameplayManager::PlayerView();
    for (size_t i = 0; i < kWheels; ++i) {
        engine::RectTransform* label = ui[i].Get();
        if (!label) continue;
        const bool detached = owner && owner->pooledWheel[i];
        // Chosen anew each frame, so a label follows its wheel when it comes off and returns when
        // it is no longer marked detached. A detached wheel without a free body keeps the mounted
        // transform.
        obj[i] = detached && rigidWheels[i] ? rigidWheels[i] : defWheels[i];
        engine::Transform* wheel = obj[i].Get();
        if (!wheel || !view) {
            // Zero scale hides the label without deactivating it; Follow sets the scale back to
            // one when the wheel is in front of a camera again.
            label->Owner().SetLocalScale(engine::Vec3(0));
            continue;
        }
        WriteText(i);
        const engine::Vec3 at = Anchor(wheel->Position(), offset, wheelSize, i, detached, owner && owner->zavavCrashed);
        faced[i] = worldLabel::Follow(*label, at, *view, canvasRectT.Get());
    }
}
