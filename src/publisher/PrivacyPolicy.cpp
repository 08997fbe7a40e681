/*
 * Makes the button field and the open method reachable by name through reflection, and leaves the
 * opening of the page to ZelvoUtils.
 */
#include "publisher/PrivacyPolicy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "publisher/ZelvoUtils.h"

KL_REGISTER(PrivacyPolicy, MonoBehaviour) {
    t.Field("privacyBtn", &PrivacyPolicy::privacyBtn);
    t.Method("OpenPrivacyURL", &PrivacyPolicy::OpenPrivacyURL);
}

void PrivacyPolicy::Start() {
    gameObject()->SetActive(false);
}
void PrivacyPolicy::OpenPrivacyURL() {
    ZelvoUtils::OpenPrivacyURL();
}
