/*
 * Loads a contact filter from scene JSON and checks the values that arrive and the warnings the
 * loader writes. Load wraps a JSON fragment in a scene with one object whose component holds
 * nothing but a filter, then returns that filter. Problems gives the number of complaints, so a
 * test can tell a clean read from one that fell back to defaults.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ContactFilter2D.h"
#include "support/TestGame.h"

namespace {

using engine::ContactFilter2D;
using testing_support::TestGame;

// Warnings and errors written so far (the engine also writes info lines as it starts).
int Problems() { return engine::log().Count("", engine::LogLevel::Warning); }

class PhysicsFilterHolder : public engine::Component {
 public:
  ContactFilter2D filter;
};

REGISTER_TYPE(PhysicsFilterHolder, engine::Component) { t.field("filter", &PhysicsFilterHolder::filter); }

// The fragment is pasted in as it stands, so it has to be a complete JSON value, though not
// necessarily an object. The filter comes back by value and stays usable after another load.
ContactFilter2D Load(TestGame& g, const std::string& filter) {
  g.LoadSceneJson(R"({"objects":[{"name":"H","components":[{"type":"PhysicsFilterHolder","filter":)" + filter +
                  "}]}]}");
  return g.Find("H")->GetComponent<PhysicsFilterHolder>()->filter;
}

TEST(ContactFilter2D, ReadsAuthoredFields) {
  TestGame g;
  const ContactFilter2D f = Load(g, R"({"useTriggers":true,"useLayerMask":true,"layerMask":5})");
  EXPECT_TRUE(f.useTriggers);
  EXPECT_TRUE(f.useLayerMask);
  EXPECT_EQ(f.layerMask, 5);
  EXPECT_EQ(Problems(), 0);
  // 4294967295 is 0xFFFFFFFF: all 32 bits set, which is -1 in a signed int.
  EXPECT_EQ(Load(g, R"({"layerMask":4294967295})").layerMask, -1) << "a mask is a bit pattern";
  const ContactFilter2D defaults = Load(g, "{}");
  EXPECT_FALSE(defaults.useTriggers);
  EXPECT_FALSE(defaults.useLayerMask);
}

TEST(ContactFilter2D, BadFieldsAreOneLineEachAndLeaveTheDefault) {
  struct Case {
    const char* json;
    const char* path;
  };
  const Case cases[] = {
      {R"({"useTriggers":1})", "/filter/useTriggers"},
      {R"({"layerMask":"all"})", "/filter/layerMask"},
      {R"({"layerMask":1e20})", "/filter/layerMask"},
      {R"({"layers":3})", "/filter/layers"},
      {R"([true])", "/filter"},
  };
  for (const Case& c : cases) {
    // The expected count of 1 is per case, hence a new game each time round.
    TestGame g;
    const ContactFilter2D f = Load(g, c.json);
    EXPECT_EQ(Problems(), 1) << c.json;
    EXPECT_EQ(g.LogCount(std::string("test scene: /objects/0/components/0") + c.path), 1) << c.json;
    EXPECT_FALSE(f.useTriggers);
    EXPECT_EQ(f.layerMask, -1);
  }
}

}  // namespace
