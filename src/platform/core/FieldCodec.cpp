/*
 * Converts between JSON values and C++ field values, doing the work behind the codec templates. A
 * read checks the JSON type first, then the range or length, then stores the result; a mismatch
 * ends in ctx.Fail, whose result is handed back to the caller. The small JsonField functions are
 * steps that the templates combine, and several count on the caller having checked the type
 * already. Assets go through Resources and nested types through TypeRegistry, so both must be able
 * to serve the type before a field that uses it is read.
 */
#include "platform/core/FieldCodec.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Json.h"

namespace JsonField {
bool IsNull(const Json& j) {
    return j.is_null();
}
bool IsArray(const Json& j) {
    return j.is_array();
}
bool IsObject(const Json& j) {
    return j.is_object();
}
// A scalar counts as 1 and null as 0, so a list reader must test IsArray first.
size_t Size(const Json& j) {
    return j.size();
}
// There is no bounds check: i must be below Size(j).
const Json& At(const Json& j, size_t i) {
    return j[i];
}

// The pointer leads into j itself, so it must not outlive j or a change to it.
const std::string* Text(const Json& j) {
    return j.is_string() ? j.get_ptr<const std::string*>() : nullptr;
}

const std::string* TextMember(const Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : Text(*it);
}

bool ForEachMember(const Json& j, const std::function<bool(const std::string&, const Json&)>& each) {
    // items() also walks arrays, giving indices as keys, which is why the map codec tests IsObject
    // beforehand.
    for (const auto& [k, item] : j.items()) {
        if (!each(k, item)) return false;
    }
    return true;
}

// Whether a JSON integer lies in [min, max]; a value that does not is refused, never wrapped.
bool FitsInteger(const Json& j, int64_t min, uint64_t max) {
    // Unsigned values are compared as such, since one above the int64_t maximum would turn
    // negative in the signed read below.
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= max;
    const int64_t v = j.get<int64_t>();
    // The sign test comes before the cast: -1 cast to uint64_t would be the largest value and fail
    // against max.
    return v >= min && (v < 0 || static_cast<uint64_t>(v) <= max);
}

bool Int(const Json& j, int& out) {
    if (!j.is_number_integer() ||
        !FitsInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return false;
    out = j.get<int>();
    return true;
}

std::string Dump(const Json& j) {
    return j.dump();
}

void SetNull(Json& out) {
    out = nullptr;
}
void SetArray(Json& out) {
    out = Json::array();
}
// The reference may dangle once another element is appended, so fill each element before adding
// the next.
Json& Append(Json& array) {
    return array.emplace_back();
}
void SetObject(Json& out) {
    out = Json::object();
}
Json& Member(Json& object, const std::string& key) {
    return object[key];
}
void SetBool(Json& out, bool v) {
    out = v;
}
void SetInt(Json& out, int64_t v) {
    out = v;
}
void SetUnsigned(Json& out, uint64_t v) {
    out = v;
}
void SetNumber(Json& out, double v) {
    out = v;
}
void SetText(Json& out, const std::string& v) {
    out = v;
}

void SetNumbers(Json& out, const float* v, size_t count) {
    out = Json::array();
    for (size_t i = 0; i < count; ++i)
        out.push_back(v[i]);
}

bool ReadInteger(const Json& j, int64_t min, uint64_t max, uint64_t& bits, LoadContext& ctx) {
    if (!j.is_number_integer()) return ctx.Fail("expected an integer");
    if (!FitsInteger(j, min, max))
        return ctx.Fail(fmt::format("{} does not fit a whole number from {} to {}", j.dump(), min, max));
    // A negative number keeps its two's complement bits: -1 becomes 64 set bits, and the caller's
    // cast to a signed T gives -1 again.
    bits = j.is_number_unsigned() ? j.get<uint64_t>() : static_cast<uint64_t>(j.get<int64_t>());
    return true;
}

bool ReadNumber(const Json& j, double max, double& out, LoadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number");
    const double v = j.get<double>();
    // NaN needs the isfinite test, because NaN > max is false.
    if (!std::isfinite(v) || std::fabs(v) > max)
        return ctx.Fail(fmt::format("{} is not a finite number", j.dump()));
    out = v;
    return true;
}
} // namespace JsonField

bool FieldCodec<bool>::Read(const Json& j, bool& v, LoadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    v = j.get<bool>();
    return true;
}

bool FieldCodec<std::string>::Read(const Json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a text");
    v = j.get<std::string>();
    return true;
}

// `out` must have room for maxCount floats. Elements beyond the list's length keep the caller's
// defaults, and a failure midway leaves the earlier ones already overwritten.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                size_t* count) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        return ctx.Fail(minCount == maxCount
                            ? fmt::format("expected a list of {} numbers", minCount)
                            : fmt::format("expected a list of {} to {} numbers", minCount, maxCount));
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.Fail("expected numbers in the list");
        double v = 0;
        if (!JsonField::ReadNumber(j[i], std::numeric_limits<float>::max(), v, ctx)) return false;
        out[i] = static_cast<float>(v);
    }
    if (count) *count = j.size();
    return true;
}

