#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Angles.h"
#include "engine/core/Bits.h"
#include "engine/core/GameObject.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;

std::uint32_t Bits(float f) { return engine::BitsOf<std::uint32_t>(f); }

struct Pose {
  glm::vec3 position;
  float rotation;
  glm::vec3 scale;
};

// A child's world pose from its parent's and its own local values, as the engine has always
// worked it out (one Rotate per level).
Pose Below(const Pose& p, const engine::Transform& t) {
  const glm::vec3 l = t.localPosition();
  const glm::vec2 r = engine::Rotate({l.x * p.scale.x, l.y * p.scale.y}, p.rotation);
  return {{p.position.x + r.x, p.position.y + r.y, p.position.z + l.z * p.scale.z},
          p.rotation + t.localRotation(),
          p.scale * t.localScale()};
}

// A body's pose is written into its transform at every step under parents that may turn in
// between: the local values and the world pose read back are those of the plain formulas,
// bit for bit, whatever the parent's turn was at the writes before (and for either zero).
TEST(Transform, AWorldPoseWrittenUnderTurningParentsIsThePlainFormulasBitForBit) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"G","children":[{"name":"P","children":[{"name":"C"}]}]}]})");
  engine::Transform& gt = g.Find("G")->transform();
  engine::Transform& pt = g.Find("P")->transform();
  engine::Transform& ct = g.Find("C")->transform();
  gt.SetLocalPosition({1.5f, -2.0f, 0.25f});
  gt.SetLocalScale({1.5f, 0.75f, 1});
  pt.SetLocalPosition({-0.3f, 0.7f, 0.5f});
  pt.SetLocalScale({2, 0.5f, 1});
  ct.SetLocalPosition({0, 0, -0.125f});
  struct Step {
    float grandparent, parent;  // local rotations
    glm::vec2 position;
    float degrees;
  };
  const Step steps[] = {
      {30, 0, {1, 2}, 10},         {30, 0, {1.25f, 1.5f}, 12},
      {30, 15, {1.25f, 1.5f}, 12}, {-0.0f, -0.0f, {-3, 4}, -0.0f},
      {0, 0, {-3, 4}, 0},          {0, -0.0f, {0.1f, 0.2f}, 5},
      {90, 0, {7, -7}, 180},       {30, 15, {1, 2}, 10},
      {123.4f, -77, {2, 3}, 1},    {123.4f, -77, {2, 3.5f}, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.grandparent << " " << s.parent << " " << s.degrees);
    gt.SetLocalRotation(s.grandparent);
    pt.SetLocalRotation(s.parent);
    const Pose gw{gt.localPosition(), gt.localRotation(), gt.localScale()};
    const Pose pw = Below(gw, pt);
    const float z = ct.position().z;
    ct.SetWorldPose(s.position, s.degrees);
    // SetPosition's inverse of the parent's pose, and SetRotation's difference.
    const glm::vec2 r = engine::Rotate({s.position.x - pw.position.x, s.position.y - pw.position.y}, -pw.rotation);
    const glm::vec3 local = ct.localPosition();
    EXPECT_EQ(Bits(local.x), Bits(r.x / pw.scale.x));
    EXPECT_EQ(Bits(local.y), Bits(r.y / pw.scale.y));
    EXPECT_EQ(Bits(local.z), Bits((z - pw.position.z) / pw.scale.z));
    EXPECT_EQ(Bits(ct.localRotation()), Bits(s.degrees - pw.rotation));
    const Pose cw = Below(pw, ct);
    EXPECT_EQ(Bits(ct.position().x), Bits(cw.position.x));
    EXPECT_EQ(Bits(ct.position().y), Bits(cw.position.y));
    EXPECT_EQ(Bits(ct.rotation()), Bits(cw.rotation));
    // The same through the parent's own point conversion.
    const glm::vec3 back = pt.InverseTransformPoint(ct.position());
    const glm::vec2 rb =
        engine::Rotate({ct.position().x - pw.position.x, ct.position().y - pw.position.y}, -pw.rotation);
    EXPECT_EQ(Bits(back.x), Bits(rb.x / pw.scale.x));
    EXPECT_EQ(Bits(back.y), Bits(rb.y / pw.scale.y));
  }
}

}  // namespace
