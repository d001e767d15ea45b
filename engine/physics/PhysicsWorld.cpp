#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

PhysicsWorld* PhysicsWorld::Of(const Component& c) {
  Scene* s = c.gameObject().scene();
  return s ? s->physics() : nullptr;
}

namespace {

bool Gone(const Collider2D* c) { return !c || c->destroyPending() || c->gameObject().destroyPending(); }

// Every component of the collider's object, and of its body's object when the collider sits
// on a child. Components added by a handler wait for the next event.
template <class F>
void ForEachReceiver(Collider2D& self, F&& call) {
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
  for (GameObject* g : objects) {
    if (!g || !g->activeInHierarchy() || g->destroyPending()) continue;
    const size_t count = g->components().size();
    for (size_t i = 0; i < count && i < g->components().size(); ++i) {
      Component* c = g->components()[i].get();
      if (!c->destroyPending()) call(*c);
    }
  }
}

// Whether any receiver of the collider's events may have a handler for a contact that stays
// (one that turned out to have none is not asked again): a resting pile need not describe
// its contacts every step.
bool WantsStay(const Collider2D* self) {
  if (!self) return false;
  bool wants = false;
  ForEachReceiver(const_cast<Collider2D&>(*self),
                  [&](Component& c) { wants = wants || c.mayRun(Component::kCollisionStayHook); });
  return wants;
}

}  // namespace

// Whether any component that would receive the collider's contacts may have a stay handler,
// kept per collider until the trees' shape changes or its body does. Objects that are not
// active count too: activating one changes nothing here.
bool PhysicsWorld::MayWantStay(Collider2D* c) {
  if (!c) return false;
  const std::uint64_t version = Transform::shapeVersion();
  // A collider in a touching contact is built: its body is the one it is on.
  if (c->built_ && !c->mayWantStay_ && c->stayVersion_ == version && c->stayBody_ == c->rigidbody_) return false;
  const Rigidbody2D* body = c->attachedRigidbody();
  bool wants = false;
  const GameObject* objects[2] = {&c->gameObject(), body ? &body->gameObject() : nullptr};
  for (const GameObject* g : objects)
    if (g)
      for (const auto& component : g->components()) wants = wants || component->mayRun(Component::kCollisionStayHook);
  c->stayVersion_ = version;
  c->stayBody_ = body;
  c->mayWantStay_ = wants;
  return wants;
}

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), recorder_(std::make_unique<ContactRecorder>()) {
  world_->SetContactListener(recorder_.get());
}

PhysicsWorld::~PhysicsWorld() {
  recorder_->SetRecording(false);
  // Components still here belong to objects kept across a scene load: they lose their
  // bodies with this world and take new ones in the world of their new scene.
  const std::vector<Rigidbody2D*> bodies = std::move(bodies_);
  const std::vector<Collider2D*> colliders = std::move(colliders_);
  bodies_.clear();
  colliders_.clear();
  for (Rigidbody2D* rb : bodies) rb->WorldGone();
  for (Collider2D* c : colliders) c->WorldGone();
  world_->SetContactListener(nullptr);
  world_.reset();
  for (Rigidbody2D* rb : bodies) rb->Rehome();
  for (Collider2D* c : colliders) c->Rehome();
}

bool PhysicsWorld::locked() const { return world_->IsLocked(); }

glm::vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(const glm::vec2& g) {
  if (std::isfinite(g.x) && std::isfinite(g.y)) world_->SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsWorld::Add(Rigidbody2D& body) {
  BodiesWritten();
  body.world_ = this;
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) {
    bodies_.push_back(&body);
    body.order_ = added_++;
  }
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
  BodiesWritten();
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
  if (body.pending_)
    pendingBodies_.erase(std::remove(pendingBodies_.begin(), pendingBodies_.end(), &body), pendingBodies_.end());
  body.pending_ = false;
  again_.erase(std::remove(again_.begin(), again_.end(), &body), again_.end());
  awake_.erase(std::remove(awake_.begin(), awake_.end(), &body), awake_.end());
  body.visited_ = -1;
  body.awakeAt_ = -1;
}

void PhysicsWorld::Add(Collider2D& collider) {
  collider.world_ = this;
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
    colliders_.push_back(&collider);
    collider.order_ = added_++;
  }
}

void PhysicsWorld::Remove(Collider2D& collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  if (collider.pending_)
    pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), &collider),
                            pendingColliders_.end());
  collider.pending_ = false;
  collider.world_ = nullptr;
}

void PhysicsWorld::Mark(Rigidbody2D& body) {
  if (body.pending_) return;
  body.pending_ = true;
  pendingBodies_.push_back(&body);
}

void PhysicsWorld::Mark(Collider2D& collider) {
  if (collider.pending_) return;
  collider.pending_ = true;
  pendingColliders_.push_back(&collider);
}

