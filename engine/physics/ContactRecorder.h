#pragma once
// Box2D's contact callbacks run inside the step, where bodies cannot change. This listener
// only writes down what began and ended, with weak references to the colliders, for the
// world to deliver once the step is over.
#include <unordered_set>
#include <vector>

#include <box2d/b2_world_callbacks.h>
#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/physics/ContactPoint2D.h"

class b2Body;
class b2Contact;
class b2Fixture;

namespace engine {

class Collider2D;

struct ContactEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind = Kind::Enter;
  bool trigger = false;
  Ref<Collider2D> a, b;  // Box2D's fixture A and B
  glm::vec2 velocityA{0, 0}, velocityB{0, 0};
  glm::vec2 normal{0, 0};  // from A to B
  int pointCount = 0;
  ContactPoint2D points[2];  // normals from A to B; flipped per receiver on delivery
};

class ContactRecorder : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Fills an event for a contact as it is now; `keep` takes weak references to the colliders
  // (events that wait for a later delivery need them).
  static bool Describe(b2Contact* contact, ContactEvent::Kind kind, bool keep, ContactEvent& out);
  static Collider2D* ColliderOf(const b2Fixture* fixture);

  std::vector<ContactEvent>& events() { return events_; }
  bool BegunSinceDelivery(b2Contact* contact) const { return begun_.count(contact) != 0; }
  // (Emptying a set that is empty would still wipe its buckets.)
  void ClearBegun() {
    if (!begun_.empty()) begun_.clear();
  }
  // Nothing is recorded while the world is torn down.
  void SetRecording(bool on) { recording_ = on; }
  // While contacts are delivered, handlers may destroy bodies: the contacts that end then are
  // remembered so that none is touched after Box2D freed it.
  void WatchEnds(bool on) {
    watchEnds_ = on;
    if (!ended_.empty()) ended_.clear();
  }
  bool EndedWhileWatching(b2Contact* contact) const { return ended_.count(contact) != 0; }
  // The bodies of the contacts begun since the last clear (a sleeping body joined to a moving
  // one), for the world to look at after the step.
  const std::vector<b2Body*>& begunBodies() const { return begunBodies_; }
  void ClearBegunBodies() { begunBodies_.clear(); }
  // Contacts begun or ended so far (sensors' too): none in a step means no body was woken by
  // a contact there.
  long touchChanges() const { return touchChanges_; }

 private:
  std::vector<ContactEvent> events_;
  std::vector<b2Body*> begunBodies_;
  std::unordered_set<b2Contact*> begun_;  // membership only: never iterated (order would vary)
  std::unordered_set<b2Contact*> ended_;
  long touchChanges_ = 0;
  bool recording_ = true;
  bool watchEnds_ = false;
};

}  // namespace engine
