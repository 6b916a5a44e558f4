#pragma once

/// The soft body's clocks in one place, in seconds of scaled time unless said otherwise. Beside the frame and the
/// late frame, these clocks drive a crash:
/// - the collision tick (`CollisionManager::fUpdate`): every `kCoarseStep` until the first retune, then
///   `CollisionTickPeriod` of the speed; it pushes the nodes and detects impacts;
/// - the retune (`CollisionManager::UpdateInvokeTime`), every `kRetunePeriod`: the collision tick's period and, in
///   performance mode, the physics step follow the speed;
/// - the contact check (`softCollisionChecker::NUpdate`), every `kContactCheckPeriod`: whether the car is inside
///   anything, which gates all the rest;
/// - each soft part's solve (`SimulateCloth::fUpdate`), every `kPartSolvePeriod`, or `kPartSolveSlowMotionPeriod` in
///   slow motion: the beams pull the net back towards its rest lengths;
/// - the normals (`CollisionManager::updAllNormals`), every `kNormalsPeriod` while the car is in contact;
/// - the hull's speed (`testModifyContacts::JudgeSpeed`), at the first physics step of every `kHullSpeedPeriod` of
///   the scene's time: whether the car is fast enough for its hard hull's contacts to give way to the nodes;
/// - the hinged parts' break (`doorJoint`), whose watched nodes are judged at the first physics step of every
///   `kBreakJudgePeriod` of the scene's time, and whose release after a broken hinge counts down in physics steps.
#include <cmath>
#include <cstdint>

#include "engine/core/time.h"

namespace softbody {

inline constexpr float kFineStep = 0.002f;   ///< the physics step without performance mode; the collision tick's floor
inline constexpr float kCoarseStep = 0.02f;  ///< the physics step of performance mode at rest; the tick's ceiling
inline constexpr float kRetunePeriod = 0.002f;               ///< between retunes of the collision tick
inline constexpr float kContactCheckPeriod = 0.002f;         ///< between evaluations of the contact state
inline constexpr float kPartSolvePeriod = 0.008f;            ///< between a part's solves in normal play
inline constexpr float kPartSolveSlowMotionPeriod = 0.002f;  ///< between a part's solves in slow motion
inline constexpr float kNormalsPeriod = 0.1f;                ///< between refreshes of the drawn meshes' normals
inline constexpr float kEffectsRearm = 0.35f;                ///< seconds of real time between crash effects
/// between judgements of whether the car is at the speed where its hull's contacts give way to the nodes
inline constexpr float kHullSpeedPeriod = 1.0f / 60;
/// between judgements of whether a hinged part's watched nodes have been driven far enough to tear it off
inline constexpr float kBreakJudgePeriod = 1.0f / 60;

/// Tells the first physics step of each period of the scene's clock: what is judged there is judged at the same
/// moments whatever the frame rate, and by a part made mid-run at the same moments as by one there from the start.
class ScenePeriods {
public:
    explicit ScenePeriods(float period) : period_(period) {}
    /// True at the first step asked in a period the last asking did not fall in.
    bool NewPeriod() {
        auto now = static_cast<int64_t>(std::floor(engine::Time::Now() / period_));
        bool fresh = now != last_;
        last_ = now;
        return fresh;
    }

private:
    float period_;
    int64_t last_ = -1;
};

}  // namespace softbody
