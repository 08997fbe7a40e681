#pragma once
#include <string>
#include <vector>

#include "platform/native/NativeBridge.h"

// A handle to an object on the Java side (the running activity). Calls go to the installed
// native side; with none, or for a null handle, they report an exception instead.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(std::string id) : mId(std::move(id)) {}

    bool IsNull() const { return mId.empty(); }
    const std::string& Id() const { return mId; }
    // A method with no result.
    JavaResult Call(const std::string& method, const std::vector<std::string>& args = {}) const;
    // A method with a text result.
    JavaResult CallString(const std::string& method, const std::vector<std::string>& args = {}) const;

private:
    std::string mId;
};
