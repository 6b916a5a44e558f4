/*
 * Finds the car's four wheels and then tracks what each one stands on, how much it skids and how
 * hot its tyre and brake are. initialize must succeed first, since it fills the wheel pointers and
 * the ground list that the updates dereference without a check. After that UpdateWheelData
 * refreshes the grounds and then the skid and heat values. Results stay in skidData, where the
 * force and effect code reads them. Wheels 0 and 1 are the front pair, 2 and 3 the rear.
 */
#include "game/kitcar/car/kit_wheel_properties.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace {

constexpr float kTau = 6.2831855f;
constexpr float kSubstepSpeed = 50;  ///< m/s where the wheels change from fine to coarse sub-steps
constexpr int kSubstepsBelow = 40;
constexpr int kSubstepsAbove = 10;

std::string Lower(std::string text) {
    // The unsigned char matters: tolower is undefined for the negative values a plain char may
    // hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// Moves `value` by `rate` of the way to `target`.
float Towards(float value, float target, float rate) { return value + (target - value) * rate; }

}  // namespace

// Returns a pointer into the list, or null when no entry has that name in any letter case. The
// pointer is good only while the list is not resized.
GroundMaterial* DefaultGround(std::vector<GroundMaterial>& grounds) {
    for (GroundMaterial& ground : grounds)
        if (Lower(ground.Name) == "default") return &ground;
    return nullptr;
}

// The first match wins, so list order matters: an entry for "Sand" placed before one for "WetSand"
// also takes the contact "WetSand". An empty contact name matches nothing and gets the default.
GroundMaterial* FindGround(std::vector<GroundMaterial>& grounds, const std::string& contactMaterial) {
    for (GroundMaterial& ground : grounds)
        if (ground.Matches(contactMaterial)) return &ground;
    return DefaultGround(grounds);
}

void SkidData::InitializeSkidDataClass(std::vector<GroundMaterial>& grounds, engine::RigidBody* body, float forward,
                                       float side, float tireHeating, float tireCooling, float brakeHeating,
                                       float brakeCooling) {
    // Only the address is kept, so the list must outlive this data.
    groundMatrials = &grounds;
    rb = body;
    forwTreshold = forward;
    sideTreshold = side;
    tireHeatingCoeff = tireHeating;
    tireCoolingCoeff = tireCooling;
    brakeHeatingCoeff = brakeHeating;
    brakeCoolingCoeff = brakeCooling;
    wheelsMaterial = {};
    for (KitWheelFloats* each :
         {&forwSkid, &sideSkid, &hitForwardSlip, &hitSideSlip, &tireTemp, &brakeTemp, &softedRpm, &bt, &mt})
        each->fill(0);
    mainMaterial = nullptr;
}