bool FieldCodec<Quaternion>::Read(const Json& j, Quaternion& v, LoadContext& ctx) {
    float f[4] = {0, 0, 0, 1};
    size_t n = 0;
    if (!ReadFloats(j, f, 3, 4, ctx, &n)) return false;
    // Compares the squared length, so anything shorter than 1e-6 is refused before normalized()
    // has to scale it.
    if (n == 4 && f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3] < 1e-12f)
        return ctx.Fail("a rotation of four numbers cannot be all zero");
    v = n == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion{f[0], f[1], f[2], f[3]}.normalized();
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return ctx.Fail("expected a colour like \"#RRGGBB\"");
        char* end = nullptr;
        unsigned long x = std::strtoul(s.c_str() + 1, &end, 16);
        // strtoul stops at the first character it cannot use, so "#12G456" leaves end at the G.
        if (*end != '\0') return ctx.Fail("expected a colour like \"#RRGGBB\"");
        // Six digits get an opaque alpha: "#FF8000" gives 0xFF8000, then 0xFF8000FF, which reads
        // as 1, 0.502, 0, 1.
        if (s.size() == 7) x = (x << 8) | 0xff;
        v = Color(((x >> 24) & 0xff) / 255.0f, ((x >> 16) & 0xff) / 255.0f, ((x >> 8) & 0xff) / 255.0f,
                  (x & 0xff) / 255.0f);
        return true;
    }
    // With three numbers the fourth stays 1, so the colour is opaque.
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, f, 3, 4, ctx)) return false;
    v = Color(f[0], f[1], f[2], f[3]);
    return true;
}

bool ReadAsset(const Json& j, std::type_index type, bool (*isType)(const Asset*), std::shared_ptr<Asset>& v,
               LoadContext& ctx) {
    // Cleared first, so null, missing media and failures all leave the field without an asset.
    v = nullptr;
    if (j.is_null()) return true;
    const std::string* path = JsonField::TextMember(j, "asset");
    if (!path) return ctx.Fail("expected {\"asset\": \"path\"} or null");
    const bool media = Resources::IsMedia(type);
    if (!Resources::Exists(*path)) {
        if (!media) return ctx.Fail(fmt::format("no resource at '{}'", *path));
        Resources::WarnMissingMedia(*path);
        return true;
    }
    v = Resources::LoadAs(*path, type);
    // A resource of another type is dropped here; for media that means an empty field and a
    // successful read, otherwise the error below.
    if (v && !isType(v.get())) v = nullptr;
    if (!v && !media)
        return ctx.Fail(fmt::format(
            "resource '{}' did not load (its own error is above) or is not of the field's type", *path));
    return true;
}

void WriteAsset(const Asset* v, Json& out) {
    out = v ? Json{{"asset", v->path}} : Json(nullptr);
}

bool ReadNested(std::type_index type, Reflected& v, const Json& j, LoadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info) return ctx.Fail("type is not registered");
    // Kept as a copy and put back after success and failure alike, so the caller's context names
    // the outer field again.
    std::string field = ctx.field;
    bool ok = TypeRegistry::Get().ReadFields(*info, v, j, ctx);
    ctx.field = field;
    return ok;
}

void WriteNested(std::type_index type, const Reflected& v, Json& out) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    // An unregistered type is written as null, whereas reading one is an error.
    out = info ? TypeRegistry::Get().WriteFields(*info, v) : Json(nullptr);
}
