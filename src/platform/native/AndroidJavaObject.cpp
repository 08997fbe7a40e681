/*
 * Funnels both kinds of call through CallString, which checks the handle and the installed native
 * side before passing on the id, method and arguments.
 */
#include "platform/native/AndroidJavaObject.h"

JavaResult AndroidJavaObject::Call(const std::string& method, const std::vector<std::string>& args) const {
    JavaResult r = CallString(method, args);
    // Only the text is dropped; an exception stays, so threw() still reports a failed call.
    r.value.reset();
    return r;
}

JavaResult AndroidJavaObject::CallString(const std::string& method,
                                         const std::vector<std::string>& args) const {
    if (IsNull()) return JavaResult::Throw("NullPointerException: call of " + method + " on a null object");
    NativeBridge* bridge = NativeBridge::Current();
    if (!bridge) return JavaResult::Throw("UnsatisfiedLinkError: no native side");
    return bridge->CallMethod(mId, method, args);
}
