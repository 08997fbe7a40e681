#pragma once
#include <functional>
#include <string>

class GameObject;

// Where a data value is being read from, for error messages that name the file, the object and
// the field; and how references inside that file are resolved.
struct LoadContext {
    std::string file;
    std::string object;
    std::string field;
    // Finds an object by a path relative to the current template root; unset where references
    // make no sense (records, configuration assets).
    std::function<GameObject*(const std::string& path)> resolveRef;
    std::string error;

    // Records the first error and returns false, so readers can `return ctx.Fail(...)`.
    bool Fail(const std::string& message);
    bool Failed() const { return !error.empty(); }
};
