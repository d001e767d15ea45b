/*
 * Checks Material as a set of named floats and colours beside a shader choice, first alone and
 * then as read from scene JSON into a SpriteRenderer. Copies must share no state, whether made by
 * Instantiate or by assignment. Bad JSON must log one line that gives the path of the mistake.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "support/TestGame.h"

namespace engine {
namespace {

using testing_support::TestGame;

TEST(MaterialTest, PropertiesAndWhatTheShaderReads) {
  Material m;
  EXPECT_FALSE(m.HasProperty("_Fillpercentage"));
  m.shader = Material::Shader::FillBar;
  EXPECT_TRUE(m.HasProperty("_Fillpercentage"));
  EXPECT_FALSE(m.HasProperty("_Cutoff"));
  // The shader makes the property known but gives it no value, so the caller's fallback comes
  // back.
  EXPECT_FLOAT_EQ(m.GetFloat("_Fillpercentage", 0.7f), 0.7f);
  // Setting a name the shader does not read adds it as a property.
  m.SetFloat("_Glow", 2);
  EXPECT_TRUE(m.HasProperty("_Glow"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 2.0f);
  // Set in turns, each property keeps its own value.
  m.SetFloat("_Fillpercentage", 0.25f);
  m.SetFloat("_Glow", 3);
  m.SetFloat("_Fillpercentage", 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 3.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Fillpercentage"), 0.5f);
  m.SetColor("_Tint", {1, 0, 0, 1});
  EXPECT_EQ(m.GetColor("_Tint"), (Color{1, 0, 0, 1}));
  // With no fallback passed, an unset colour reads as white.
  EXPECT_EQ(m.GetColor("_Other"), Color::White());
}

TEST(MaterialTest, EachRendererOwnsItsCopy) {
  TestGame g;
  g.LoadSceneJson(R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer",
      "material": {"shader": "Cutoff", "floats": {"_Cutoff": 0.3}, "colors": {"_Color": "#ff000080"}}}]}]})");
  ASSERT_EQ(g.LogCount("test scene"), 0);
  auto* a = g.Find("A")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(a->material.shader, Material::Shader::Cutoff);
  EXPECT_FLOAT_EQ(a->material.GetFloat("_Cutoff"), 0.3f);
  // An alpha of 80 in hex is 128 / 255, about 0.502.
  EXPECT_NEAR(a->material.GetColor("_Color").a, 0.5f, 0.01f);
  GameObject* copy = Instantiate(g.Find("A"));
  auto* b = copy->GetComponent<SpriteRenderer>();
  b->material.SetFloat("_Cutoff", 0.9f);
  EXPECT_FLOAT_EQ(a->material.GetFloat("_Cutoff"), 0.3f);
  // A material given to another renderer is that renderer's own too.
  Material given;
  given.SetFloat("_Cutoff", 0.1f);
  // Assignment replaces the 0.1 set before with A's 0.3; the 0.6 that follows must not reach A.
  given = a->material;
  given.SetFloat("_Cutoff", 0.6f);
  EXPECT_FLOAT_EQ(a->material.GetFloat("_Cutoff"), 0.3f);
  EXPECT_FLOAT_EQ(given.GetFloat("_Cutoff"), 0.6f);
  EXPECT_EQ(b->material.shader, Material::Shader::Cutoff);
}

TEST(MaterialTest, AuthoringMistakesNameTheirPlace) {
  const struct {
    const char* material;
    const char* line;
  } cases[] = {
      {R"({"shader": "Glow"})", "/material/shader: expected one of: Default, FillBar, Cutoff"},
      {R"({"floats": {"_Cutoff": "half"}})", "/material/floats/_Cutoff: expected a number"},
      {R"({"colors": {"_Color": 3}})", "/material/colors/_Color"},
      {R"({"floats": [1]})", "/material/floats: expected an object"},
      {R"({"shaders": "FillBar"})", "/material/shaders: a material has no field 'shaders'"},
      {R"("FillBar")", "/material: expected a material"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    TestGame g;
    g.LoadSceneJson(
        std::string(R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "material": )") +
        c.material + "}]}]}");
    // One line in total, so a mistake is neither reported twice nor followed by further
    // complaints; the next check pins its path and text.
    EXPECT_EQ(g.LogCount("test scene"), 1);
    EXPECT_EQ(g.LogCount(std::string("test scene: /objects/0/components/0") + c.line), 1);
  }
}

}  // namespace
}  // namespace engine
