#pragma once
// The Box2D world of one scene. (Placeholder until the physics module lands.)
namespace engine {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  // One fixed step of `seconds`; contacts are recorded, not delivered.
  void Step(float seconds);
  // Delivers the contacts recorded by the last step to the behaviours.
  void DeliverContacts();
};

}  // namespace engine
