#pragma once
// What a behaviour learns about a collision in OnCollisionEnter2D/Stay2D/Exit2D. It is seen
// from the receiving object: `collider`, `rigidbody` and `gameObject` are the incoming (other)
// side, `otherCollider` and `otherRigidbody` the receiving side. Valid during the callback.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;         // the other object's collider
  Collider2D* otherCollider = nullptr;    // the receiving object's collider
  Rigidbody2D* rigidbody = nullptr;       // the body of `collider`, null for a static collider
  Rigidbody2D* otherRigidbody = nullptr;  // the body of `otherCollider`
  GameObject* gameObject = nullptr;       // the other object (its body's object when it has one)
  // The other body's velocity minus the receiving body's, when the contact began (at the exit
  // for OnCollisionExit2D).
  glm::vec2 relativeVelocity{0, 0};
  std::vector<ContactPoint2D> contacts;  // empty on exit
  int contactCount = 0;

  const ContactPoint2D& GetContact(int index) const { return contacts.at(size_t(index)); }
};

}  // namespace engine
