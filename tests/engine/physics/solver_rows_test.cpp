// The solver's rows worked four lanes at a time must give the impulses the library's own rows give, to the bit: a
// fight played twice, or after a build that changed nothing else, must be the same fight.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/solver_rows.h"

using namespace engine::physics_detail;

namespace {

/// A solver fresh from the library, which still holds the library's own rows.
struct LibrarySolver : btSequentialImpulseConstraintSolver {
    btSingleConstraintRowSolver Penetration() const { return m_resolveSplitPenetrationImpulse; }
};

btVector3 Any(std::mt19937& random, float reach) {
    std::uniform_real_distribution<float> within(-reach, reach);
    return {within(random), within(random), within(random)};
}

/// Two bodies and a row between them as a step may have them: the first body may be the world's fixed stand-in.
struct Case {
    btSolverBody a, b;
    btSolverConstraint row;

    Case(std::mt19937& random, bool worldOnOneSide) {
        // Every byte set, so that the comparison of two cases as bits compares what the rows wrote alone.
        std::memset(static_cast<void*>(&a), 0, sizeof a);
        std::memset(static_cast<void*>(&b), 0, sizeof b);
        std::memset(static_cast<void*>(&row), 0, sizeof row);
        std::uniform_real_distribution<float> share(0.01f, 2.0f), impulse(-50.0f, 50.0f);
        static btRigidBody someBody(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, nullptr));
        for (btSolverBody* body : {&a, &b}) {
            body->m_deltaLinearVelocity = Any(random, 3);
            body->m_deltaAngularVelocity = Any(random, 3);
            body->m_pushVelocity = Any(random, 1);
            body->m_turnVelocity = Any(random, 1);
            body->m_linearFactor = btVector3(1, 1, random() % 2 ? 1 : 0);
            body->m_angularFactor = btVector3(1, random() % 2 ? 1 : 0.5f, 1);
            float inverseMass = share(random);
            body->m_invMass = btVector3(inverseMass, inverseMass, inverseMass);
            body->m_originalBody = &someBody;
        }
        if (worldOnOneSide) a.m_originalBody = nullptr;
        row.m_relpos1CrossNormal = Any(random, 2);
        row.m_contactNormal1 = Any(random, 1).normalized();
        row.m_relpos2CrossNormal = Any(random, 2);
        row.m_contactNormal2 = -row.m_contactNormal1;
        row.m_angularComponentA = Any(random, 2);
        row.m_angularComponentB = Any(random, 2);
        row.m_appliedImpulse = impulse(random);
        row.m_appliedPushImpulse = impulse(random);
        row.m_jacDiagABInv = share(random);
        row.m_rhs = impulse(random);
        row.m_rhsPenetration = random() % 4 ? impulse(random) : 0;  // a row with nothing to push out now and then
        row.m_cfm = random() % 2 ? 0 : share(random) * 0.01f;
        // Rows whose impulse lands below, within and above their limits.
        float middle = impulse(random), spread = share(random) * 10;
        row.m_lowerLimit = middle - spread;
        row.m_upperLimit = middle + spread;
    }
};

/// Every float the row may change, as bits.
bool SameBits(const Case& x, const Case& y) {
    return std::memcmp(&x.a, &y.a, sizeof x.a) == 0 && std::memcmp(&x.b, &y.b, sizeof x.b) == 0 &&
           std::memcmp(&x.row, &y.row, sizeof x.row) == 0;
}

bool SameBits(btScalar x, btScalar y) { return std::memcmp(&x, &y, sizeof x) == 0; }

}  // namespace

TEST(SolverRows, GiveTheLibrarysImpulsesToTheBitInEveryKindOfRow) {
    LibrarySolver library;
    const btSingleConstraintRowSolver theirs[] = {library.getScalarConstraintRowSolverGeneric(),
                                                  library.getScalarConstraintRowSolverLowerLimit(),
                                                  library.Penetration()};
    btSequentialImpulseConstraintSolver packed;
    UsePackedSolverRows(packed);
    const btSingleConstraintRowSolver ours[] = {packed.getActiveConstraintRowSolverGeneric(),
                                                packed.getActiveConstraintRowSolverLowerLimit(),
                                                PackedPenetrationRow()};
    if (!ours[2]) GTEST_SKIP() << "built without SSE: the solver keeps the library's rows";
    ASSERT_NE(ours[0], theirs[0]);

    std::mt19937 random(7);
    const char* kinds[] = {"equality", "contact", "penetration"};
    for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i < 2000; ++i) {
            Case before(random, i % 5 == 0);
            Case mine = before, library = before;
            btScalar residualOurs = ours[kind](mine.a, mine.b, mine.row);
            btScalar residualTheirs = theirs[kind](library.a, library.b, library.row);
            ASSERT_TRUE(SameBits(mine, library)) << kinds[kind] << " row " << i;
            ASSERT_TRUE(SameBits(residualOurs, residualTheirs)) << kinds[kind] << " row " << i;
            // The case itself moved something, or the comparison above says nothing.
            if (kind < 2) {
                ASSERT_FALSE(SameBits(mine, before)) << kinds[kind] << " row " << i;
            }
        }
}