// Returns an empty string on success, otherwise the reason it failed. The skid data is reset even
// when the wheels are then refused.
std::string WheelProperties::initialize(std::vector<GroundMaterial>& grounds, engine::RigidBody* body,
                                        float forwardThreshold, float sideThreshold, float tireHeating,
                                        float tireCooling, float brakeHeating, float brakeCooling) {
    skidData.InitializeSkidDataClass(grounds, body, forwardThreshold, sideThreshold, tireHeating, tireCooling,
                                     brakeHeating, brakeCooling);
    if (!Axles[0] || !Axles[1]) return "it needs a front and a rear axle";
    std::vector<engine::WheelCollider*> found;
    int front = 0;
    // The front axle is walked first, which gives its wheels indices 0 and 1. Steering, torque
    // split and rear grip loss all rely on that order.
    for (size_t axle = 0; axle < Axles.size(); ++axle)
        for (engine::Object* child : Axles[axle]->Children())
            if (engine::WheelCollider* wheel = child->Get<engine::WheelCollider>()) {
                found.push_back(wheel);
                if (axle == 0) ++front;
            }
    // The front count is checked as well as the total: three wheels in front and one behind make
    // four but are refused.
    if (found.size() != kKitWheelCount || front != 2)
        return "it needs two wheels on each axle, found " + std::to_string(front) + " in front and " +
               std::to_string(found.size() - static_cast<size_t>(front)) + " behind";
    for (int j = 0; j < kKitWheelCount; ++j) {
        engine::WheelCollider& wheel = *found[static_cast<size_t>(j)];
        wheel.ConfigureSubsteps(kSubstepSpeed, kSubstepsBelow, kSubstepsAbove);
        wheelColliders[static_cast<size_t>(j)] = &wheel;
        wheel.motorTorque = 0;
        wheel.brakeTorque = 0;
        WheelCircumferences[static_cast<size_t>(j)] = kTau * wheel.radius;
    }
    for (size_t i = 0; i < kKitWheelCount; ++i) {
        // These are the base values the grip shaping adds to and falls back on, so they must be
        // read before ApplyTorques changes the curves.
        ForwardStiffness[i] = wheelColliders[i]->forwardFriction.stiffness;
        SideStiffness[i] = wheelColliders[i]->sidewaysFriction.stiffness;
        LastIndex[i] = 0;
        lastContactPosition[i] = 0;
    }
    // Together with the front wheels' spacing below, this sets the turning geometry in
    // CalculateSteerAngles.
    AxleDistance = glm::distance(Axles[0]->Position(), Axles[1]->Position());
    WheelDistance = glm::distance(found[0]->Owner().Position(), found[1]->Owner().Position());
    return {};
}

void WheelProperties::UpdateWheelData(float throttle, float brakeRate) {
    DetectGround();
    CalculateSkidRates(throttle, brakeRate);
}

void WheelProperties::DetectGround() {
    std::vector<GroundMaterial>& grounds = *skidData.groundMatrials;
    for (GroundMaterial& ground : grounds) ground.TiresCountOnTheGround = 0;
    for (size_t i = 0; i < kKitWheelCount; ++i) {
        skidData.wheelsMaterial[i] = nullptr;
        engine::WheelHit hit;
        // A wheel in the air keeps a null ground and is counted nowhere.
        if (!wheelColliders[i]->GetGroundHit(hit)) continue;
        const std::string name = hit.collider ? hit.collider->Material().name : std::string();
        skidData.wheelsMaterial[i] = FindGround(grounds, name);
        if (!skidData.wheelsMaterial[i] && !warnedNoDefault_) {
            warnedNoDefault_ = true;
            engine::Log::Warning(
                "[KitCarController] no ground matches \"{}\" and none is named \"default\": that "
                "wheel raises no dust and lays no marks there",
                name);
        }
        // Counts every ground whose name matches, not just the one chosen above. A wheel that
        // merely fell back to the default adds to no count.
        for (GroundMaterial& ground : grounds)
            if (ground.Matches(name)) ++ground.TiresCountOnTheGround;
    }
    skidData.mainMaterial = nullptr;
    // Starting at -1 with a strict comparison, the first ground wins a tie: counts 0, 2, 2 pick
    // the second entry. With no wheel counted the first entry is main, so mainMaterial is null
    // only for an empty list.
    int most = -1;
    for (GroundMaterial& ground : grounds)
        if (ground.TiresCountOnTheGround > most) {
            most = ground.TiresCountOnTheGround;
            skidData.mainMaterial = &ground;
        }
}

