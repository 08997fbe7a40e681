/*
 * Answers a component's transform, name and tag from its GameObject, which must already be
 * attached because no call tests for null.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

Transform* Component::transform() const {
    return mGameObject->transform();
}
const std::string& Component::name() const {
    return mGameObject->name;
}
const std::string& Component::tag() const {
    return mGameObject->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return mGameObject->tag == t;
}
