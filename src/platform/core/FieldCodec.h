#pragma once
#include <fmt/core.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EnumTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// Non-template reads and writes of a JSON value, so that the codecs' templates, instantiated in
// every source that registers a type, need the value type by name only.
namespace JsonField {
bool IsNull(const Json& j);
bool IsArray(const Json& j);
bool IsObject(const Json& j);
size_t Size(const Json& j);
const Json& At(const Json& j, size_t i);
// The text a value is, or null when it is none.
const std::string* Text(const Json& j);
// The text of member `key` of an object ({"ref": "Path"}), or null.
const std::string* TextMember(const Json& j, const char* key);
// Calls `each` for every member of an object, in order, until it returns false; false then.
bool ForEachMember(const Json& j, const std::function<bool(const std::string&, const Json&)>& each);
// An integer that fits an int.
bool Int(const Json& j, int& out);
std::string Dump(const Json& j);

void SetNull(Json& out);
void SetArray(Json& out);
// A new null element at the end of an array.
Json& Append(Json& array);
void SetObject(Json& out);
Json& Member(Json& object, const std::string& key);
void SetBool(Json& out, bool v);
void SetInt(Json& out, int64_t v);
void SetUnsigned(Json& out, uint64_t v);
void SetNumber(Json& out, double v);
void SetText(Json& out, const std::string& v);
void SetNumbers(Json& out, const float* v, size_t count);

// A whole number in [min, max] (as T's limits): its bits, which the caller casts to T.
bool ReadInteger(const Json& j, int64_t min, uint64_t max, uint64_t& bits, LoadContext& ctx);
// A finite number no larger than max in size.
bool ReadNumber(const Json& j, double max, double& out, LoadContext& ctx);
} // namespace JsonField

// How one C++ field type is read from and written to data. Reads check the JSON type and
// report through the context; writes give what a read accepts.
template <class T, class Enable = void> struct FieldCodec;

// Whether a field type reads the same for every instance of a template, so its value may be
// converted once: no object references inside (a nested registered type may hold some).
template <class T> struct FieldIsValue : std::bool_constant<!std::is_base_of_v<Reflected, T>> {};
// A path is looked up through the context of each read, so the same JSON can lead to a different
// object in each instance.
template <class T> struct FieldIsValue<Ref<T>> : std::false_type {};
// A container is as shareable as its elements: a vector of Ref is not a value, nor is a map of
// such vectors.
template <class E> struct FieldIsValue<std::vector<E>> : FieldIsValue<E> {};
template <class E> struct FieldIsValue<std::map<std::string, E>> : FieldIsValue<E> {};

template <> struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& v, LoadContext& ctx);
    static void Write(bool v, Json& out) { JsonField::SetBool(out, v); }
};

// A value that does not fit T is refused, never wrapped.
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& v, LoadContext& ctx) {
        uint64_t bits = 0;
        if (!JsonField::ReadInteger(j, static_cast<int64_t>(std::numeric_limits<T>::min()),
                                    static_cast<uint64_t>(std::numeric_limits<T>::max()), bits, ctx))
            return false;
        v = static_cast<T>(bits);
        return true;
    }
    static void Write(T v, Json& out) {
        if constexpr (std::is_unsigned_v<T>) {
            JsonField::SetUnsigned(out, v);
        } else {
            JsonField::SetInt(out, v);
        }
    }
};

// A finite number that fits T (1e39 is no float).
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& v, LoadContext& ctx) {
        double d = 0;
        if (!JsonField::ReadNumber(j, static_cast<double>(std::numeric_limits<T>::max()), d, ctx))
            return false;
        v = static_cast<T>(d);
        return true;
    }
    static void Write(T v, Json& out) { JsonField::SetNumber(out, v); }
};

template <> struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& v, LoadContext& ctx);
    static void Write(const std::string& v, Json& out) { JsonField::SetText(out, v); }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && KlEnum<E>>> {
    static bool Read(const Json& j, E& v, LoadContext& ctx) {
        const EnumTable& t = KlEnumTable(static_cast<E*>(nullptr));
        int value = 0;
        const std::string* name = JsonField::Text(j);
        if ((name && t.ValueOf(*name, value)) || (!name && JsonField::Int(j, value) && t.NameOf(value))) {
            v = static_cast<E>(value);
            return true;
        }
        return ctx.Fail(fmt::format("'{}' is not a value of this enumeration", JsonField::Dump(j)));
    }
    static void Write(E v, Json& out) {
        const std::string* n = KlEnumTable(static_cast<E*>(nullptr)).NameOf(static_cast<int>(v));
        if (n) {
            JsonField::SetText(out, *n);
        } else {
            JsonField::SetInt(out, static_cast<int>(v));
        }
    }
};

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                size_t* count = nullptr);

template <> struct FieldCodec<Vector2> {
    static bool Read(const Json& j, Vector2& v, LoadContext& ctx) { return ReadFloats(j, &v.x, 2, 2, ctx); }
    static void Write(const Vector2& v, Json& out) { JsonField::SetNumbers(out, &v.x, 2); }
};

