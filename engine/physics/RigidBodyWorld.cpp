/*
 * Simulates rigid bodies with Bullet behind generation-checked ids. An Add call validates its
 * input, splits the object matrix into rotation, position and scale, builds a shape with the scale
 * baked in and puts the body into the Bullet world. Bullet transforms carry no scale, so each slot
 * keeps it and ObjectToWorld multiplies it back. Calls taking an id look the slot up first and
 * report failure for a stale one; velocity and waking calls also refuse static boxes.
 */
#include "engine/physics/detail/RigidBodyWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/detail/SlotMap.h"
#include "engine/physics/detail/BulletPools.h"
#include "engine/physics/detail/MatrixFrame.h"
#include "engine/physics/detail/RayBoxIntersection.h"

namespace engine::physics {
namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s) would put a slowly sliding box to sleep;
// these still let a box resting on the floor sleep after the usual two seconds.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;

btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        if (!IsFinite(glm::vec3(m[c])) || !std::isfinite(m[c][3])) return false;
    return true;
}

// glm stores columns while btMatrix3x3 takes rows, so the elements are passed row by row. A
// quarter turn about z has the first column (0, 1, 0) and the first row (0, -1, 0); passing
// columns would turn it the other way.
btMatrix3x3 ToBullet(const glm::mat3& rotation) {
    return btMatrix3x3(rotation[0].x, rotation[1].x, rotation[2].x,  //
                       rotation[0].y, rotation[1].y, rotation[2].y,  //
                       rotation[0].z, rotation[1].z, rotation[2].z);
}

// Owns everything Bullet points at for one body. Members are destroyed in reverse order, so the
// body goes first, then the compound, then the collider inside it; keep that order.
struct Slot {
    bool isStatic = false;
    glm::vec3 scale{1.0f};  // signed: a mirrored object keeps its mirror here
    std::unique_ptr<btCollisionShape> collider;
    std::unique_ptr<btCompoundShape> offsetShape;  // when the collider is off the origin
    std::unique_ptr<btRigidBody> body;
};

}  // namespace

// The member order matters: the world holds pointers to the four objects above it, so they must be
// built before it and destroyed after it.
struct RigidBodyWorld::Impl {
    btDefaultCollisionConfiguration configuration{SmallCollisionPools(256)};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    SlotMap<Slot> slots;

    // The slots are destroyed before the world, so the bodies have to leave it here; otherwise it
    // would be torn down holding pointers to deleted bodies.
    ~Impl() {
        slots.ForEach([&](uint32_t, Slot& slot) { world.removeRigidBody(slot.body.get()); });
    }

    // Null when the index or generation no longer matches a live slot.
    Slot* Find(BodyId id) { return slots.Get({id.index, id.generation}); }

    // Null for static boxes as well as for stale ids.
    btRigidBody* Dynamic(BodyId id) {
        Slot* slot = Find(id);
        return slot && !slot->isStatic ? slot->body.get() : nullptr;
    }

    // The new slot has no body yet, and other methods dereference it unchecked. The Add calls
    // therefore finish all validation before they allocate, and fill the body in before returning.
    BodyId Allocate() {
        const SlotHandle<> handle = slots.Insert(Slot{});
        return BodyId{handle.index, handle.generation};
    }
};

RigidBodyWorld::RigidBodyWorld(glm::vec3 gravity) : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBullet(gravity));
}

// Defined here, where Impl is a complete type, as deleting it requires.
RigidBodyWorld::~RigidBodyWorld() = default;

BodyId RigidBodyWorld::AddStaticBox(glm::vec3 center, glm::vec3 size, const glm::mat4& objectToWorld) {
    if (!IsFinite(objectToWorld) || !IsFinite(center) || !IsFinite(size)) {
        Log::Error("physics: static box rejected: its matrix, centre or size is not finite");
        return {};
    }
    // The same box the collision world casts rays against.
    OrientedBox box = MakeOrientedBox(center, size, objectToWorld);
    // A box is its own mirror image; Bullet wants a proper rotation.
    if (glm::dot(glm::cross(box.axes[0], box.axes[1]), box.axes[2]) < 0.0f) box.axes[0] = -box.axes[0];
    const BodyId id = impl_->Allocate();
    Slot& slot = impl_->slots.At(id.index);
    slot.isStatic = true;
    slot.scale = DecomposeMatrix(objectToWorld).scale;
    slot.collider = std::make_unique<btBoxShape>(ToBullet(box.halfExtents));
    // Mass zero is what makes a Bullet body static; with no motion state it starts from
    // m_startWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot.collider.get());
    info.m_startWorldTransform = btTransform(ToBullet(glm::mat3(box.axes[0], box.axes[1], box.axes[2])),
                                             ToBullet(box.center));
    info.m_friction = 0.5f;
    slot.body = std::make_unique<btRigidBody>(info);
    slot.body->setUserIndex(static_cast<int>(id.index));
    impl_->world.addRigidBody(slot.body.get());
    return id;
}

