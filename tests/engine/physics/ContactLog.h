/*
 * Turns contact callbacks into text in order of arrival and keeps copies of the collision records,
 * so a test can run many frames first and ask afterwards what happened and in which order. It has
 * to be on the object before the step of interest.
 */
#pragma once
// A component for the physics tests that writes down every contact callback it receives.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace physics_test {

class ContactLog : public engine::Component {
 public:
  std::vector<std::string> events;  // "enter:Other", "stay:Other", "exit:Other", "trigger-enter:Other"...
  std::vector<engine::Collision2D> enters, stays, exits;

  // Compares whole strings, so "enter:Zone" does not count a "trigger-enter:Zone".
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    // The name is copied into the text, which stays readable after the other object is destroyed.
    events.push_back("enter:" + c.gameObject->name());
    enters.push_back(c);
  }
  void OnCollisionStay2D(const engine::Collision2D& c) override {
    events.push_back("stay:" + c.gameObject->name());
    stays.push_back(c);
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override {
    events.push_back("exit:" + c.gameObject->name());
    exits.push_back(c);
  }
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    events.push_back("trigger-enter:" + other.gameObject().name());
  }
  void OnTriggerExit2D(engine::Collider2D& other) override {
    events.push_back("trigger-exit:" + other.gameObject().name());
  }
};

}  // namespace physics_test