template <> struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& v, LoadContext& ctx) { return ReadFloats(j, &v.x, 3, 3, ctx); }
    static void Write(const Vector3& v, Json& out) { JsonField::SetNumbers(out, &v.x, 3); }
};

// Three numbers are Euler angles in degrees; four are x, y, z, w (not all zero).
template <> struct FieldCodec<Quaternion> {
    static bool Read(const Json& j, Quaternion& v, LoadContext& ctx);
    static void Write(const Quaternion& v, Json& out) {
        Vector3 e = v.eulerAngles();
        JsonField::SetNumbers(out, &e.x, 3);
    }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& v, LoadContext& ctx);
    static void Write(const Color& v, Json& out) { JsonField::SetNumbers(out, &v.r, 4); }
};

template <class E> struct FieldCodec<std::vector<E>> {
    static bool Read(const Json& j, std::vector<E>& v, LoadContext& ctx) {
        if (!JsonField::IsArray(j)) return ctx.Fail("expected a list");
        std::vector<E> out(JsonField::Size(j));
        for (size_t i = 0; i < out.size(); ++i) {
            if (!FieldCodec<E>::Read(JsonField::At(j, i), out[i], ctx)) return false;
        }
        v = std::move(out);
        return true;
    }
    static void Write(const std::vector<E>& v, Json& out) {
        JsonField::SetArray(out);
        for (const auto& e : v)
            FieldCodec<E>::Write(e, JsonField::Append(out));
    }
};

template <class E> struct FieldCodec<std::map<std::string, E>> {
    static bool Read(const Json& j, std::map<std::string, E>& v, LoadContext& ctx) {
        if (!JsonField::IsObject(j)) return ctx.Fail("expected an object of named values");
        std::map<std::string, E> out;
        if (!JsonField::ForEachMember(j, [&](const std::string& k, const Json& item) {
                return FieldCodec<E>::Read(item, out[k], ctx);
            }))
            return false;
        v = std::move(out);
        return true;
    }
    static void Write(const std::map<std::string, E>& v, Json& out) {
        JsonField::SetObject(out);
        for (const auto& [k, e] : v)
            FieldCodec<E>::Write(e, JsonField::Member(out, k));
    }
};

// {"ref": "Path/To/Child"}: an object of the same template (or its component of the field's
// type); null for none.
template <class T> struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        if (JsonField::IsNull(j)) {
            v = nullptr;
            return true;
        }
        const std::string* path = JsonField::TextMember(j, "ref");
        if (!path) return ctx.Fail("expected {\"ref\": \"path\"} or null");
        if (!ctx.resolveRef) return ctx.Fail("references are not allowed here");
        GameObject* go = ctx.resolveRef(*path);
        if (!go) return ctx.Fail(fmt::format("reference '{}' names no object", *path));
        T* target = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            target = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            target = go->transform();
        } else {
            target = go->GetComponent<T>();
        }
        if (!target) return ctx.Fail(fmt::format("object '{}' has no component of the field's type", *path));
        v = Ref<T>(target);
        return true;
    }
    static void Write(const Ref<T>&, Json& out) { JsonField::SetNull(out); }
};

// Reads {"asset": "path"} or null into a resource of the given type: an error in data for a path
// with nothing there (a dangling reference), but for media (a picture, a sound), which read as
// none with one warning: the panel shows without its icon, the event plays no sound.
// `isType` tells whether a loaded resource is of the field's type.
bool ReadAsset(const Json& j, std::type_index type, bool (*isType)(const Asset*), std::shared_ptr<Asset>& v,
               LoadContext& ctx);
void WriteAsset(const Asset* v, Json& out);

// {"asset": "Prefabs/FX/Blood"}: a resource; null for none.
template <class T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static bool Read(const Json& j, std::shared_ptr<T>& v, LoadContext& ctx) {
        std::shared_ptr<Asset> asset;
        auto isType = [](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; };
        if (!ReadAsset(j, std::type_index(typeid(T)), isType, asset, ctx)) return false;
        v = std::dynamic_pointer_cast<T>(asset);
        return true;
    }
    static void Write(const std::shared_ptr<T>& v, Json& out) { WriteAsset(v.get(), out); }
};

// A registered plain type nested inside a field (a list of sound entries, say).
bool ReadNested(std::type_index type, Reflected& v, const Json& j, LoadContext& ctx);
void WriteNested(std::type_index type, const Reflected& v, Json& out);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_base_of_v<Reflected, T> && !std::is_base_of_v<Object, T> &&
                                      !std::is_base_of_v<Asset, T>>> {
    static bool Read(const Json& j, T& v, LoadContext& ctx) { return ReadNested(typeid(T), v, j, ctx); }
    static void Write(const T& v, Json& out) { WriteNested(typeid(T), v, out); }
};
