/*
 * Runs the car model on a minimal rigid body of its own, above an endless flat ground at y = 0,
 * with no engine physics. Each Step finds where the wheel rays meet the ground, lets the model
 * work out its forces, adds gravity and body contact, and integrates the motion. Place sets the
 * body's state and rebuilds the model, so nothing carries over between runs.
 */
#include "plain_rig.h"

#include <cmath>

namespace drive_test {

using engine::Quat;
using engine::Vec3;

namespace {
constexpr float kGravity = 9.81f;
// A corner 1 cm deep is pushed up with 1000 N.
constexpr float kGroundStiffness = 100000;  ///< N/m where the body's box touches the ground
constexpr float kGroundFriction = 0.5f;
constexpr float kRestCompression = 0.095f;  ///< m, about where the saloon's springs sit at rest
}  // namespace

// Front left, front right, rear left, rear right, with left at negative x. The wheel setups are
// matched to these by index.
std::vector<Vec3> SaloonLayout::Mounts() const {
    return {{-halfTrack, mountHeight, frontAxle},
            {halfTrack, mountHeight, frontAxle},
            {-halfTrack, mountHeight, rearAxle},
            {halfTrack, mountHeight, rearAxle}};
}

PlainRig::PlainRig(drive::CarSettings settings, float step)
    : PlainRig(settings, step, SaloonLayout{}.Mounts(), drive::FourWheels(settings.drive.layout)) {}

// The model copies `wheels` before it is moved into setups_. Members are initialised in the order
// the class declares them, so model_ must stay declared ahead of setups_.
PlainRig::PlainRig(drive::CarSettings settings, float step, std::vector<Vec3> mounts,
                   std::vector<drive::WheelSetup> wheels)
    : model_(settings, wheels),
      mounts_(std::move(mounts)),
      setups_(std::move(wheels)),
      step_(step),
      mass_(settings.body.mass) {
    // The inertia is that of a solid box from the default layout, whichever mounts were passed in.
    Vec3 s = layout_.size;
    inertia_ = mass_ / 12 * Vec3(s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y);
}

void PlainRig::Place(Vec3 centre, float headingDegrees, float speed, float lift) {
    rotation_ = engine::AngleAxis(headingDegrees, engine::kUp);
    // The mounts end up one ray length above the ground, less the rest compression, so the springs
    // start about where they rest.
    float height = model_.RayLength(0) - kRestCompression - layout_.mountHeight;
    position_ = {centre.x, height + lift, centre.z};
    velocity_ = rotation_ * engine::kForward * speed;
    angularVelocity_ = Vec3(0);
    // A fresh model drops wheel spin, gear and other state from the last run. SetRolling must
    // follow, because the new model replaces the old one whole.
    model_ = drive::CarModel(model_.Settings(), setups_);
    model_.SetRolling(speed);
}

void PlainRig::BumpGround(Vec3& force, Vec3& torque) const {
    Vec3 half = layout_.size * 0.5f;
    for (float x : {-half.x, half.x})
        for (float z : {-half.z, half.z}) {
            // The four lower corners of the body stand in for its whole shape, so a car on its
            // roof gets no support here until one of them dips below zero.
            Vec3 corner = position_ + rotation_ * Vec3(x, layout_.bodyBottom, z);
            if (corner.y >= 0) continue;
            Vec3 r = corner - position_;
            // Velocity of the corner itself, spin included. With 1200 kg and a 0.01 s step, a
            // corner falling at 1 m/s gets 1 * 1200 / 4 / 0.01 = 30000 N, which stops a quarter of
            // the mass in that step.
            Vec3 v = velocity_ + glm::cross(angularVelocity_, r);
            // Like a contact: stops the corner's share of the body within the step, without bouncing.
            float push = std::max(0.0f, -corner.y * kGroundStiffness + std::max(0.0f, -v.y) * mass_ / 4 / step_);
            Vec3 slide{v.x, 0, v.z};
            // Friction of half the push, against the slide. Below 1e-4 m/s it is dropped, as the
            // direction would come from a division by almost zero.
            Vec3 along = glm::length(slide) > 1e-4f ? -slide / glm::length(slide) * push * kGroundFriction : Vec3(0);
            Vec3 f = Vec3(0, push, 0) + along;
            force += f;
            torque += glm::cross(r, f);
        }
}

void PlainRig::Step(const drive::CarInput& input) {
    const std::vector<Vec3>& local = mounts_;
    std::vector<drive::WheelMount> mounts;
    std::vector<drive::WheelContact> contacts;
    Vec3 down = rotation_ * -engine::kUp;
    for (int i = 0; i < model_.WheelCount(); ++i) {
        drive::WheelMount mount{position_ + rotation_ * local[static_cast<size_t>(i)], rotation_};
        drive::WheelContact contact;
        // With the car on its side or upside down the rays do not point at the ground, and this
        // also keeps the division below from a zero.
        if (down.y < 0) {
            // Length along the tilted ray to y = 0. A mount 0.5 m up with down.y at -0.5 gives 1
            // m. A mount below the ground gives a negative length and no contact.
            float distance = mount.position.y / -down.y;
            if (distance >= 0 && distance <= model_.RayLength(i)) {
                contact = {.hit = true,
                           .distance = distance,
                           .point = mount.position + down * distance,
                           .normal = engine::kUp,
                           .ground = ground};
            }
        }
        mounts.push_back(mount);
        contacts.push_back(contact);
    }
    drive::BodyState body{position_, rotation_, velocity_, angularVelocity_, mass_};
    // The model reads the state from before this step, and its forces are collected afterwards.
    model_.Step(input, body, mounts, contacts, step_);

    Vec3 force{0, -kGravity * mass_, 0};
    Vec3 torque = model_.Torque();
    for (const drive::AppliedForce& applied : model_.Forces()) {
        force += applied.force;
        // A force applied away from the centre also turns the body, on top of the model's own
        // torque.
        torque += glm::cross(applied.point - position_, applied.force);
    }
    BumpGround(force, torque);

    engine::Mat3 basis = glm::mat3_cast(rotation_);
    engine::Mat3 principal(0);
    for (int axis = 0; axis < 3; ++axis) principal[axis][axis] = inertia_[axis];
    // The inertia is fixed in the body's axes, so it is turned into world axes anew each step as
    // the car rotates.
    engine::Mat3 worldInertia = basis * principal * glm::transpose(basis);
    // Velocity is updated before position, which then uses the new value. This keeps stiff springs
    // steadier than moving by the old velocity.
    velocity_ += force / mass_ * step_;
    // The torque a spinning body with unequal inertias needs to keep its spin axis, subtracted so
    // that free tumbling behaves properly.
    Vec3 gyro = glm::cross(angularVelocity_, worldInertia * angularVelocity_);
    angularVelocity_ += glm::inverse(worldInertia) * (torque - gyro) * step_;
    position_ += velocity_ * step_;
    Quat spin{0, angularVelocity_.x, angularVelocity_.y, angularVelocity_.z};
    // Adds half the spin times the rotation, the first-order change over one step. The sum is
    // slightly too long for a rotation, so without normalising it would scale the vectors it
    // turns.
    rotation_ = glm::normalize(rotation_ + spin * rotation_ * (0.5f * step_));
}

}  // namespace drive_test
