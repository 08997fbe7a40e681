/*
 * Keeps the table of registered types and moves values between JSON and objects through their
 * fields. A read finds the field in the type or its bases, applies the field's range rule and
 * hands the result to the field's own reader. Compiling takes the same path but yields a setter
 * that can be applied to objects later. The first failure ends a read, and the context tells which
 * field it was. Bases are linked by name when first needed, so types may register in any order,
 * but a base's fields are found only once it has registered.
 */
#include "platform/core/TypeRegistry.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Json.h"

TypeRegistry& TypeRegistry::Get() {
    // Types register from static initialisers in many files, whose order is not fixed; a local
    // static exists by the time the first of them calls.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
    // A name added again gets its existing entry back, along with the fields and methods already
    // in it.
    TypeInfo& info = mByName[name];
    info.name = name;
    info.type = type;
    mByType.insert_or_assign(type, name);
    return info;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = mByName.find(name);
    return it == mByName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = mByType.find(type);
    return it == mByType.end() ? nullptr : Find(it->second);
}

std::unique_ptr<Reflected> TypeRegistry::Create(const std::string& name) const {
    const TypeInfo* info = Find(name);
    // An abstract type, or one without a default constructor, is registered but has no create, so
    // it gives null like an unknown name.
    if (!info || !info->create) return nullptr;
    return info->create();
}

namespace {

// A range applies to a number, and to each number of a list (every axis of a size, say).
bool InRange(const FieldInfo& field, const Json& value, LoadContext& ctx) {
    if (!field.min && !field.max) return true;
    if (value.is_array()) {
        for (const Json& e : value) {
            if (!InRange(field, e, ctx)) return false;
        }
        return true;
    }
    // Text, booleans and objects pass here; whether they suit the field is left to its reader.
    // Bounds are inclusive: with Range(0, 1) the list [0.5, 1] passes and [0.5, 2] fails at the 2.
    if (!value.is_number()) return true;
    double v = value.get<double>();
    if ((field.min && v < *field.min) || (field.max && v > *field.max)) {
        return ctx.Fail(fmt::format("value {} is out of range", v));
    }
    return true;
}

// The value with every number (of a list or of named values too) moved into the field's range.
// Integers stay integers; a non-finite or huge number goes to the nearest bound, a whole bound
// as an integer (so 1e30 in an int field reads as the largest int it is said to read as).
Json Clamped(const FieldInfo& field, const Json& value, bool& changed) {
    if (value.is_array() || value.is_object()) {
        Json out = value;
        for (auto& e : out)
            e = Clamped(field, e, changed);
        return out;
    }
    if (!value.is_number()) return value;
    double v = value.get<double>();
    // A missing bound becomes infinite, so one comparison serves fields with a minimum, a maximum
    // or both.
    double lo = field.min.value_or(-HUGE_VAL), hi = field.max.value_or(HUGE_VAL);
    if (v >= lo && v <= hi) return value;
    changed = true;
    double bound = v < lo ? lo : hi;
    // The limit keeps a whole bound inside int64_t, which ends near 9.22e18, and rules out
    // infinity. With Clamp(0, 10), 12.7 becomes the integer 10 and [-1, 5, 12] becomes [0, 5, 10];
    // with Clamp(0, 0.5), 0.75 becomes 0.5.
    const bool whole = std::nearbyint(bound) == bound && std::fabs(bound) < 9.0e18;
    if (value.is_number_integer() || whole) return static_cast<int64_t>(bound);
    return bound;
}

} // namespace

bool TypeRegistry::ReadFields(const TypeInfo& type, Reflected& object, const Json& data,
                              LoadContext& ctx) const {
    if (!data.is_object()) return ctx.Fail(fmt::format("expected an object of {} fields", type.name));
    for (const auto& [key, value] : data.items()) {
        // The key "type" is reserved and skipped, so a field of that name cannot be set this way.
        if (key == "type") continue;
        // Fields read before the failing one keep their new values, and ctx.field still names the
        // culprit.
        if (!ReadField(type, object, key, value, ctx)) return false;
    }
    // Cleared so that a later failure in the same context is not blamed on the last field read.
    ctx.field.clear();
    return true;
}

bool TypeRegistry::ReadField(const TypeInfo& type, Reflected& object, const std::string& name,
                             const Json& value, LoadContext& ctx) const {
    // Set before the look-up, so the error for an unknown name carries it too.
    ctx.field = name;
    const FieldInfo* field = type.FindField(name);
    if (!field) return ctx.Fail(fmt::format("{} has no field '{}'", type.name, name));
    return ReadField(*field, object, value, ctx);
}

namespace {

// The value a field reads after its range rule: the value itself, or a copy moved into range.
const Json* RangedValue(const FieldInfo& field, const Json& value, Json& clamped, LoadContext& ctx) {
    if (!field.clamp) return InRange(field, value, ctx) ? &value : nullptr;
    bool changed = false;
    clamped = Clamped(field, value, changed);
    if (changed) {
        Debug::LogWarning("{}, object '{}', field '{}': {} is out of range; read as {}", ctx.file, ctx.object,
                          field.name, value.dump(), clamped.dump());
    }
    // Points into the caller's own Json, which therefore has to outlive the use of the result.
    return &clamped;
}

} // namespace

bool TypeRegistry::ReadField(const FieldInfo& field, Reflected& object, const Json& value,
                             LoadContext& ctx) const {
    Json clamped;
    const Json* ranged = RangedValue(field, value, clamped, ctx);
    return ranged && field.read(object, *ranged, ctx);
}

bool TypeRegistry::CompileField(const FieldInfo& field, const Json& value, FieldSetter& set,
                                LoadContext& ctx) const {
    // Emptied first because a field without compile still returns true after its range check:
    // success with an empty set means there is no setter to call.
    set = nullptr;
    Json clamped;
    const Json* ranged = RangedValue(field, value, clamped, ctx);
    if (!ranged) return false;
    return !field.compile || field.compile(*ranged, set, ctx);
}

Json TypeRegistry::WriteFields(const TypeInfo& type, const Reflected& object) const {
    Json out = Json::object();
    for (const TypeInfo* t = &type; t; t = t->Base()) {
        for (const FieldInfo& f : t->fields) {
            // Goes from the type to its bases, so a field redeclared in a derived type wins over
            // the base's, the same choice FindField makes on reading.
            if (!out.contains(f.name) && f.write) f.write(object, out[f.name]);
        }
    }
    return out;
}

const TypeInfo* TypeInfo::Base() const {
    // Only a base that was found is remembered. Until it registers, each call looks again and the
    // chain ends here.
    if (mBase || baseName.empty()) return mBase;
    mBase = TypeRegistry::Get().Find(baseName);
    return mBase;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    // The nearest type comes first, so a derived field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == method) return &m;
        }
    }
    return nullptr;
}

// A type counts as itself. Names are compared along the registered chain, so a base class that
// never registered does not match, even though the C++ class derives from it.
bool TypeInfo::IsA(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        if (t->name == typeName) return true;
    }
    return false;
}
