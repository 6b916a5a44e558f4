#include "game/softbody/collision/body_collider.h"

#include <cmath>
#include <cstdint>

#include "engine/core/time.h"
#include "engine/physics/contact.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/softbody/clocks.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/ground_slide.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/skin/fast_node.h"

void renderMeshCollider::OnCreate() {
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    contactModifier = Owner().Add<testModifyContacts>();
    engine::MeshCollider& hull = Owner().Add<engine::MeshCollider>();
    hull_ = hull;
    hull.SetConvex(true);
    if (col && col->SharedMesh()) hull.SetMesh(col->SharedMesh());
    contactModifier->init();
    softCollisionChecker* checker = col ? col->Owner().Get<softCollisionChecker>() : nullptr;
    if (!checker) checker = softCollisionChecker::instance.Get();
    if (checker && checker->colliderRebuilder) {
        checker->colliderRebuilder->filterCol2 = hull;
        if (checker->colliderRebuilder->mesh) hull.SetMesh(checker->colliderRebuilder->mesh);
    }
}

void renderMeshCollider::OnEnable() {
    if (!renderFilter) renderFilter = Owner().Get<engine::MeshRenderer>();
    if (renderFilter)
        renderFilter->mesh = rend && col ? std::const_pointer_cast<engine::Mesh>(col->SharedMesh()) : nullptr;
}

void renderMeshCollider::repair() { OnEnable(); }

void testModifyContacts::OnCreate() { gameplayManager::SwitchOnlyWhereDriven(*this); }

void testModifyContacts::init() {
    col = Owner().Get<engine::MeshCollider>();
    if (col) col->SetModifiesContacts(true);
    if (!subscribed_) {
        Listen(engine::Physics::ContactHook(), &testModifyContacts::ModificationEvent);
        subscribed_ = true;
    }
}

void testModifyContacts::OnStart() {
    // The catalogue's material; a scene without the game's context (a bare test rig) takes the same one.
    const carsData* catalogue = carsData::OfGame();
    if (col) col->SetMaterial(catalogue ? catalogue->hardFrictionMaterial : carsData::kHardFriction);
    if (gameplayManager* driver = gameplayManager::instance.Get()) rigid = driver->CarBody();
    softChecker = softCollisionChecker::instance;
    collisionManager = CollisionManager::instance;
    CacheMotion();
    JudgeSpeed();
}

void testModifyContacts::OnFrame() {
    softCollisionChecker* checker = softChecker.Get();
    if (checker && checker->penetrating && col) {
        // The hull is rebuilt from the deformed mesh.
        col->SetConvex(false);
        col->SetConvex(true);
    }
}

// The contact handler runs inside the physics steps, and a frame may hold many of them. The car's pose and its
// direction of travel are taken afresh before each step: over a loop's crown at 20 frames a second the car turns some
// ten degrees within a frame, and the deck ahead judged against the frame's old direction read as a wall in the way,
// so its contacts were dropped and the car was crushed on it.
void testModifyContacts::OnPhysicsStep() {
    CacheMotion();
    // On the scene's clock, so that a car made mid-run (a changed one) judges at the same moments as the first.
    if (speedJudgements_.NewPeriod()) JudgeSpeed();
}

// Whether the car is at speed is judged every sixtieth of a second of the scene's time: a hit at about that speed is
// then taken by the nodes until the next judgement rather than by the hard hull from the first step below it, which
// stops the car with the bumper's nodes still deep in what it hit, and flings them. Judged once a frame instead, the
// nodes would take the hit longer at a lower frame rate: a 32 km/h wall would crush the nose half a metre deeper at 30
// frames a second than at 60.
void testModifyContacts::JudgeSpeed() {
    if (engine::RigidBody* body = rigid.Get()) magnitude = glm::length(body->Velocity());
}

void testModifyContacts::CacheMotion() {
    if (engine::RigidBody* body = rigid.Get()) {
        tUp = body->Owner().Up();
        tRight = body->Owner().Right();
        engine::Vec3 velocity = body->Velocity();
        float speed = glm::length(velocity);
        vel = speed > 0.00001f ? velocity / speed : engine::Vec3(0);
    }
}

bool testModifyContacts::Ignores(engine::Vec3 n, bool slidesOnGround) const {
    return magnitude > kFilterSpeed && (glm::dot(n, vel) < -0.5f || (!FromBelowCar(n, tUp) && !slidesOnGround));
}

bool testModifyContacts::MayDropContacts() const {
    const engine::RigidBody* body = rigid.Get();
    return magnitude > kFilterSpeed || !body || glm::length(body->Velocity()) > kFilterSpeed;
}

bool testModifyContacts::TakeSideBlow(engine::Vec3& point, engine::Vec3& normal) {
    if (!sideBlow_) return false;
    sideBlow_ = false;
    point = sideBlowPoint_;
    normal = sideBlowNormal_;
    return true;
}

bool testModifyContacts::NodesTakeTheBlow() const {
    const softCollisionChecker* checker = softChecker.Get();
    const CollisionManager* manager = collisionManager.Get();
    return checker && checker->penetrating && manager && !manager->NodePushRests();
}

float testModifyContacts::SolvedSeparation(float separation, engine::Vec3 normal, bool nodesTakeTheBlow) {
    // While the node push dents the car every point is held at zero, so the hull stops the car without springing it
    // out of the dent. Once the push rests (a slow car, or one on its roof) nothing but the hull carries the car, and
    // on ground under it the solver gets the true separation: the hull is pushed out of what it sank into during the
    // impact, or a car dropped on its roof would stay in the ground up to its windows. What presses in from the side
    // (a pole, a wall) stays where it is, as the dent it made does.
    bool ground = normal.y >= kGroundNormalUp;
    return nodesTakeTheBlow || !ground ? 0 : separation;
}

void testModifyContacts::ModificationEvent(std::vector<engine::ModifiableContactPair>& pairs) {
    bool nodesTakeTheBlow = NodesTakeTheBlow();
    engine::RigidBody* body = rigid.Get();
    for (engine::ModifiableContactPair& pair : pairs) {
        if (pair.collider != col.Get()) continue;
        for (engine::ModifiableContactPoint& point : pair.points) {
            // Ground a car on its roof or side slides on is the hull's alone, and the hull stands on it as at rest.
            bool slides = body && SlidesOnGround(point.normal, tUp, body->PointVelocity(point.point));
            point.separation = SolvedSeparation(point.separation, point.normal, nodesTakeTheBlow && !slides);
            normCol = point.normal;
            if (Ignores(point.normal, slides)) {
                point.ignored = true;
            } else if (!FromBelowCar(point.normal, tUp) && !slides) {
                sideBlow_ = true;
                sideBlowPoint_ = point.point;
                sideBlowNormal_ = point.normal;
            }
        }
    }
}
