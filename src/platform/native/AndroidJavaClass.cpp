/*
 * Forwards static field reads and static calls on a named Java class to the current NativeBridge,
 * looked up again for each call. With no bridge, callers get a result that reports an
 * UnsatisfiedLinkError, so they handle it like a Java exception.
 */
#include "platform/native/AndroidJavaClass.h"

AndroidJavaObject AndroidJavaClass::GetStatic(const std::string& field, std::string* error) const {
    NativeBridge* bridge = NativeBridge::Current();
    JavaResult r = bridge ? bridge->GetStaticObject(mName, field)
                          : JavaResult::Throw("UnsatisfiedLinkError: no native side");
    // Written on success too, so text from an earlier call does not linger.
    if (error) *error = r.exception;
    if (r.threw() || !r.value) return AndroidJavaObject();
    return AndroidJavaObject(*r.value);
}

JavaResult AndroidJavaClass::CallStatic(const std::string& method,
                                        const std::vector<std::string>& args) const {
    JavaResult r = CallStaticString(method, args);
    // Drops any returned value but keeps the exception.
    r.value.reset();
    return r;
}

JavaResult AndroidJavaClass::CallStaticString(const std::string& method,
                                              const std::vector<std::string>& args) const {
    NativeBridge* bridge = NativeBridge::Current();
    if (!bridge) return JavaResult::Throw("UnsatisfiedLinkError: no native side");
    return bridge->CallStatic(mName, method, args);
}

AndroidJavaObject AndroidJavaClass::CurrentActivity(std::string* error) {
    return AndroidJavaClass(PLAYER_CLASS).GetStatic(CURRENT_ACTIVITY, error);
}
