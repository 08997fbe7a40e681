#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/FieldCodec.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/TypeRegistry.h"

// Describes a registered type's data fields and named methods.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : mInfo(info) {}

    // A data field bound to a member; returns a builder to give it a numeric range.
    // The member may belong to a plain base of T (a settings struct the component inherits).
    template <class M, class Owner> TypeBuilder& Field(const std::string& name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](Reflected& o, const Json& j, LoadContext& ctx) {
            return FieldCodec<M>::Read(j, static_cast<T&>(o).*member, ctx);
        };
        f.write = [member](const Reflected& o, Json& out) {
            FieldCodec<M>::Write(static_cast<const T&>(o).*member, out);
        };
        if constexpr (FieldIsValue<M>::value && std::is_copy_constructible_v<M>) {
            f.compile = [member](const Json& j, FieldSetter& set, LoadContext& ctx) {
                M v{};
                if (!FieldCodec<M>::Read(j, v, ctx)) return false;
                set = [member, v = std::move(v)](Reflected& o) { static_cast<T&>(o).*member = v; };
                return true;
            };
        }
        mInfo.fields.push_back(std::move(f));
        return *this;
    }
    // A field read and written through accessors (a property).
    template <class V>
    TypeBuilder& Property(const std::string& name, V (T::*getter)() const, void (T::*setter)(V)) {
        using Plain = std::remove_cvref_t<V>;
        FieldInfo f;
        f.name = name;
        f.read = [setter](Reflected& o, const Json& j, LoadContext& ctx) {
            Plain v{};
            if (!FieldCodec<Plain>::Read(j, v, ctx)) return false;
            (static_cast<T&>(o).*setter)(v);
            return true;
        };
        f.write = [getter](const Reflected& o, Json& out) {
            FieldCodec<Plain>::Write((static_cast<const T&>(o).*getter)(), out);
        };
        if constexpr (FieldIsValue<Plain>::value && std::is_copy_constructible_v<Plain>) {
            f.compile = [setter](const Json& j, FieldSetter& set, LoadContext& ctx) {
                Plain v{};
                if (!FieldCodec<Plain>::Read(j, v, ctx)) return false;
                set = [setter, v = std::move(v)](Reflected& o) { (static_cast<T&>(o).*setter)(v); };
                return true;
            };
        }
        mInfo.fields.push_back(std::move(f));
        return *this;
    }
    // Range check for the last field added (for a vector or list field: each of its numbers).
    TypeBuilder& Range(double min, double max) {
        mInfo.fields.back().min = min;
        mInfo.fields.back().max = max;
        return *this;
    }
    // As Range, but a stored value outside it reads as the nearest bound, with a warning.
    TypeBuilder& Clamp(double min, double max) {
        Range(min, max);
        mInfo.fields.back().clamp = true;
        return *this;
    }
    TypeBuilder& Min(double min) {
        mInfo.fields.back().min = min;
        return *this;
    }
    // The last field added must be given by every template that adds the component.
    TypeBuilder& Required() {
        mInfo.fields.back().required = true;
        return *this;
    }
    // A content check run on each templated component after its fields are read (see
    // TypeInfo::check); it reports through ctx.Fail with ctx.field naming the field at fault.
    TypeBuilder& Check(std::function<bool(const T&, LoadContext&)> check) {
        mInfo.check = [check = std::move(check)](const Reflected& o, LoadContext& ctx) {
            return check(static_cast<const T&>(o), ctx);
        };
        return *this;
    }
    // A method callable by name, taking no argument or one text.
    TypeBuilder& Method(const std::string& name, void (T::*method)(const std::string&)) {
        mInfo.methods.push_back(
            {name, [method](Reflected& o, const std::string& a) { (static_cast<T&>(o).*method)(a); }});
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*method)(std::string)) {
        mInfo.methods.push_back(
            {name, [method](Reflected& o, const std::string& a) { (static_cast<T&>(o).*method)(a); }});
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*method)()) {
        mInfo.methods.push_back(
            {name, [method](Reflected& o, const std::string&) { (static_cast<T&>(o).*method)(); }});
        return *this;
    }

private:
    TypeInfo& mInfo;
};

template <class T, class Base>
bool RegisterType(const char* name, const char* baseName, void (*describe)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Reflected, T>);
    TypeInfo& info = TypeRegistry::Get().Add(name, std::type_index(typeid(T)));
    if constexpr (!std::is_same_v<Base, Reflected>) info.baseName = baseName;
    info.isComponent = std::is_base_of_v<Component, T>;
    info.isInstance = [](const Reflected& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = []() -> std::unique_ptr<Reflected> {
            auto p = std::make_unique<T>();
            if constexpr (std::is_base_of_v<MonoBehaviour, T>) p->InitEntryMask(EntryMaskOf<T>());
            return p;
        };
        if constexpr (std::is_base_of_v<Component, T>) {
            info.createComponent = []() -> std::unique_ptr<Component> {
                auto p = std::make_unique<T>();
                if constexpr (std::is_base_of_v<MonoBehaviour, T>) p->InitEntryMask(EntryMaskOf<T>());
                return p;
            };
        }
    }
    TypeBuilder<T> builder(info);
    describe(builder);
    return true;
}

// Registers a class by name with its base: `KL_REGISTER(Role, KickableUnit) { t.Field(...); }`.
// Fields of registered bases are found through the base's name, so bases register too (in any
// order). A base that is not registered (a template base) is named Reflected.
#define KL_REGISTER(Type, Base)                                                                              \
    static void KlDescribe_##Type(TypeBuilder<Type>&);                                                       \
    [[maybe_unused]] static const bool kKlRegistered_##Type =                                                \
        RegisterType<Type, Base>(#Type, #Base, &KlDescribe_##Type);                                          \
    static void KlDescribe_##Type([[maybe_unused]] TypeBuilder<Type>& t)
