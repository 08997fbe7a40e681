#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/JsonFwd.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Reflected.h"

class Component;

// Sets a field to a value converted beforehand (see FieldInfo::compile).
using FieldSetter = std::function<void(Reflected&)>;

// One data field of a registered type: read from and written to JSON.
struct FieldInfo {
    std::string name;
    std::function<bool(Reflected&, const Json&, LoadContext&)> read;
    // Converts a value once for a template built many times, so each instance is set without
    // reading data again. Unset for values that depend on the instance (object references).
    std::function<bool(const Json&, FieldSetter&, LoadContext&)> compile;
    std::function<void(const Reflected&, Json& out)> write;
    std::optional<double> min, max;
    // Out-of-range numbers read as the nearest bound (with a warning) instead of failing:
    // for stored player data, where a hand-edited value must not cost the whole record.
    bool clamp = false;
    // A template that adds the component must give this field.
    bool required = false;
};

// A method callable by name with one text argument (messages from the native side).
struct MethodInfo {
    std::string name;
    std::function<void(Reflected&, const std::string&)> call;
};

struct TypeInfo {
    std::string name;
    std::string baseName;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Reflected>()> create; // unset for abstract types
    // As create, for component types: a template build adds many and needs no cast.
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<bool(const Reflected&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Checks a component of this type once its template is built and every field is read
    // (nothing awoken yet): a content error fails the load through the context.
    std::function<bool(const Reflected&, LoadContext&)> check;
    bool isComponent = false;

    const TypeInfo* Base() const;
    // Searches this type and then its bases.
    const FieldInfo* FindField(const std::string& field) const;
    const MethodInfo* FindMethod(const std::string& method) const;
    bool IsA(const std::string& typeName) const;

private:
    // The base once found: lookups by name are the bulk of a template build otherwise.
    mutable const TypeInfo* mBase = nullptr;
};

// Class names to factories, data fields and methods. Filled by static registration
// (KL_REGISTER) before main; read-only afterwards.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    TypeInfo& Add(const std::string& name, std::type_index type);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    // The most derived registered type of an object.
    const TypeInfo* TypeOf(const Reflected& object) const { return Find(std::type_index(typeid(object))); }
    std::unique_ptr<Reflected> Create(const std::string& name) const;

    // Reads every member of `data` into the object's fields; unknown fields are errors.
    bool ReadFields(const TypeInfo& type, Reflected& object, const Json& data, LoadContext& ctx) const;
    // Reads one named field, with its range check.
    bool ReadField(const TypeInfo& type, Reflected& object, const std::string& name, const Json& value,
                   LoadContext& ctx) const;
    // As ReadField for a field already found (ctx.field names it).
    bool ReadField(const FieldInfo& field, Reflected& object, const Json& value, LoadContext& ctx) const;
    // Checks and converts one value of a found field once; `set` stays empty when the field must
    // be read per instance (FieldInfo::compile unset).
    bool CompileField(const FieldInfo& field, const Json& value, FieldSetter& set, LoadContext& ctx) const;
    Json WriteFields(const TypeInfo& type, const Reflected& object) const;

private:
    std::map<std::string, TypeInfo> mByName;
    std::map<std::type_index, std::string> mByType;
};
