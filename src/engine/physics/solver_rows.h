#pragma once

// The solver's two kinds of row, worked four lanes at a time. Engine-internal.

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine::physics_detail {

/// Has the solver work its equality rows (joints, friction) and its contact rows with ours: the same sums in the
/// same order, so every impulse comes out the same to the bit, in about half the instructions of the plain rows the
/// physics library was built with. Without SSE the solver keeps its own.
void UsePackedSolverRows(btSequentialImpulseConstraintSolver& solver);
/// The same for the rows that push bodies out of penetration, which only a solver of our own may set; null without
/// SSE.
btSingleConstraintRowSolver PackedPenetrationRow();

}  // namespace engine::physics_detail