// Smooths each wheel's slip into a skid value, then derives heat and the averages from it. Each
// call moves the values by fixed shares and amounts.
void WheelProperties::CalculateSkidRates(float, float brakeRate) {
    SkidData& s = skidData;
    poweredWheelCount = static_cast<float>(std::count(isPowered.begin(), isPowered.end(), true));
    const engine::RigidBody& body = *s.rb.Get();
    const float v = std::abs(body.Owner().InverseTransformDirection(body.Velocity()).z);
    const float cooling = std::log(v + 1);
    // At rest log10 gives minus infinity, which the clamp makes 0. The result runs from 2 up to 4
    // at 100 m/s; 10 m/s gives 3.
    const float brakeCooling = std::clamp(std::log10(v), 0.0f, 2.0f) + 2;
    // A car with no powered wheel would divide by zero: its forward skid is then the plain mean.
    const float forwardShare = poweredWheelCount > 0 ? poweredWheelCount : static_cast<float>(kKitWheelCount);
    s.forwAvg = s.sideAvg = 0;
    for (size_t i = 0; i < kKitWheelCount; ++i) {
        engine::WheelHit hit;
        if (wheelColliders[i]->GetGroundHit(hit)) {
            s.hitForwardSlip[i] = hit.forwardSlip;
            s.hitSideSlip[i] = hit.sidewaysSlip;
            // Skid builds slowly and dies quickly: a slip of 0.5 over the threshold takes it from
            // 0 to 0.1 and then 0.18, and one call with grip drops that to 0.018. The sign is
            // kept.
            s.forwSkid[i] = std::abs(hit.forwardSlip) > s.forwTreshold ? Towards(s.forwSkid[i], hit.forwardSlip, 0.2f)
                                                                       : Towards(s.forwSkid[i], 0, 0.9f);
            s.sideSkid[i] = std::abs(hit.sidewaysSlip) > s.sideTreshold ? Towards(s.sideSkid[i], hit.sidewaysSlip, 0.2f)
                                                                        : Towards(s.sideSkid[i], 0, 0.9f);
        } else {
            // In the air the skid fades by a fifth per call instead of being cut off.
            s.forwSkid[i] = Towards(s.forwSkid[i], 0, 0.2f);
            s.sideSkid[i] = Towards(s.sideSkid[i], 0, 0.2f);
            s.hitForwardSlip[i] = s.hitSideSlip[i] = 0;
        }
        // The sum over four wheels is divided by the powered ones, so two driven wheels at 0.5 and
        // two rolling freely average 0.5 and not 0.25.
        s.forwAvg += s.forwSkid[i] / forwardShare;
        s.sideAvg += s.sideSkid[i] * 0.25f;
        if (std::abs(s.forwSkid[i]) > s.forwTreshold || std::abs(s.sideSkid[i]) > s.sideTreshold)
            s.tireTemp[i] += s.tireHeatingCoeff * (std::abs(s.forwSkid[i]) + std::abs(s.sideSkid[i]));
        else
            s.tireTemp[i] -= cooling + s.tireCoolingCoeff;
        s.tireTemp[i] = std::clamp(s.tireTemp[i], 0.0f, 100.0f);
        // A still wheel gives minus infinity, clamped to 0, so it adds no brake heat; 1000 rpm
        // gives 3.
        const float spin = std::clamp(std::log10(std::abs(wheelColliders[i]->Rpm())), 0.0f, 4.0f);
        s.brakeTemp[i] += spin * brakeRate * s.brakeHeatingCoeff - brakeCooling * s.brakeCoolingCoeff;
        s.brakeTemp[i] = std::clamp(s.brakeTemp[i], 0.0f, 100.0f);
    }
    auto mean = [](const KitWheelFloats& values) {
        float sum = 0;
        for (float value : values) sum += value;
        return sum / kKitWheelCount;
    };
    // Turns the 0..100 scale into a 0..1 factor, which the dust and burnout rates multiply by.
    s.tireAvgTemp = std::clamp(mean(s.tireTemp), 0.0f, 100.0f) / 100;
    s.brakeAvgTemp = std::clamp(mean(s.brakeTemp), 0.0f, 100.0f) / 100;
    // The averages are signed sums, so wheels skidding in opposite directions cancel out before
    // the absolute value is taken.
    s.avg = std::min(std::abs(s.forwAvg) + std::abs(s.sideAvg), 1.0f);
}
