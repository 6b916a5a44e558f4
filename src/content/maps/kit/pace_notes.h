#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "game/level/driver/co_driver_point.h"

namespace content::kit {

class Road;

/// One of the co-driver's notes: the call, and how far along the stage it is read.
struct PaceNote {
    float at = 0;  ///< metres along the stage
    coDriverPoint::typeAction call = coDriverPoint::typeAction::caution;
};

/// How bends are read and graded. A grade is the tightest radius of the bend: six is nearly flat, one is tight.
struct PaceNoteRules {
    float step = 2;                                     ///< metres between the headings read
    float straightRadius = 300;                         ///< metres: gentler than this is straight road
    float leastTurn = 15;                               ///< degrees a bend turns at least to be called
    float flatRadius = 230;                             ///< metres: a bend this open is taken flat out
    float gradeRadii[6] = {35, 55, 80, 115, 160, 230};  ///< metres: the widest radius of grades one to six
    float hairpinRadius = 20;                           ///< metres
    float hairpinTurn = 140;                            ///< degrees a hairpin turns at least
    float squareTurn[2] = {75, 105};                    ///< degrees: a right angle, when tight
    float linkGap = 30;                                 ///< metres: a bend this close after the last is read "into"
    float lead = 55;                                    ///< metres before a bend its note is read
    float spacing = 25;                                 ///< metres at least between two notes
};

/// The notes for bends along a road whose heading (degrees right of +z) is `headings`, read every `rules.step`
/// metres: graded, left or right, linked with "into" when one follows hard on another, each read `rules.lead` metres
/// before its bend and none closer than `rules.spacing` to the last. `extra` (jumps, the finish) join in order.
std::vector<PaceNote> ReadPaceNotes(const std::vector<float>& headings, const PaceNoteRules& rules,
                                    std::vector<PaceNote> extra = {});

/// Lays the co-driver's notes along `stage` as trigger points under one `coDriverNotes` holder.
void PaceNotes(const Road& stage, const std::vector<PaceNote>& extra);

/// A post at `at` beside a stage's start line (facing along `heading`) with six red lights in a column that count
/// down with the co-driver, and the grid box before the line (`width` across) that starts them.
void RallyStartLights(engine::Vec3 at, float heading, float width, float boxCentreRight);

}  // namespace content::kit
