#pragma once
// The Box2D world of one live scene. The engine steps it at the fixed rate; before each step
// the bodies take up what code did to their transforms, after it the transforms take up the
// bodies' poses. Only what changed is looked at: before the step the bodies and colliders
// whose transform, settings or shape were written since, after it the bodies Box2D may have
// moved (when nothing was written and no contact began or ended, only those awake before it),
// so a pile asleep costs next to nothing. Contacts are recorded during the step and delivered
// to the behaviours only afterwards, so that their handlers may freely create, destroy and
// disable bodies.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Collision2D.h"

class b2Body;
class b2Contact;
class b2World;

namespace engine {

class Collider2D;
class Component;
class ContactRecorder;
class Rigidbody2D;
struct ContactEvent;

class PhysicsWorld {
 public:
  // The world of the scene a component lives in; none in a template's store.
  static PhysicsWorld* Of(const Component& c);

  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step of `seconds`; contacts are recorded, not delivered.
  void Step(float seconds);
  // Delivers the contacts recorded since the last delivery to the behaviours, and a stay to
  // the pairs that were already touching.
  void DeliverContacts();
  // Applies transforms moved by code and changed collider fields to the bodies now, as the
  // next step would (queries call it so they see the scene as it is).
  void SyncTransforms();

  glm::vec2 gravity() const;
  void SetGravity(const glm::vec2& gravity);
  long stepCount() const { return steps_; }

  // The Box2D world itself, for tools and benchmarks that read it (bodies are written to
  // through the components, which tell the world).
  b2World& box2d() { return *world_; }
  // True while Box2D is inside a step (bodies cannot be changed then).
  bool locked() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // Looked at before the next step (or query).
  void Mark(Rigidbody2D& body);
  void Mark(Collider2D& collider);
  // Code wrote to Box2D's bodies outside a step (a push, a new or lost shape, a body woken or
  // put to sleep): which bodies are awake is found again after the next step.
  void BodiesWritten() { awakeKnown_ = false; }
  void Sync(float dt, bool inStep);
  // After a step in which no contact began or ended (the recorder counts them): whether it
  // could wake no body, with no joints and no touching contact joining a body awake before it
  // to one asleep (Box2D's islands grow only along those).
  bool AwakeKeptToThemselves() const;
  // Takes up the step in the transforms of every body it may have moved; `onlyAwake`: none but
  // those awake before it can have moved or woken.
  void TakeUpStep(bool onlyAwake);
  // Whether a contact of a body awake after the step may be delivered as staying.
  bool MayDeliverStays() const;
  static bool MayWantStay(Collider2D* collider);
  bool AwakeAfterStep(const b2Body* body) const;
  // The touching pairs with a body awake, into staying_; `asAfterStep`: awake as the last step
  // left it (handlers may have woken or stopped bodies since).
  void CollectStaying(bool asAfterStep);
  void DeliverStays();
  void Deliver(Collider2D* a, Collider2D* b, const ContactEvent& event);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::vector<Rigidbody2D*> bodies_;    // every component owning a body, in creation order
  std::vector<Collider2D*> colliders_;  // every enabled collider
  std::uint64_t added_ = 0;             // bodies and colliders added so far, for their order
  // Waiting to be looked at before the next step, and those being looked at (reused).
  std::vector<Rigidbody2D*> pendingBodies_, syncingBodies_;
  std::vector<Collider2D*> pendingColliders_, syncingColliders_;
  // After a step: the bodies to look at after the next one too, and those looked at now.
  std::vector<Rigidbody2D*> again_, movedBodies_;
  std::vector<Rigidbody2D*> awake_;  // awake after the last step
  bool awakeKnown_ = false;          // ... and no body was written to since
  bool steppedSinceDelivery_ = false;
  // Reused between deliveries.
  std::vector<ContactEvent> delivering_;
  std::vector<b2Contact*> staying_;
  Collision2D collision_;
  long steps_ = 0;
};

}  // namespace engine
