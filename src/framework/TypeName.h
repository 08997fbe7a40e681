#pragma once
#include <string>
#include <typeinfo>

#include "platform/core/TypeRegistry.h"

// The short class name of T: its registered name, else the demangled C++ name.
std::string DemangledName(const std::type_info& type);

template <class T> std::string TypeNameOf() {
    if (const TypeInfo* info = TypeRegistry::Get().Find<T>()) return info->name;
    return DemangledName(typeid(T));
}
