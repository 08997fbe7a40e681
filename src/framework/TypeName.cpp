/*
 * Makes a readable class name from a type's mangled name, without its namespaces.
 */
#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the buffer with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    size_t colon = full.rfind("::");
    // "map::Room" becomes "Room".
    return colon == std::string::npos ? full : full.substr(colon + 2);
}
