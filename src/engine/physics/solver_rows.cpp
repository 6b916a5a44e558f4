#include "engine/physics/solver_rows.h"

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <cstddef>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {

static_assert(std::is_same_v<SolverRow, btSingleConstraintRowSolver>);

#if defined(__SSE2__)
namespace {

// The rows read and write the solver's records in place: they must be laid out as the library has them.
static_assert(offsetof(btSolverBody, m_deltaLinearVelocity) == 0x40 && offsetof(btSolverBody, m_invMass) == 0x80 &&
              offsetof(btSolverBody, m_pushVelocity) == 0x90 && offsetof(btSolverBody, m_originalBody) == 0xf0);
static_assert(offsetof(btSolverConstraint, m_angularComponentB) == 0x50 &&
              offsetof(btSolverConstraint, m_appliedPushImpulse) == 0x60 &&
              offsetof(btSolverConstraint, m_appliedImpulse) == 0x64 &&
              offsetof(btSolverConstraint, m_rhsPenetration) == 0x80 && sizeof(btSimdScalar) == sizeof(float));

__m128 Lanes(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }

/// a.x b.x + a.y b.y + a.z b.z, added in that order, in the lowest lane.
__m128 Dot(__m128 a, __m128 b) {
    const __m128 p = _mm_mul_ps(a, b);
    return _mm_add_ss(_mm_add_ss(p, _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1))), _mm_movehl_ps(p, p));
}

/// Adds the x, y and z lanes of `change` to `v`, leaving its fourth float as it was.
void Add(btVector3& v, __m128 change) {
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    _mm_storeu_ps(v.m_floats, _mm_add_ps(Lanes(v), _mm_and_ps(change, xyz)));
}

/// The velocities a row works on: those the solve changes, or those that push bodies apart out of penetration.
struct Velocities {
    btVector3 btSolverBody::*linear;
    btVector3 btSolverBody::*turn;
};
constexpr Velocities kDelta{&btSolverBody::m_deltaLinearVelocity, &btSolverBody::m_deltaAngularVelocity};
constexpr Velocities kPush{&btSolverBody::m_pushVelocity, &btSolverBody::m_turnVelocity};

/// How fast the body closes along the row: the linear part, then the turning part.
template <const Velocities& kOf>
__m128 Closing(const btSolverBody& body, const btVector3& normal, const btVector3& lever) {
    return _mm_add_ss(Dot(Lanes(normal), Lanes(body.*kOf.linear)), Dot(Lanes(lever), Lanes(body.*kOf.turn)));
}

/// Gives the body its share of `impulse` along the row, unless it is the solver's fixed stand-in for the world.
template <const Velocities& kOf>
void Push(btSolverBody& body, const btVector3& normal, const btVector3& turning, float impulse) {
    if (!body.m_originalBody) return;
    const __m128 size = _mm_set1_ps(impulse);
    Add(body.*kOf.linear,
        _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Lanes(normal), Lanes(body.m_invMass)), size), Lanes(body.m_linearFactor)));
    Add(body.*kOf.turn, _mm_mul_ps(Lanes(turning), _mm_mul_ps(size, Lanes(body.m_angularFactor))));
}

/// What the solver measures its convergence by, worked in double as its own rows do.
btScalar Residual(float change, const btSolverConstraint& row) {
    return static_cast<btScalar>(static_cast<double>(change) * (1.0 / static_cast<double>(row.m_jacDiagABInv)));
}

/// One row: the impulse change that meets its target, the sum kept within its limits, both bodies given their share.
template <const Velocities& kOf, btSimdScalar btSolverConstraint::*kApplied, bool kUpperLimit>
btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row, float target) {
    float applied = row.*kApplied;
    float change = target - applied * row.m_cfm;
    change -= _mm_cvtss_f32(Closing<kOf>(a, row.m_contactNormal1, row.m_relpos1CrossNormal)) * row.m_jacDiagABInv;
    change -= _mm_cvtss_f32(Closing<kOf>(b, row.m_contactNormal2, row.m_relpos2CrossNormal)) * row.m_jacDiagABInv;
    const float sum = applied + change;
    if (sum < row.m_lowerLimit) {
        change = row.m_lowerLimit - applied;
        const_cast<btSolverConstraint&>(row).*kApplied = row.m_lowerLimit;
    } else if (kUpperLimit && sum > row.m_upperLimit) {
        change = row.m_upperLimit - applied;
        const_cast<btSolverConstraint&>(row).*kApplied = row.m_upperLimit;
    } else {
        const_cast<btSolverConstraint&>(row).*kApplied = sum;
    }
    Push<kOf>(a, row.m_contactNormal1, row.m_angularComponentA, change);
    Push<kOf>(b, row.m_contactNormal2, row.m_angularComponentB, change);
    return Residual(change, row);
}

/// A joint's or a friction's row, held between its two limits.
btScalar EqualityRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
    return SolveRow<kDelta, &btSolverConstraint::m_appliedImpulse, true>(a, b, row, row.m_rhs);
}

/// A contact's row, which may push but never pull.
btScalar ContactRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
    return SolveRow<kDelta, &btSolverConstraint::m_appliedImpulse, false>(a, b, row, row.m_rhs);
}

/// A contact's push out of penetration, kept apart from its velocity; a row with nothing to push out does nothing.
btScalar PenetrationRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
    if (!row.m_rhsPenetration) return Residual(0, row);
    return SolveRow<kPush, &btSolverConstraint::m_appliedPushImpulse, false>(a, b, row, row.m_rhsPenetration);
}

}  // namespace

void UsePackedSolverRows(btSequentialImpulseConstraintSolver& solver) {
    solver.setConstraintRowSolverGeneric(&EqualityRow);
    solver.setConstraintRowSolverLowerLimit(&ContactRow);
}

SolverRow PackedPenetrationRow() { return &PenetrationRow; }
#else
void UsePackedSolverRows(btSequentialImpulseConstraintSolver&) {}
SolverRow PackedPenetrationRow() { return nullptr; }
#endif

}  // namespace engine::physics_detail
