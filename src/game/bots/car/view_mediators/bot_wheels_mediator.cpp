/*
 * Copies the world pose of wheel colliders onto the meshes that show them, once a frame. Each
 * frame fetches the view's list afresh, maps an entry's wheel type to a corner of the car through
 * ColliderFor, and poses the mesh. An entry without a collider is left as it is and logged once.
 */
#include "game/bots/car/view_mediators/bot_wheels_mediator.h"

#include "engine/core/log.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "game/bots/car/wheel_collider_car_controller.h"

void BotWheelsMediator::Initialize(WheelsView* wheelsView, WheelColliderCarController* carController,
                                   bool changePosition) {
    _wheelsView = wheelsView;
    // A span does not own its entries, so it is good only while the view's list stays in place; a
    // null view gives an empty one.
    _wheels = wheelsView ? wheelsView->Wheels() : std::span<const WheelsView::WheelColliderAndViewMap>{};
    _carController = carController;
    _changePosition = changePosition;
    warned_.assign(_wheels.size(), false);
}

engine::WheelCollider* BotWheelsMediator::ColliderFor(const WheelColliderCarController& car,
                                                      WheelsView::WheelType type) {
    switch (type) {
        case WheelsView::WheelType::LeftFront:
            return car.FrontLeftWheel();
        case WheelsView::WheelType::RightFront:
            return car.FrontRightWheel();
        case WheelsView::WheelType::LeftRear:
            return car.RearLeftWheel();
        case WheelsView::WheelType::RightRear:
            return car.RearRightWheel();
        default:
            return nullptr;
    }
}

void BotWheelsMediator::OnFrame() {
    WheelColliderCarController* car = _carController.Get();
    // The view's list may have been changed since: follow it as it stands.
    if (WheelsView* view = _wheelsView.Get()) _wheels = view->Wheels();
    // The view is tested before the list is read: once it is gone, `_wheels` still refers to its
    // old entries.
    if (!car || !_wheelsView) return;
    // The flags only grow, so entries added later get one too. They go by index, not by wheel.
    if (warned_.size() < _wheels.size()) warned_.resize(_wheels.size(), false);
    for (size_t i = 0; i < _wheels.size(); ++i) {
        engine::Transform* mesh = _wheels[i].WheelView.Get();
        if (!mesh) continue;
        engine::WheelCollider* wheel = ColliderFor(*car, _wheels[i].WheelType);
        // Null comes from a type outside the four corners and equally from a corner that has no
        // collider.
        if (!wheel) {
            // A wheel of no corner (a spare, a sixth wheel) has nothing to follow: it keeps its pose.
            if (!warned_[i])
                engine::Log::Warning("[BotWheelsMediator] '{}': wheel view '{}' has no wheel collider to follow",
                                     Owner().name, static_cast<engine::Object*>(mesh)->name);
            warned_[i] = true;
            continue;
        }
        engine::Vec3 position;
        engine::Quat rotation;
        wheel->GetWorldPose(position, rotation);
        // With rotation alone the mesh stays where its parent carries it, so suspension travel
        // does not show.
        if (_changePosition)
            mesh->SetPose(position, rotation);
        else
            mesh->SetRotation(rotation);
    }
}
