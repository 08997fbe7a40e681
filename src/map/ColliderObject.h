#pragma once

class Collider;
class GameObject;

// The object a contact's collider sits on; null for none.
GameObject* ColliderObject(Collider* pCollider);
