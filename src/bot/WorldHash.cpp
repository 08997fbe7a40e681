/*
 * Folds the object tree, the stored level and the frame count into one 64-bit number, with a
 * single hash state passed through the recursive walk, so sibling order counts as much as content.
 */
#include "bot/WorldHash.h"

#include <fmt/format.h>

#include <cstring>

#include "flow/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
// FNV-1a, 64 bits.
class Fnv {
public:
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            mHash ^= b[i];
            mHash *= 1099511628211ull;
        }
    }
    template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
    // The terminating zero is hashed too, which keeps the end of a name apart from the bytes that
    // follow it.
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    uint64_t Get() const { return mHash; }

private:
    uint64_t mHash = 14695981039346656037ull;
};

void HashObject(Fnv& h, const GameObject* go) {
    h.Text(go->name);
    h.Value(go->activeSelf());
    const Transform* t = go->transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    // Each float goes in by itself, so padding inside the vector types cannot reach the hash.
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
        h.Value(f);
    for (int i = 0; i < t->childCount(); ++i)
        HashObject(h, t->GetChild(i)->gameObject());
}
} // namespace

uint64_t WorldHash::Compute() {
    Fnv h;
    for (const GameObject* root : Engine::Get().ActiveScene().GetRootGameObjects())
        HashObject(h, root);
    h.Value(PlayerData::Instance()->CurrentLevel);
    h.Value(Time::frameCount);
    return h.Get();
}

std::string WorldHash::Text(uint64_t pHash) {
    return fmt::format("{:016x}", pHash);
}