namespace {

// In the order they were added, as a walk over all of them would take them (a body under
// another takes up its pose after its parent's). The lists are short and nearly in order.
template <class T, class Order>
void InOrder(std::vector<T*>& list, Order order) {
  for (size_t i = 1; i < list.size(); ++i) {
    T* item = list[i];
    size_t j = i;
    for (; j > 0 && order(list[j - 1]) > order(item); --j) list[j] = list[j - 1];
    list[j] = item;
  }
}

}  // namespace

void PhysicsWorld::Sync(float dt, bool inStep) {
  if (pendingBodies_.empty() && pendingColliders_.empty()) return;
  BodiesWritten();  // what is looked at may be moved, woken or rebuilt
  // Bodies first, then colliders, as before every step. What is marked while bodies are looked
  // at (a collider below a body placed by MovePosition) is looked at with the colliders now;
  // what the colliders mark (a body made for a rebuilt collider) waits for the next time.
  syncingBodies_.swap(pendingBodies_);
  InOrder(syncingBodies_, [](const Rigidbody2D* rb) { return rb->order_; });
  for (Rigidbody2D* rb : syncingBodies_) {
    rb->pending_ = false;
    rb->PreStep(dt, inStep);
    // A move asked for happens in a step; a kinematic body following a move is let go after it.
    if (rb->hasMoveTarget_ || rb->hasRotateTarget_) Mark(*rb);
    if (rb->following_) again_.push_back(rb);
  }
  syncingBodies_.clear();
  syncingColliders_.swap(pendingColliders_);
  InOrder(syncingColliders_, [](const Collider2D* c) { return c->order_; });
  for (Collider2D* c : syncingColliders_) {
    if (!c->pending_) continue;  // taken out of the world since it was marked
    c->pending_ = false;
    c->PreStep();
  }
  syncingColliders_.clear();
}

bool PhysicsWorld::AwakeKeptToThemselves() const {
  if (world_->GetJointCount() != 0) return false;
  // With no contact begun or ended in the step, the touching ones are those it started with.
  const long before = steps_ - 1;
  for (const Rigidbody2D* rb : awake_)
    for (b2ContactEdge* e = rb->body_->GetContactList(); e; e = e->next) {
      const b2Contact* c = e->contact;
      if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
      if (e->other->GetType() == b2_staticBody) continue;
      const auto* other = reinterpret_cast<const Rigidbody2D*>(e->other->GetUserData().pointer);
      if (!other || other->awakeAt_ != before) return false;
    }
  return true;
}

void PhysicsWorld::TakeUpStep(bool onlyAwake) {
  // Box2D moves only awake bodies, and a body it moves stays awake to the end of the step
  // unless its whole island falls asleep there: that island was awake at the start (the
  // bodies looked at after the last step) or joined by a contact begun in this step. When
  // the bodies awake before the step are known and their islands could take in no other,
  // those are all it may have moved or woken; otherwise Box2D's list tells.
  // A pile asleep: nothing was awake, nothing follows a move, no contact began.
  if (onlyAwake && awake_.empty() && again_.empty() && recorder_->begunBodies().empty()) {
    awakeKnown_ = true;
    return;
  }
  movedBodies_.clear();
  auto look = [this](Rigidbody2D* rb) {
    if (rb && rb->visited_ != steps_) {
      rb->visited_ = steps_;
      movedBodies_.push_back(rb);
    }
  };
  if (onlyAwake) {
    for (Rigidbody2D* rb : awake_) look(rb);
  } else {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
      if (b->IsAwake()) look(reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer));
    std::reverse(movedBodies_.begin(), movedBodies_.end());  // Box2D lists the newest first
  }
  for (Rigidbody2D* rb : again_) look(rb);
  for (b2Body* b : recorder_->begunBodies()) look(reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer));
  recorder_->ClearBegunBodies();
  InOrder(movedBodies_, [](const Rigidbody2D* rb) { return rb->order_; });
  again_.clear();
  awake_.clear();
  for (Rigidbody2D* rb : movedBodies_) {
    if (rb->PostStep()) again_.push_back(rb);
    if (rb->body_ && rb->body_->IsAwake()) {
      rb->awakeAt_ = steps_;
      awake_.push_back(rb);
    }
  }
  movedBodies_.clear();
  // A body's own taking up can wake only itself, and it was looked at after that.
  awakeKnown_ = true;
}

bool PhysicsWorld::MayDeliverStays() const {
  // Only contacts with a body awake after the step stay.
  for (const Rigidbody2D* rb : awake_)
    for (b2ContactEdge* e = rb->body_->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
      if (MayWantStay(ContactRecorder::ColliderOf(c->GetFixtureA())) ||
          MayWantStay(ContactRecorder::ColliderOf(c->GetFixtureB())))
        return true;
    }
  return false;
}

bool PhysicsWorld::AwakeAfterStep(const b2Body* b) const {
  const auto* rb = reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
  return rb && rb->awakeAt_ == steps_;
}

void PhysicsWorld::SyncTransforms() {
  if (!world_->IsLocked()) Sync(0, false);
}

