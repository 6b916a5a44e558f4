/*
 * Moves node positions in place, one beam at a time, so the result depends on the order of visits.
 * `RelaxBeams` follows the prepared schedule when it can and otherwise walks the rows; both leave
 * the correction itself to `SatisfyDistanceConstraint`. Indices are used unchecked, so the rows
 * must have passed `BuildBeamRows`.
 */
#include "game/softbody/net/beam_solver.h"

#include <cmath>

static constexpr float kCoincident = 0.00001f;  ///< metres; ends closer than this have no direction

void SatisfyDistanceConstraint(engine::Vec3& a, engine::Vec3& b, float restLength, const BeamSolverSettings& settings) {
    engine::Vec3 d = a - b;
    float length = glm::length(d);
    // Written as a negation so that a NaN length is turned away as well.
    if (!(length > kCoincident)) return;
    engine::Vec3 direction = d / length;
    if (settings.stretchLimit > 0 && length > restLength * settings.stretchLimit) {
        // With rest length 1, limit 1.1 and length 1.3, each end moves 0.1 and the beam ends at
        // 1.1.
        float excess = (length - restLength * settings.stretchLimit) / 2;
        a -= direction * excess;
        b += direction * excess;
        return;
    }
    float error = restLength - length;  // positive when the beam is compressed
    // A beam of rest length 0.5 that is off by 0.06 measures 0.12 relatively, past a tolerance of
    // 0.1, but only 0.06 absolutely. A rest length near zero uses the absolute error to avoid the
    // division.
    float measure =
        settings.relativeDeformation && restLength > kCoincident ? std::fabs(error / restLength) : std::fabs(error);
    if (!(measure > settings.tolerance)) return;
    // A negative error draws the ends together. Both ends move by the full correction, so the
    // length changes by twice that.
    float correction = error * settings.stiffness;
    a += direction * correction;
    b -= direction * correction;
}

void RelaxBeams(std::span<engine::Vec3> positions, const BeamRows& rows, const BeamSolverSettings& settings) {
    if (rows.nodeOfRow.size() <= positions.size() && !rows.schedule.empty()) {
        for (int sweep = 0; sweep < settings.iterations; ++sweep)
            for (const BeamRows::Visit& visit : rows.schedule)
                SatisfyDistanceConstraint(positions[static_cast<size_t>(visit.a)],
                                          positions[static_cast<size_t>(visit.b)], visit.restLength, settings);
        return;
    }
    RelaxBeamsInRowOrder(positions, rows, settings);
}

void RelaxBeamsInRowOrder(std::span<engine::Vec3> positions, const BeamRows& rows, const BeamSolverSettings& settings) {
    int rowCount = std::min(rows.RowCount(), static_cast<int>(positions.size()));
    for (int sweep = 0; sweep < settings.iterations; ++sweep) {
        for (int row = 0; row < rowCount; ++row) {
            engine::Vec3& a = positions[static_cast<size_t>(rows.nodeOfRow[static_cast<size_t>(row)])];
            int first = rows.start[static_cast<size_t>(row)];
            int last = first + rows.size[static_cast<size_t>(row)];
            for (int entry = first; entry < last; ++entry) {
                // Entries name net rows, not nodes, so the partner needs its own lookup through
                // `nodeOfRow`.
                int other = rows.beams[static_cast<size_t>(entry)];
                engine::Vec3& b = positions[static_cast<size_t>(rows.nodeOfRow[static_cast<size_t>(other)])];
                SatisfyDistanceConstraint(a, b, rows.restLength[static_cast<size_t>(entry)], settings);
            }
        }
    }
}