BodyId RigidBodyWorld::AddBody(const BodyDefinition& d) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(d.mass > 0.0f) || !std::isfinite(d.mass)) {
        Log::Error("physics: body rejected: mass " + std::to_string(d.mass) + " is not positive");
        return {};
    }
    if (!IsFinite(d.objectToWorld) || !IsFinite(d.center) || !IsFinite(d.size) || !std::isfinite(d.radius) ||
        !IsFinite(d.velocity) || !IsFinite(d.angularVelocity) || !IsFinite(d.linearFactor) ||
        !IsFinite(d.angularFactor)) {
        Log::Error("physics: body rejected: some of its values are not finite");
        return {};
    }
    MatrixFrame frame = DecomposeMatrix(d.objectToWorld);
    glm::vec3 signedScale = frame.scale;
    // The rotation is not applied here because the body's transform adds it: centre (1, 0, 0)
    // under scale 2 gives (2, 0, 0).
    glm::vec3 offset = d.center * frame.scale;  // collider centre in the body's frame
    if (glm::determinant(frame.rotation) < 0.0f) {
        // Bullet wants a proper rotation: mirror the first axis back and keep the
        // mirror in the scale, where the object's matrix gets it again.
        frame.rotation[0] = -frame.rotation[0];
        // Flipping the axis, scale and offset together leaves the collider in place. With an x
        // scale of -2 and centre x of 1, the axis turns from -x to +x and the offset from 2 to -2,
        // so the centre stays at world -2 from the origin.
        signedScale.x = -signedScale.x;
        offset.x = -offset.x;
    }

    const BodyId id = impl_->Allocate();
    Slot& slot = impl_->slots.At(id.index);
    slot.scale = signedScale;
    if (d.shape == BodyShape::Box) {
        // Uses the unsigned scale, since half extents must not be negative.
        slot.collider = std::make_unique<btBoxShape>(ToBullet(0.5f * glm::abs(d.size) * frame.scale));
    } else {
        const float largest = std::max({frame.scale.x, frame.scale.y, frame.scale.z});
        slot.collider = std::make_unique<btSphereShape>(std::abs(d.radius) * largest);
    }
    btCollisionShape* shape = slot.collider.get();
    // Bullet centres a box or sphere on the body's origin, so an off-centre collider is wrapped in
    // a compound. The origin stays the object's origin, which lets Pose be written straight to the
    // transform.
    if (offset != glm::vec3(0.0f)) {
        slot.offsetShape = std::make_unique<btCompoundShape>();
        slot.offsetShape->addChildShape(btTransform(btMatrix3x3::getIdentity(), ToBullet(offset)), shape);
        shape = slot.offsetShape.get();
    }
    btVector3 inertia(0, 0, 0);
    // Taken from the final shape, so that an offset collider's compound is what determines the
    // inertia.
    shape->calculateLocalInertia(d.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(d.mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(ToBullet(frame.rotation), ToBullet(frame.origin));
    info.m_linearDamping = d.linearDamping;
    info.m_angularDamping = d.angularDamping;
    info.m_friction = d.friction;
    info.m_restitution = d.restitution;
    info.m_linearSleepingThreshold = kSleepLinearSpeed;
    info.m_angularSleepingThreshold = kSleepAngularSpeed;
    slot.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *slot.body;
    body.setUserIndex(static_cast<int>(id.index));
    body.setLinearFactor(ToBullet(d.linearFactor));
    body.setAngularFactor(ToBullet(d.angularFactor));
    // Set before the body joins the world, which would otherwise hand it gravity.
    if (!d.useGravity) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    impl_->world.addRigidBody(&body);
    // Locked axes stay locked from the start.
    body.setLinearVelocity(ToBullet(d.velocity * d.linearFactor));
    body.setAngularVelocity(ToBullet(d.angularVelocity * d.angularFactor));
    return id;
}

bool RigidBodyWorld::Remove(BodyId id) {
    Slot* slot = impl_->Find(id);
    if (!slot) return false;
    impl_->world.removeRigidBody(slot->body.get());
    // The body goes before the shapes it points at.
    slot->body.reset();
    impl_->slots.Erase({id.index, id.generation});
    return true;
}

bool RigidBodyWorld::Contains(BodyId id) const { return impl_->Find(id) != nullptr; }

void RigidBodyWorld::Step(float seconds) {
    // Also turns away NaN, which fails the comparison.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    // No substeps: the caller already runs fixed steps.
    impl_->world.stepSimulation(seconds, 0);
}

std::optional<BodyPose> RigidBodyWorld::Pose(BodyId id) const {
    Slot* slot = impl_->Find(id);
    if (!slot) return {};
    const btTransform& transform = slot->body->getWorldTransform();
    const btQuaternion q = transform.getRotation();
    // glm::quat takes w first, btQuaternion takes it last; SetPose converts the other way.
    return BodyPose{ToGlm(transform.getOrigin()), glm::quat(q.w(), q.x(), q.y(), q.z())};
}

// Rebuilds translation * rotation * scale for a dynamic body. The Dynamic check also proves the id
// live, so the pose below has a value.
std::optional<glm::mat4> RigidBodyWorld::ObjectToWorld(BodyId id) const {
    if (!impl_->Dynamic(id)) return {};
    const std::optional<BodyPose> pose = Pose(id);
    glm::mat4 m = glm::mat4_cast(pose->rotation);
    // Scaling the columns applies scale before rotation, and a negative x scale restores the
    // mirror AddBody took out.
    for (int i = 0; i < 3; ++i) m[i] *= impl_->slots.At(id.index).scale[i];
    m[3] = glm::vec4(pose->position, 1.0f);
    return m;
}

bool RigidBodyWorld::SetPose(BodyId id, const BodyPose& pose) {
    Slot* slot = impl_->Find(id);
    if (!slot || !IsFinite(pose.position)) return false;
    // Bullet expects a unit quaternion for a rotation.
    const glm::quat q = glm::normalize(pose.rotation);
    const btTransform transform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
    slot->body->setWorldTransform(transform);
    // Keeps Bullet's interpolation state from staying behind at the old pose.
    slot->body->setInterpolationWorldTransform(transform);
    // A sleeping body would otherwise hang at its new place without falling. Its velocity is not
    // changed by the move.
    slot->body->activate(true);
    // Refreshes the broadphase box at once instead of leaving it around the old position.
    impl_->world.updateSingleAabb(slot->body.get());
    return true;
}

std::optional<glm::vec3> RigidBodyWorld::Velocity(BodyId id) const {
    const btRigidBody* body = impl_->Dynamic(id);
    if (!body) return {};
    return ToGlm(body->getLinearVelocity());
}

std::optional<glm::vec3> RigidBodyWorld::AngularVelocity(BodyId id) const {
    const btRigidBody* body = impl_->Dynamic(id);
    if (!body) return {};
    return ToGlm(body->getAngularVelocity());
}

bool RigidBodyWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
    btRigidBody* body = impl_->Dynamic(id);
    if (!body || !IsFinite(velocity)) return false;
    // The factor zeroes locked axes, as in AddBody.
    body->setLinearVelocity(ToBullet(velocity) * body->getLinearFactor());
    // Without waking, a sleeping body would not act on its new velocity.
    body->activate(true);
    return true;
}

bool RigidBodyWorld::SetAngularVelocity(BodyId id, glm::vec3 angularVelocity) {
    btRigidBody* body = impl_->Dynamic(id);
    if (!body || !IsFinite(angularVelocity)) return false;
    body->setAngularVelocity(ToBullet(angularVelocity) * body->getAngularFactor());
    body->activate(true);
    return true;
}

bool RigidBodyWorld::IsSleeping(BodyId id) const {
    Slot* slot = impl_->Find(id);
    if (!slot) return false;
    // Static boxes count as asleep, whereas a stale id gives false.
    return slot->isStatic || slot->body->getActivationState() == ISLAND_SLEEPING;
}

bool RigidBodyWorld::WakeUp(BodyId id) {
    btRigidBody* body = impl_->Dynamic(id);
    if (!body) return false;
    body->activate(true);
    return true;
}

}  // namespace engine::physics
