#include "platform/physics/internal/BodyShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

Vector3 AbsScale(const Transform* t) {
    Vector3 s = t->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

} // namespace

std::unique_ptr<btCollisionShape> BodyShapes::ShapeOf(const Collider* c, float& thin) {
    Vector3 s = AbsScale(c->transform());
    if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
        Vector3 h = Vector3::Scale(box->size(), s) * 0.5f;
        auto shape = std::make_unique<btBoxShape>(ToBt(h));
        thin = std::min({h.x, h.y, h.z});
        shape->setMargin(std::min(0.04f, thin * 0.2f));
        return shape;
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
        thin = sphere->scaledRadius();
        return std::make_unique<btSphereShape>(thin);
    }
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(c)) {
        float r = cap->scaledRadius();
        float cyl = std::max(0.0f, cap->scaledHeight() - 2 * r);
        thin = r;
        switch (cap->direction()) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cyl);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cyl);
        default:
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
    }
    thin = 0.5f;
    return std::make_unique<btSphereShape>(0.5f);
}

btTransform BodyShapes::ShapePose(const Collider* c) {
    return btTransform(ToBt(c->transform()->rotation()), ToBt(c->worldCenter()));
}

// The colliders' shapes, their poses in the body's frame and their volumes (their shares of its
// mass) into the working lists; returns the smallest half extent among them.
float BodyShapes::Make(const std::vector<Collider*>& colliders, const btTransform& toLocal) {
    mShapes.clear();
    mLocals.clear();
    mMasses.clear();
    float thin = std::numeric_limits<float>::max();
    for (Collider* c : colliders) {
        float t = 0;
        mShapes.push_back(ShapeOf(c, t));
        thin = std::min(thin, t);
        mLocals.push_back(toLocal * ShapePose(c));
        mMasses.push_back(std::max(c->Volume(), 1e-9f));
    }
    return thin;
}

// The centre of mass and principal axes of the shapes made (principal, in the body's frame) and
// the inertia at a mass of 1. One shape stays plain; several make a compound around the centre
// of mass, on its principal axes.
std::unique_ptr<btCompoundShape> BodyShapes::CentreOfMass(btTransform& principal, btVector3& unitInertia) {
    if (mShapes.size() == 1) {
        principal = mLocals.front();
        mShapes.front()->calculateLocalInertia(1, unitInertia);
        return nullptr;
    }
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(mShapes.size()));
    for (size_t i = 0; i < mShapes.size(); ++i)
        compound->addChildShape(mLocals[i], mShapes[i].get());
    if (mShapes.empty()) return compound;
    float total = std::accumulate(mMasses.begin(), mMasses.end(), 0.0f);
    for (btScalar& m : mMasses)
        m /= total;
    compound->calculatePrincipalAxisTransform(mMasses.data(), principal, unitInertia);
    btTransform inv = principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        compound->updateChildTransform(i, inv * mLocals[static_cast<size_t>(i)], false);
    compound->recalculateLocalAabb();
    return compound;
}

// The body takes the shapes made.
void BodyShapes::HandTo(PhysObject& o, std::unique_ptr<btCompoundShape> compound) {
    btRigidBody* rb = o.rigid();
    rb->setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get()) : mShapes.front().get());
    o.compound = std::move(compound);
    // The old shapes go only now that the body holds the new ones; both lists keep their room.
    std::swap(o.children, mShapes);
    mShapes.clear();
}