void PhysicsWorld::Step(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds) || world_->IsLocked()) return;
  if (!pendingBodies_.empty() || !pendingColliders_.empty()) Sync(seconds, true);
  recorder_->ClearBegunBodies();
  const long touchChanges = recorder_->touchChanges();
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  ++steps_;
  TakeUpStep(awakeKnown_ && recorder_->touchChanges() == touchChanges && AwakeKeptToThemselves());
  steppedSinceDelivery_ = true;
}

void PhysicsWorld::DeliverContacts() {
  // Pairs touching since before the last step stay. They are delivered from the live contact
  // (within this call nothing is deleted, and a contact a handler ends is known). A pile whose
  // parts have no stay handler is not walked at all.
  const bool afterStep = steppedSinceDelivery_;
  steppedSinceDelivery_ = false;
  const bool walk = !afterStep || (!awake_.empty() && MayDeliverStays());
  // Nothing began or ended and nothing may be wanted as staying: nothing to deliver (no contact
  // is remembered as begun or ended either).
  if (!walk && recorder_->events().empty()) return;
  // Events that handlers cause (bodies disabled or destroyed) are recorded for the next delivery.
  delivering_.clear();
  delivering_.swap(recorder_->events());
  const std::uint64_t shape = Transform::shapeVersion();
  staying_.clear();
  if (walk) CollectStaying(false);
  recorder_->WatchEnds(true);
  for (const ContactEvent& e : delivering_) Deliver(e.a.get(), e.b.get(), e);
  // A handler gave an object new parts (one may handle stays): the pairs are taken as they
  // were after the step, less those the handlers ended.
  if (!walk && Transform::shapeVersion() != shape) CollectStaying(true);
  recorder_->ClearBegun();
  if (!staying_.empty()) DeliverStays();
  recorder_->WatchEnds(false);
  delivering_.clear();
}

void PhysicsWorld::DeliverStays() {
  ContactEvent stay;
  for (b2Contact* c : staying_) {
    if (recorder_->EndedWhileWatching(c)) continue;
    Collider2D* a = ContactRecorder::ColliderOf(c->GetFixtureA());
    Collider2D* b = ContactRecorder::ColliderOf(c->GetFixtureB());
    if (!WantsStay(a) && !WantsStay(b)) continue;
    if (ContactRecorder::Describe(c, ContactEvent::Kind::Stay, false, stay)) Deliver(a, b, stay);
  }
}

void PhysicsWorld::CollectStaying(bool asAfterStep) {
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    // Resting bodies that went to sleep report nothing until woken.
    const b2Body* a = c->GetFixtureA()->GetBody();
    const b2Body* b = c->GetFixtureB()->GetBody();
    if (asAfterStep ? !AwakeAfterStep(a) && !AwakeAfterStep(b) : !a->IsAwake() && !b->IsAwake()) continue;
    if (!recorder_->BegunSinceDelivery(c)) staying_.push_back(c);
  }
}

void PhysicsWorld::Deliver(Collider2D* a, Collider2D* b, const ContactEvent& e) {
  for (int side = 0; side < 2; ++side) {
    // Either collider destroyed by now (even by the other side's handler): nothing to tell.
    if (Gone(a) || Gone(b)) return;
    Collider2D& self = side == 0 ? *a : *b;
    Collider2D& other = side == 0 ? *b : *a;
    if (e.trigger) {
      ForEachReceiver(self, [&](Component& c) {
        if (e.kind == ContactEvent::Kind::Enter) c.OnTriggerEnter2D(other);
        else if (e.kind == ContactEvent::Kind::Exit) c.OnTriggerExit2D(other);
      });
      continue;
    }
    Collision2D& collision = collision_;
    collision.collider = &other;
    collision.otherCollider = &self;
    collision.rigidbody = other.attachedRigidbody();
    collision.otherRigidbody = self.attachedRigidbody();
    collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other.gameObject();
    const glm::vec2 mine = side == 0 ? e.velocityA : e.velocityB;
    const glm::vec2 theirs = side == 0 ? e.velocityB : e.velocityA;
    collision.relativeVelocity = theirs - mine;
    // Box2D's normal points from A to B; the receiver's points from the other towards it.
    const float sign = side == 0 ? -1.0f : 1.0f;
    collision.contacts.resize(size_t(e.pointCount));
    for (int i = 0; i < e.pointCount; ++i) {
      collision.contacts[size_t(i)] = e.points[i];
      collision.contacts[size_t(i)].normal = e.points[i].normal * sign;
    }
    collision.contactCount = e.pointCount;
    ForEachReceiver(self, [&](Component& c) {
      switch (e.kind) {
        case ContactEvent::Kind::Enter: c.OnCollisionEnter2D(collision); break;
        case ContactEvent::Kind::Stay:
          if (c.mayRun(Component::kCollisionStayHook)) c.OnCollisionStay2D(collision);
          break;
        case ContactEvent::Kind::Exit: c.OnCollisionExit2D(collision); break;
      }
    });
  }
}

}  // namespace engine
