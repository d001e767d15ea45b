/*
 * Turns Box2D's begin and end callbacks into events that wait until the world takes them after the
 * step. Each event copies velocities and contact points, because the live contact may have changed
 * or been freed by then. The world also calls the describing code directly, for contacts that
 * stay.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"

namespace engine {

Collider2D* ContactRecorder::ColliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool ContactRecorder::Describe(b2Contact* contact, ContactEvent::Kind kind, bool keep, ContactEvent& out) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return false;
  out.kind = kind;
  out.trigger = fa->IsSensor() || fb->IsSensor();
  // Without `keep`, a and b are left as they were; the delivery of stays passes its colliders
  // separately.
  if (keep) {
    out.a = a;
    out.b = b;
  }
  const b2Vec2 va = fa->GetBody()->GetLinearVelocity();
  const b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
  out.velocityA = {va.x, va.y};
  out.velocityB = {vb.x, vb.y};
  out.pointCount = 0;
  out.normal = {0, 0};
  // Triggers and exits carry no points: count and normal stay at the zeros set above.
  if (!out.trigger && kind != ContactEvent::Kind::Exit) {
    const int count = contact->GetManifold()->pointCount;
    if (count > 0) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      out.normal = {wm.normal.x, wm.normal.y};
      out.pointCount = count > 2 ? 2 : count;
      for (int i = 0; i < out.pointCount; ++i)
        out.points[i] = {{wm.points[i].x, wm.points[i].y}, out.normal, wm.separations[i]};
    }
  }
  return true;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  ++touchChanges_;
  // Noted before the recording check and for sensors too, since the world looks at these bodies
  // after the step.
  begunBodies_.push_back(contact->GetFixtureA()->GetBody());
  begunBodies_.push_back(contact->GetFixtureB()->GetBody());
  if (!recording_) return;
  ContactEvent e;
  if (!Describe(contact, ContactEvent::Kind::Enter, true, e)) return;
  events_.push_back(std::move(e));
  // Keeps a contact that just began from being delivered as staying as well.
  begun_.insert(contact);
}

void ContactRecorder::EndContact(b2Contact* contact) {
  // Box2D may free the contact right after: forget it so a new one at the same address
  // is not mistaken for it.
  ++touchChanges_;
  begun_.erase(contact);
  // The pointer serves only for lookup by address, as the contact may be freed after this.
  if (watchEnds_) ended_.insert(contact);
  if (!recording_) return;
  ContactEvent e;
  if (!Describe(contact, ContactEvent::Kind::Exit, true, e)) return;
  events_.push_back(std::move(e));
}

}  // namespace engine
