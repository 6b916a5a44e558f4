#pragma once

#include <span>

#include "engine/math/vector.h"
#include "game/softbody/net/beam_table.h"

/// How a part's net is pulled back towards its rest lengths.
struct BeamSolverSettings {
    int iterations = 5;                ///< sweeps per solve; 0 moves nothing
    float tolerance = 0.1f;            ///< a beam whose error measure is within this is left alone
    float stiffness = 0.0025f;         ///< each end moves by this fraction of the beam's length error per visit
    bool relativeDeformation = false;  ///< measure the error relative to the rest length
    /// Sheet steel hardly stretches before it tears: a beam drawn out past this multiple of its rest length is
    /// brought back to it at once, both ends sharing the move, so a pushed node drags its neighbours along instead
    /// of drawing the panel out like cloth. Squeezing is left to the tolerance and stiffness: metal folds. 0 sets
    /// no limit.
    float stretchLimit = 0;
};

/// Sweeps every row of the net `iterations` times in order, correcting each beam in place so that later beams of
/// the same sweep see the corrected ends. `positions` are node positions in any one frame, indexed by node. Runs on the
/// calling thread: one solve is a few microseconds, less than waking a worker.
void RelaxBeams(std::span<engine::Vec3> positions, const BeamRows& rows, const BeamSolverSettings& settings);
/// The same sweeps visiting the beams plainly in row order: the reference the scheduled order must match.
void RelaxBeamsInRowOrder(std::span<engine::Vec3> positions, const BeamRows& rows, const BeamSolverSettings& settings);

/// One beam: moves both ends along the beam by stiffness times the length error, unless the error is within
/// tolerance or the ends coincide; a beam drawn out past the stretch limit is brought back to it instead.
void SatisfyDistanceConstraint(engine::Vec3& a, engine::Vec3& b, float restLength, const BeamSolverSettings& settings);
