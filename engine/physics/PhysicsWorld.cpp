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
  body.world_ = this;
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
}

void PhysicsWorld::Add(Collider2D& collider) {
  collider.world_ = this;
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  collider.world_ = nullptr;
}

void PhysicsWorld::Sync(float dt, bool inStep) {
  // By index: a collider rebuilt here may bring a body into existence.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PreStep(dt, inStep);
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->PreStep();
}

void PhysicsWorld::SyncTransforms() {
  if (!world_->IsLocked()) Sync(0, false);
}

void PhysicsWorld::Step(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds) || world_->IsLocked()) return;
  Sync(seconds, true);
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  ++steps_;
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PostStep();
}

void PhysicsWorld::DeliverContacts() {
  // Events that handlers cause (bodies disabled or destroyed) are recorded for the next delivery.
  delivering_.clear();
  delivering_.swap(recorder_->events());
  // Pairs touching since before the last step stay. They are delivered from the live contact
  // (within this call nothing is deleted, and a contact a handler ends is known).
  staying_.clear();
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    // Resting bodies that went to sleep report nothing until woken.
    if (!c->GetFixtureA()->GetBody()->IsAwake() && !c->GetFixtureB()->GetBody()->IsAwake()) continue;
    if (!recorder_->BegunSinceDelivery(c)) staying_.push_back(c);
  }
  recorder_->ClearBegun();
  recorder_->WatchEnds(true);
  for (const ContactEvent& e : delivering_) Deliver(e.a.get(), e.b.get(), e);
  ContactEvent stay;
  for (b2Contact* c : staying_) {
    if (recorder_->EndedWhileWatching(c)) continue;
    Collider2D* a = ContactRecorder::ColliderOf(c->GetFixtureA());
    Collider2D* b = ContactRecorder::ColliderOf(c->GetFixtureB());
    if (!WantsStay(a) && !WantsStay(b)) continue;
    if (ContactRecorder::Describe(c, ContactEvent::Kind::Stay, false, stay)) Deliver(a, b, stay);
  }
  recorder_->WatchEnds(false);
  delivering_.clear();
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
