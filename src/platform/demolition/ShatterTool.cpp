/*
 * Cuts an object's box into smaller boxes and builds a game object for each, placed so that
 * together they fill the original shape. Fragment works out the box, gets the pieces from Cut,
 * creates them under a new root and has CopyVisuals clone the listed components through their
 * registered JSON fields. The root is remembered in mRoot, so a repeated call returns it instead
 * of cutting again.
 */
#include "platform/demolition/ShatterTool.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Reflect.h"
#include "platform/demolition/ShatterFragment.h"
#include "platform/physics/BoxCollider.h"

KL_REGISTER(ShatterTool, MonoBehaviour) {
    t.Field("pieceCount", &ShatterTool::pieceCount).Range(2, 1024);
    t.Field("seed", &ShatterTool::seed);
    t.Field("copyComponents", &ShatterTool::copyComponents);
}

KL_REGISTER(ShatterFragment, MonoBehaviour) {
    t.Field("innerFaces", &ShatterFragment::innerFaces).Range(0, 63);
}

namespace {

float& At(Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vector3 Divide(const Vector3& a, const Vector3& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

float VolumeOf(const ShatterTool::Piece& p) {
    Vector3 d = p.max - p.min;
    return d.x * d.y * d.z;
}

} // namespace

// Repeatedly splits the largest piece across its longest side, at a random point in its middle
// third, so pieces stay chunky (no slivers) and sizes vary.
std::vector<ShatterTool::Piece> ShatterTool::Cut(const Vector3& min, const Vector3& max, int count,
                                                 uint32_t seed) {
    std::vector<Piece> pieces{{min, max, 0}};
    uint32_t state = seed * 2654435761u + 12345u;
    auto next01 = [&state] {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped and the other 24 fit a float exactly, so the result is at
        // least 0 and stays below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    while (static_cast<int>(pieces.size()) < count) {
        auto largest = std::max_element(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
            return VolumeOf(a) < VolumeOf(b);
        });
        Piece a = *largest;
        Vector3 d = a.max - a.min;
        int axis = d.x >= d.y && d.x >= d.z ? 0 : (d.y >= d.z ? 1 : 2);
        // The cut falls between 35% and 65% of the side: on a side from 0 to 2 with next01() at
        // 0.5 it lands at 1.0.
        float cut = At(a.min, axis) + At(d, axis) * (0.35f + 0.3f * next01());
        Piece b = a;
        At(a.max, axis) = cut;
        // The lower half gains a cut face on its + side and the upper half on its - side. For y
        // (axis 1) these are bits 3 and 2, values 8 and 4, as ShatterFragment numbers them; faces
        // from earlier cuts stay set in both halves.
        a.innerFaces |= 1 << (axis * 2 + 1);
        At(b.min, axis) = cut;
        b.innerFaces |= 1 << (axis * 2);
        *largest = a;
        // May reallocate the vector and invalidate `largest`, so the lower half is written back
        // first.
        pieces.push_back(b);
    }
    return pieces;
}

GameObject* ShatterTool::Fragment() {
    if (mRoot) return mRoot.Get();
    GameObject* go = gameObject();
    Transform* t = transform();
    auto* box = GetComponent<BoxCollider>();
    Vector3 size = box ? box->size() : Vector3::one();
    Vector3 center = box ? box->center() : Vector3::zero();
    std::vector<Piece> pieces =
        Cut(center - size * 0.5f, center + size * 0.5f, pieceCount, static_cast<uint32_t>(seed));

    // The root has unit scale; the object's scale is baked into the pieces.
    GameObject* root = GameObject::Create(go->name + "_root", t->parent());
    root->layer = go->layer;
    root->tag = go->tag;
    root->transform()->SetLocalPosition(t->localPosition());
    root->transform()->SetLocalRotation(t->localRotation());
    Vector3 scale = t->localScale();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        GameObject* piece = GameObject::Create(go->name + "_" + std::to_string(i), root->transform());
        piece->layer = go->layer;
        piece->tag = go->tag;
        // The piece's scale shrinks the object's box (and a mesh drawn in it) to the piece.
        Vector3 ratio = Divide(p.max - p.min, size);
        Vector3 mid = (p.min + p.max) * 0.5f;
        // Scaling also moves the box centre, so that shift is taken off to land the collider on
        // the piece's middle. With a unit box centred on 0 and object scale 2, the piece from x
        // -0.5 to 0 has ratio 0.5 and middle -0.25, giving position -0.5 and scale 1.
        piece->transform()->SetLocalPosition(Vector3::Scale(scale, mid - Vector3::Scale(center, ratio)));
        piece->transform()->SetLocalScale(Vector3::Scale(scale, ratio));
        auto* collider = piece->AddComponent<BoxCollider>();
        collider->SetSize(size);
        collider->SetCenter(center);
        if (box) collider->SetMaterial(box->material());
        auto* fragment = piece->AddComponent<ShatterFragment>();
        fragment->innerFaces = p.innerFaces;
        fragment->innerMaterial = mInnerMaterial;
        CopyVisuals(piece);
    }
    mRoot = root;
    return root;
}

void ShatterTool::CopyVisuals(GameObject* piece) const {
    const TypeRegistry& registry = TypeRegistry::Get();
    for (const auto& c : gameObject()->Components()) {
        const TypeInfo* info = registry.TypeOf(*c);
        if (!info ||
            std::find(copyComponents.begin(), copyComponents.end(), info->name) == copyComponents.end())
            continue;
        Json data = registry.WriteFields(*info, *c);
        Component* copy = piece->AddComponent(*info);
        if (!copy) continue;
        LoadContext ctx;
        ctx.file = "ShatterTool";
        ctx.object = piece->name;
        // A failed read only warns: the copy stays on the piece with whatever fields were set
        // before the error.
        if (!registry.ReadFields(*info, *copy, data, ctx))
            Debug::LogWarning("Fragment copy of {}: {}", info->name, ctx.error);
    }
}
