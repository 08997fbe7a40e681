#pragma once
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EnumTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// How one C++ field type is read from and written to data. Reads check the JSON type and
// report through the context; writes give what a read accepts.
template <class T, class Enable = void> struct FieldCodec;

// Whether a field type reads the same for every instance of a template, so its value may be
// converted once: no object references inside (a nested registered type may hold some).
template <class T> struct FieldIsValue : std::bool_constant<!std::is_base_of_v<Reflected, T>> {};
template <class T> struct FieldIsValue<Ref<T>> : std::false_type {};
template <class E> struct FieldIsValue<std::vector<E>> : FieldIsValue<E> {};
template <class E> struct FieldIsValue<std::map<std::string, E>> : FieldIsValue<E> {};

template <> struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) return ctx.Fail("expected true or false");
        v = j.get<bool>();
        return true;
    }
    static Json Write(bool v) { return v; }
};

// Whether a JSON integer fits T; a value that does not is refused, never wrapped.
template <class T> bool FitsInteger(const Json& j) {
    if (j.is_number_unsigned())
        return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    const int64_t v = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
        return v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    } else {
        return v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
               v <= static_cast<int64_t>(std::numeric_limits<T>::max());
    }
}

// A finite number that fits T (1e39 is no float).
template <class T> bool FitsFloat(const Json& j) {
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max());
}

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_number_integer()) return ctx.Fail("expected an integer");
        if (!FitsInteger<T>(j)) {
            return ctx.Fail(fmt::format("{} does not fit a whole number from {} to {}", j.dump(),
                                        std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        }
        v = j.get<T>();
        return true;
    }
    static Json Write(T v) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_number()) return ctx.Fail("expected a number");
        if (!FitsFloat<T>(j)) return ctx.Fail(fmt::format("{} is not a finite number", j.dump()));
        v = j.get<T>();
        return true;
    }
    static Json Write(T v) { return v; }
};

template <> struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Fail("expected a text");
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && KlEnum<E>>> {
    static bool Read(const Json& j, E& v, LoadContext& ctx) {
        const EnumTable& t = KlEnumTable(static_cast<E*>(nullptr));
        int value = 0;
        if (j.is_string() && t.ValueOf(j.get<std::string>(), value)) {
            v = static_cast<E>(value);
            return true;
        }
        if (j.is_number_integer() && FitsInteger<int>(j) && t.NameOf(j.get<int>())) {
            v = static_cast<E>(j.get<int>());
            return true;
        }
        return ctx.Fail(fmt::format("'{}' is not a value of this enumeration", j.dump()));
    }
    static Json Write(E v) {
        const std::string* n = KlEnumTable(static_cast<E*>(nullptr)).NameOf(static_cast<int>(v));
        return n ? Json(*n) : Json(static_cast<int>(v));
    }
};

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                size_t* count = nullptr);

template <> struct FieldCodec<Vector2> {
    static bool Read(const Json& j, Vector2& v, LoadContext& ctx) { return ReadFloats(j, &v.x, 2, 2, ctx); }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};

template <> struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& v, LoadContext& ctx) { return ReadFloats(j, &v.x, 3, 3, ctx); }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Three numbers are Euler angles in degrees; four are x, y, z, w (not all zero).
template <> struct FieldCodec<Quaternion> {
    static bool Read(const Json& j, Quaternion& v, LoadContext& ctx);
    static Json Write(const Quaternion& v) {
        Vector3 e = v.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& v, LoadContext& ctx);
    static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class E> struct FieldCodec<std::vector<E>> {
    static bool Read(const Json& j, std::vector<E>& v, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Fail("expected a list");
        std::vector<E> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<E>::Read(j[i], out[i], ctx)) return false;
        }
        v = std::move(out);
        return true;
    }
    static Json Write(const std::vector<E>& v) {
        Json out = Json::array();
        for (const auto& e : v)
            out.push_back(FieldCodec<E>::Write(e));
        return out;
    }
};

template <class E> struct FieldCodec<std::map<std::string, E>> {
    static bool Read(const Json& j, std::map<std::string, E>& v, LoadContext& ctx) {
        if (!j.is_object()) return ctx.Fail("expected an object of named values");
        std::map<std::string, E> out;
        for (const auto& [k, item] : j.items()) {
            if (!FieldCodec<E>::Read(item, out[k], ctx)) return false;
        }
        v = std::move(out);
        return true;
    }
    static Json Write(const std::map<std::string, E>& v) {
        Json out = Json::object();
        for (const auto& [k, e] : v)
            out[k] = FieldCodec<E>::Write(e);
        return out;
    }
};

// {"ref": "Path/To/Child"}: an object of the same template (or its component of the field's
// type); null for none.
template <class T> struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            return ctx.Fail("expected {\"ref\": \"path\"} or null");
        }
        if (!ctx.resolveRef) return ctx.Fail("references are not allowed here");
        std::string path = j["ref"].get<std::string>();
        GameObject* go = ctx.resolveRef(path);
        if (!go) return ctx.Fail(fmt::format("reference '{}' names no object", path));
        T* target = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            target = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            target = go->transform();
        } else {
            target = go->GetComponent<T>();
        }
        if (!target) return ctx.Fail(fmt::format("object '{}' has no component of the field's type", path));
        v = Ref<T>(target);
        return true;
    }
    static Json Write(const Ref<T>&) { return nullptr; }
};

// {"asset": "Prefabs/FX/Blood"}: a resource; null for none. A path with nothing there is an
// error in data (a dangling reference), but for media (a picture, a sound), which read as none
// with one warning: the panel shows without its icon, the event plays no sound.
template <class T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static bool Read(const Json& j, std::shared_ptr<T>& v, LoadContext& ctx) {
        v = nullptr;
        if (j.is_null()) return true;
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
            return ctx.Fail("expected {\"asset\": \"path\"} or null");
        }
        std::string path = j["asset"].get<std::string>();
        const bool media = Resources::IsMedia(std::type_index(typeid(T)));
        if (!Resources::Exists(path)) {
            if (!media) return ctx.Fail(fmt::format("no resource at '{}'", path));
            Resources::WarnMissingMedia(path);
            return true;
        }
        v = Resources::Load<T>(path);
        if (!v && !media)
            return ctx.Fail(fmt::format("resource '{}' did not load (its own error is above) or is not of "
                                        "the field's type",
                                        path));
        return true;
    }
    static Json Write(const std::shared_ptr<T>& v) { return v ? Json{{"asset", v->path}} : Json(nullptr); }
};

// A registered plain type nested inside a field (a list of sound entries, say).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_base_of_v<Reflected, T> && !std::is_base_of_v<Object, T> &&
                                      !std::is_base_of_v<Asset, T>>> {
    static bool Read(const Json& j, T& v, LoadContext& ctx) {
        const TypeInfo* info = TypeRegistry::Get().Find<T>();
        if (!info) return ctx.Fail("type is not registered");
        std::string field = ctx.field;
        bool ok = TypeRegistry::Get().ReadFields(*info, v, j, ctx);
        ctx.field = field;
        return ok;
    }
    static Json Write(const T& v) {
        const TypeInfo* info = TypeRegistry::Get().Find<T>();
        return info ? TypeRegistry::Get().WriteFields(*info, v) : Json(nullptr);
    }
};
