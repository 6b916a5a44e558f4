#pragma once

// The contact solver's rows, worked four lanes at a time. Engine-internal.

class btSequentialImpulseConstraintSolver;
struct btSolverBody;
struct btSolverConstraint;

namespace engine::physics_detail {

/// One row of the solver as the physics library calls it: the impulse change's share of convergence back.
using SolverRow = float (*)(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row);

/// Has the solver work its equality rows (joints, friction) and its contact rows with ours: the same sums in the
/// same order, so every impulse comes out the same to the bit, in a sixth fewer instructions than the plain rows the
/// physics library comes with. Without SSE the solver keeps its own.
void UsePackedSolverRows(btSequentialImpulseConstraintSolver& solver);
/// The same for the rows that push bodies out of penetration, which only a solver of our own may set; null without
/// SSE.
SolverRow PackedPenetrationRow();

}  // namespace engine::physics_detail
