/*
 * Feeds JSON scenes and templates to a running engine and checks the objects, component fields and
 * log lines that come out. Holder and SpecialHolder are registered types whose fields cover the
 * kinds of value the loader converts. A test either hands JSON text to TestGame or writes files
 * into a temporary content directory and points an Engine of its own at it. The log is reached
 * through a global function and outlives each engine, so tests that build their own Engine clear
 * it first and then count lines in it. The last tests use the path check, the UTF-8 filter and the
 * type registry directly, without a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestGame.h"

namespace {

// Has one field for each kind of value the tests need: integer, float, string, object reference,
// component reference, list of references, template, vector and colour. Bump and Add exist for
// calls by name, one without an argument and one with an int.
class Holder : public engine::Behaviour {
 public:
  int count = 0;
  float power = 6;
  std::string text;
  engine::Ref<engine::GameObject> other;
  engine::Ref<Holder> peer;
  std::vector<engine::Ref<engine::GameObject>> targets;
  engine::Template prefab;
  glm::vec3 offset{0, 0, 0};
  engine::Color tint;
  void Bump() { ++count; }
  void Add(int n) { count += n; }
};

// These strings are the keys that scene JSON has to use. A key that is not listed is an error, as
// the 'cuont' case below shows, so renaming one here breaks the JSON in the tests.
REGISTER_TYPE(Holder, engine::Behaviour) {
  t.field("count", &Holder::count);
  t.field("power", &Holder::power);
  t.field("text", &Holder::text);
  t.field("other", &Holder::other);
  t.field("peer", &Holder::peer);
  t.field("targets", &Holder::targets);
  t.field("prefab", &Holder::prefab);
  t.field("offset", &Holder::offset);
  t.field("tint", &Holder::tint);
  t.op("Bump", &Holder::Bump);
  t.op("Add", &Holder::Add);
}

// A variant of Holder, as a mode's session is a variant of the play scene's.
class SpecialHolder : public Holder {
 public:
  int extra = 0;
  // Not registered as a field, so content cannot set it. It counts Awake calls to show that a
  // component turned into this type awakes exactly once.
  int awakes = 0;
  void Awake() override { ++awakes; }
};

// Lists only its own field. The fields of Holder come through the base named here, which is why an
// override below may set "peer" on a SpecialHolder.
REGISTER_TYPE(SpecialHolder, Holder) { t.field("extra", &SpecialHolder::extra); }

using testing_support::TestGame;

TEST(ContentLoader, ReadsFieldsAndResolvesReferencesByPath) {
  TestGame g;
  // A names B and B/C before either appears in the file, so references can be resolved only after
  // the whole tree has been built.
  g.LoadSceneJson(R"({"objects":[
    {"name":"A","position":[1,2,3],"rotation":90,"scale":2,
     "components":[{"type":"Holder","count":3,"power":1.5,"text":"hola","other":"B/C","peer":"B",
                    "targets":["B","B/C"],"offset":[1,2],"tint":"#FF000080"}]},
    {"name":"B","components":[{"type":"Holder"}],"children":[{"name":"C"}]}]})");
  auto* h = g.Find("A")->GetComponent<Holder>();
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->power, 1.5f);
  EXPECT_EQ(h->text, "hola");
  EXPECT_EQ(h->other.get(), g.Find("B/C"));
  // The JSON gives an object path here too, but the field refers to a component, so the loader has
  // to pick the Holder on the object at that path.
  EXPECT_EQ(h->peer.get(), g.Find("B")->GetComponent<Holder>());
  ASSERT_EQ(h->targets.size(), 2u);
  EXPECT_EQ(h->targets[1].get(), g.Find("C"));
  // Only two numbers are given for offset, [1,2]; the missing z becomes 0.
  EXPECT_EQ(h->offset, glm::vec3(1, 2, 0));
  // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, so the value is 128 / 255,
  // about 0.502.
  EXPECT_NEAR(h->tint.a, 128.0f / 255, 1e-6);
  EXPECT_EQ(g.Find("A")->transform().localPosition(), glm::vec3(1, 2, 3));
  // A single number for "scale" applies to all three axes.
  EXPECT_EQ(g.Find("A")->transform().localScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
}

struct BadContent {
  // Also becomes the suffix of the test's name, so two cases must still differ after their
  // punctuation has been replaced by underscores.
  const char* what;
  const char* json;
  const char* expected;  // the JSON path and message the single log line must hold
};

class ContentErrors : public testing::TestWithParam<BadContent> {};

TEST_P(ContentErrors, GiveOneLineNamingTheFileAndPath) {
  TestGame g;
  // Goes to the engine directly because this call also takes the file name, which the error line
  // has to repeat.
  g.engine().LoadSceneJson(GetParam().json, "broken.json");
  const auto& lines = engine::log().Lines();
  int errors = 0;
  for (const auto& l : lines)
    if (l.level == engine::LogLevel::Error) {
      ++errors;
      EXPECT_NE(l.text.find("broken.json"), std::string::npos) << l.text;
      EXPECT_NE(l.text.find(GetParam().expected), std::string::npos) << l.text;
    }
  // Exactly one: a fault that is dropped silently fails here, and so does one that sets off a
  // chain of follow-up errors.
  EXPECT_EQ(errors, 1) << GetParam().what;
  g.Frames(2);  // and the game goes on
}

// The expected path is built from keys and array indexes: /objects/0/components/0/count is the
// count of the first component of the first object. Faults in the JSON text as a whole are
// reported at the root, "/". The range cases lie just outside or far beyond the limits:
// -2147483649 is one below the smallest 32-bit int, 18446744073709551615 is 2^64 - 1, 1e39 exceeds
// the largest float (about 3.4e38) and 1e309 the largest double (about 1.8e308).
INSTANTIATE_TEST_SUITE_P(
    Authoring, ContentErrors,
    testing::Values(
        BadContent{"malformed", R"({"objects":[{"name":"A",]})", "/: malformed JSON"},
        BadContent{"unknown behaviour", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                   "/objects/0/components/0: unknown component type 'Nope'"},
        BadContent{"wrong field type", R"({"objects":[{"name":"A","components":[{"type":"Holder","count":"three"}]}]})",
                   "/objects/0/components/0/count: expected an integer"},
        BadContent{"unknown field", R"({"objects":[{"name":"A","components":[{"type":"Holder","cuont":3}]}]})",
                   "/objects/0/components/0/cuont: Holder has no field 'cuont'"},
        BadContent{"missing resource",
                   R"({"objects":[{"name":"A","components":[{"type":"Holder","prefab":"Nowhere/Nothing"}]}]})",
                   "/objects/0/components/0/prefab: no template at resource path 'Nowhere/Nothing'"},
        BadContent{"unresolved reference",
                   R"({"objects":[{"name":"A","components":[{"type":"Holder","other":"Ghost"}]}]})",
                   "/objects/0/components/0/other: no object at path 'Ghost'"},
        BadContent{"unsafe template path",
                   R"({"objects":[{"name":"A","components":[{"type":"Holder","prefab":"../../etc/passwd"}]}]})",
                   "/objects/0/components/0/prefab: no template"},
        BadContent{"not a scene", R"([1,2,3])", "a scene is an object"},
        BadContent{"number beyond double range", R"({"objects":[{"name":"A","position":[1e309,0]}]})",
                   "/: unreadable JSON"},
        BadContent{"cut UTF-8 in a parse error", "{\"objects\":[{\"name\":\"\xE2\x82", "/: malformed JSON"},
        BadContent{"integer below int",
                   R"({"objects":[{"name":"A","components":[{"type":"Holder","count":-2147483649}]}]})",
                   "/objects/0/components/0/count: integer -2147483649 is out of range"},
        BadContent{"integer above int",
                   R"({"objects":[{"name":"A","components":[{"type":"Holder","count":18446744073709551615}]}]})",
                   "/objects/0/components/0/count: integer 18446744073709551615 is out of range"},
        BadContent{"float past float range",
                   R"({"objects":[{"name":"A","components":[{"type":"Holder","power":1e39}]}]})",
                   "/objects/0/components/0/power: number 1e+39 is out of range"},
        BadContent{"vector past float range",
                   R"({"objects":[{"name":"A","components":[{"type":"Holder","offset":[0,-1e39]}]}]})",
                   "/objects/0/components/0/offset: expected an array of 3 numbers within float range"},
        BadContent{"scale past float range", R"({"objects":[{"name":"A","scale":1e300}]})", "/objects/0/scale: number"},
        BadContent{"misspelled object key", R"({"objects":[{"name":"A","postion":[1,2]}]})",
                   "/objects/0/postion: an object has no field 'postion'"},
        BadContent{
            "argument past float range",
            R"({"objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":"A","component":"Holder","operation":"Add","argument":1e300}]}]}]})",
            "argument"}),
    [](const testing::TestParamInfo<BadContent>& param) {
      std::string n = param.param.what;
      // gtest accepts only letters, digits and underscores here, so "cut UTF-8 in a parse error"
      // becomes cut_UTF_8_in_a_parse_error. The cast below matters because isalnum is undefined
      // for negative char values.
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(ContentLoader, CopyOfALiveObjectRemapsInnerReferences) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[
    {"name":"Outside"},
    {"name":"Root","components":[{"type":"Holder","count":2,"other":"Root/Child","peer":"Root/Child"}],
     "children":[{"name":"Child","components":[{"type":"Holder","other":"Outside"}]}]}]})");
  engine::GameObject* root = g.Find("Root");
  // Copies the live object with the values it has now, children included, and puts the copy's root
  // at the given position.
  engine::GameObject* copy = engine::Instantiate(root, glm::vec3(4, 0, 0), 0);
  auto* h = copy->GetComponent<Holder>();
  EXPECT_EQ(h->count, 2);
  ASSERT_EQ(copy->transform().childCount(), 1);
  engine::GameObject* copiedChild = &copy->transform().GetChild(0)->gameObject();
  // Root pointed at its own child, so the copy must point at the copied child. If the reference
  // were carried over as it stands, the copy would act on the original's child. The component
  // reference in the next check follows the same rule.
  EXPECT_EQ(h->other.get(), copiedChild);
  EXPECT_EQ(h->peer.get(), copiedChild->GetComponent<Holder>());
  // A reference out of the copied tree keeps pointing at the same object.
  EXPECT_EQ(copiedChild->GetComponent<Holder>()->other.get(), g.Find("Outside"));
  EXPECT_EQ(copy->transform().position(), glm::vec3(4, 0, 0));
}

TEST(ContentLoader, ButtonStyleCallByNameWithArgument) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"name":"A","components":[{"type":"Holder"}]}]})");
  auto* h = g.Find("A")->GetComponent<Holder>();
  // The operation is found by the name given to t.op. Add brings count from 0 to 5 and Bump to 6.
  EXPECT_TRUE(engine::CallOperation(*h, "Add", engine::OpArg(5), "test"));
  EXPECT_TRUE(engine::CallOperation(*h, "Bump", engine::OpArg(), "test"));
  EXPECT_EQ(h->count, 6);
  // A string does not fit Add's int parameter: the call returns false and Add does not run, so
  // count stays at 6.
  EXPECT_FALSE(engine::CallOperation(*h, "Add", engine::OpArg(std::string("x")), "test"));
  EXPECT_EQ(h->count, 6);
}

TEST(ContentLoader, TooManyObjectsAreRefused) {
  TestGame g;
  std::string json = R"({"objects":[)";
  // Writes ten empty objects more than the limit. The first gets no comma in front, since a
  // leading comma would make the JSON malformed and the load would fail for another reason.
  for (int i = 0; i < engine::Resources::kMaxObjectsPerFile + 10; ++i) json += std::string(i ? "," : "") + "{}";
  json += "]}";
  g.LoadSceneJson(json);
  // The file is cut at the limit, not rejected as a whole, and the excess is reported once instead
  // of once for each of the ten extra objects.
  EXPECT_EQ(g.scene().objectCount(), size_t(engine::Resources::kMaxObjectsPerFile));
  EXPECT_EQ(g.LogCount("more than"), 1);
}

TEST(ContentLoader, SafeResourcePaths) {
  // Refused are the empty path, a leading or trailing slash, an empty segment, "." and ".."
  // segments, and backslashes. Spaces, digits and underscores inside a segment are fine, as the
  // accepted paths show.
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a//b", "a\\b", "./a", "a/"})
    EXPECT_FALSE(engine::Resources::IsSafePath(bad)) << bad;
  for (const char* good : {"Levels/normal/Level 7", "Explosions/Explosion1/Explosion1_2", "a"})
    EXPECT_TRUE(engine::Resources::IsSafePath(good)) << good;
}

}  // namespace

namespace {

TEST(ContentLoader, TemplateInstanceWithOverriddenFields) {
  // The process id keeps test processes that run at the same time from writing into, or deleting,
  // each other's directory.
  const std::string dir = testing::TempDir() + "/blastlab-content-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/Templates");
  {
    // The enclosing block closes the stream, and so flushes it, before the engine reads the file.
    std::ofstream f(dir + "/Templates/Thing.json");
    f << R"({"name":"Thing","components":[{"type":"Holder","count":1}],
             "children":[{"name":"Part","components":[{"type":"Holder","count":2,"other":"Thing"}]}]})";
  }
  engine::log().SetEchoToStderr(false);
  // Drops lines logged by earlier tests in this process, so that the error count at the end covers
  // this test alone.
  engine::log().ClearLines();
  engine::EngineConfig config;
  config.contentDir = dir;
  engine::Engine e(config, std::make_unique<engine::HeadlessBackend>());
  // An entry of "set" without "object" changes the root of the instance. With "object" it names a
  // child relative to that root, hence "Part" and not "A/Part".
  e.LoadSceneJson(R"({"objects":[{"template":"Templates/Thing","name":"A","position":[1,0,0],
      "set":[{"type":"Holder","fields":{"count":10}},{"object":"Part","type":"Holder","fields":{"count":20}}]},
      {"template":"Templates/Thing","name":"B"}]})",
                  "scene.json");
  auto* a = e.scene().Find("A")->GetComponent<Holder>();
  EXPECT_EQ(a->count, 10);
  EXPECT_EQ(e.scene().Find("A/Part")->GetComponent<Holder>()->count, 20);
  // The template refers to its own root by the name Thing. The instance's root is called A, yet
  // the reference must still lead to it, and not to B, which comes from the same template.
  EXPECT_EQ(e.scene().Find("A/Part")->GetComponent<Holder>()->other.get(), e.scene().Find("A"));
  // B has no overrides, so it shows the template's own values, 1 and 2: the changes made for A
  // must not leak into the template.
  EXPECT_EQ(e.scene().Find("B")->GetComponent<Holder>()->count, 1);
  EXPECT_EQ(e.scene().Find("B/Part")->GetComponent<Holder>()->count, 2);
  EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
  std::filesystem::remove_all(dir);
}

TEST(ContentLoader, ASceneBuiltOnAnotherTakesItsObjectsWithChangesAndAdditions) {
  const std::string dir = testing::TempDir() + "/blastlab-content-base-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/scenes");
  // The stream is a temporary that closes at the end of the statement, so each file is complete
  // when the call returns.
  auto write = [&](const std::string& name, const std::string& json) {
    std::ofstream(dir + "/scenes/" + name + ".json") << json;
  };
  write("Menu", R"({"objects":[{"name":"Menu","components":[{"type":"Holder","count":1,"other":"Canvas/Panel"}]},
      {"name":"Canvas","children":[{"name":"Panel","components":[{"type":"Holder","count":2}]}]}]})");
  // Here "set" works on the objects taken from the base and its paths start at a root name, while
  // "objects" adds new ones beside them. The second entry names a type derived from the Holder
  // that Panel has, which turns that component into a SpecialHolder.
  write("Skins", R"({"base":"Menu","set":[{"object":"Menu","type":"Holder","fields":{"count":10}},
      {"object":"Canvas/Panel","type":"SpecialHolder","fields":{"extra":3}}],
      "objects":[{"name":"Extra","components":[{"type":"Holder","other":"Canvas"}]}]})");
  write("Nested", R"({"base":"Skins"})");
  write("Broken", R"({"base":"Menu","set":[{"object":"Nowhere/Panel","type":"Holder","fields":{"count":5}}]})");
  engine::log().SetEchoToStderr(false);
  engine::log().ClearLines();
  engine::EngineConfig config;
  config.contentDir = dir;
  engine::Engine e(config, std::make_unique<engine::HeadlessBackend>());
  // A scene is loaded by its bare name, which stands for scenes/Skins.json below the content
  // directory.
  ASSERT_TRUE(e.LoadScene("Skins"));
  auto* menu = e.scene().Find("Menu")->GetComponent<Holder>();
  EXPECT_EQ(menu->count, 10);
  EXPECT_EQ(menu->other.get(), e.scene().Find("Canvas/Panel"));
  auto* panel = e.scene().Find("Canvas/Panel")->GetComponent<SpecialHolder>();
  ASSERT_NE(panel, nullptr);
  // The 2 comes from Menu: changing the type keeps the values that the override does not mention.
  EXPECT_EQ(panel->count, 2);
  EXPECT_EQ(panel->extra, 3);
  // An added object may refer to one that comes from the base scene.
  EXPECT_EQ(e.scene().Find("Extra")->GetComponent<Holder>()->other.get(), e.scene().Find("Canvas"));
  EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
  // One level of bases only; an override of a root that is not there is a line and the rest loads.
  e.LoadScene("Nested");
  // Nested builds on Skins, which itself builds on Menu, and that would be a second level.
  EXPECT_EQ(engine::log().Count("one level of bases"), 1);
  e.LoadScene("Broken");
  EXPECT_EQ(engine::log().Count("no root object named 'Nowhere'"), 1);
  // Only the override that found no target is dropped; Panel still arrives from Menu with its
  // count of 2.
  EXPECT_EQ(e.scene().Find("Canvas/Panel")->GetComponent<Holder>()->count, 2);
  std::filesystem::remove_all(dir);
}

TEST(ContentLoader, AnOverrideWithADerivedTypeTurnsTheComponentIntoIt) {
  const std::string dir = testing::TempDir() + "/blastlab-content-variant-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/Templates");
  // The Holder comes second and has a count, text, reference and enabled flag that differ from the
  // defaults, so the checks below can tell a value carried over from one that was merely
  // constructed.
  std::ofstream(dir + "/Templates/Thing.json")
      << R"({"name":"Thing","children":[{"name":"Part","components":[{"type":"BoxCollider2D"},
             {"type":"Holder","count":2,"text":"kept","other":"Thing","enabled":false}]}]})";
  engine::log().SetEchoToStderr(false);
  engine::log().ClearLines();
  engine::EngineConfig config;
  config.contentDir = dir;
  {
    // The block destroys the engine before its content directory is removed.
    engine::Engine e(config, std::make_unique<engine::HeadlessBackend>());
    e.LoadSceneJson(R"({"objects":[{"template":"Templates/Thing","name":"A",
        "set":[{"object":"Part","type":"SpecialHolder","fields":{"extra":7,"peer":"A/Part"}}]},
        {"template":"Templates/Thing","name":"B"}]})",
                    "scene.json");
    EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
    engine::GameObject* part = e.scene().Find("A/Part");
    // Still two: the component is replaced, not joined by another one. Index 1 in the next line
    // checks that it also keeps its place after the collider.
    ASSERT_EQ(part->components().size(), 2u);
    auto* special = dynamic_cast<SpecialHolder*>(part->components()[1].get());
    ASSERT_NE(special, nullptr) << "in the place of the Holder";
    EXPECT_EQ(special->extra, 7);
    EXPECT_EQ(special->count, 2);
    EXPECT_EQ(special->text, "kept");
    EXPECT_FALSE(special->enabled());
    EXPECT_EQ(special->other.get(), e.scene().Find("A"));
    // The path leads to the object that holds this very component, so peer must resolve to the
    // replacement and not to the Holder it took over from.
    EXPECT_EQ(special->peer.get(), special);
    // Awake runs on a disabled component too, as long as its object is active, so the count is 1
    // here. A 2 would mean that the change of type awakes the component again.
    EXPECT_EQ(special->awakes, 1);
    EXPECT_EQ(e.scene().FindObjectOfType<SpecialHolder>(true), special);
    // A SpecialHolder counts as a Holder, so the two are A's replacement and B's plain one. A
    // third would be the replaced component still turning up in searches.
    EXPECT_EQ(e.scene().FindObjectsOfType<Holder>(true).size(), 2u) << "the old Holder is gone";
    EXPECT_EQ(dynamic_cast<SpecialHolder*>(e.scene().Find("B/Part")->GetComponent<Holder>()), nullptr);
  }
  std::filesystem::remove_all(dir);
}

// Overrides and template files that do not fit: each is one line naming the file and place,
// and the rest of the scene is still built.
TEST(ContentLoader, BrokenOverridesAndTemplatesAreSkipped) {
  const std::string dir = testing::TempDir() + "/blastlab-content-bad-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/Templates");
  {
    std::ofstream(dir + "/Templates/Thing.json") << R"({"name":"Thing","components":[{"type":"Holder","count":1}]})";
    // Well-formed JSON, but 1e400 is beyond the range of a double, hence "unreadable" in the log
    // and not "malformed".
    std::ofstream(dir + "/Templates/Huge.json") << R"({"name":"Huge","position":[1e400,0]})";
    // The text stops after two bytes of a four-byte UTF-8 character, inside a string that is never
    // closed.
    std::ofstream(dir + "/Templates/Cut.json") << "{\"name\":\"\xF0\x9F";
  }
  engine::log().SetEchoToStderr(false);
  engine::log().ClearLines();
  engine::EngineConfig config;
  config.contentDir = dir;
  {
    engine::Engine e(config, std::make_unique<engine::HeadlessBackend>());
    // The number 7 stands where a child's path belongs. It must end up as an ordinary "no Holder
    // at '7'" line and leave A with the template's count of 1.
    e.LoadSceneJson(R"({"objects":[
        {"template":"Templates/Thing","name":"A","set":[{"object":7,"type":"Holder","fields":{"count":5}}]},
        {"template":"Templates/Huge","name":"B"},
        {"template":"Templates/Cut","name":"C"},
        {"name":"D"}]})",
                    "scene.json");
    ASSERT_NE(e.scene().Find("A"), nullptr);
    EXPECT_EQ(e.scene().Find("A")->GetComponent<Holder>()->count, 1) << "the override was skipped";
    EXPECT_NE(e.scene().Find("D"), nullptr) << "the scene goes on";
    EXPECT_EQ(engine::log().Count("scene.json: /objects/0/set/0: the instance has no Holder at '7'"), 1);
    EXPECT_EQ(engine::log().Count("Huge.json: /: unreadable JSON"), 1);
    EXPECT_EQ(engine::log().Count("Cut.json: /: malformed JSON"), 1);
    // A parse error may quote bytes of the file it failed on. Each stored line must come back from
    // ValidUtf8 unchanged, which means that it was valid already.
    for (const auto& line : engine::log().Lines()) EXPECT_EQ(engine::ValidUtf8(line.text), line.text);
  }
  std::filesystem::remove_all(dir);
}

TEST(ContentLoader, LogLinesAreAlwaysValidUtf8) {
  // Each byte that is not part of a valid character turns into its own U+FFFD, written EF BF BD.
  // The cut E2 82 therefore gives two of them, the surrogate ED A0 80 three, and F4 90 80 80,
  // which would be U+110000, four. Valid two-byte and four-byte characters pass through unchanged.
  const struct {
    std::string raw, clean;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"emoji \xF0\x9F\x92\xA5", "emoji \xF0\x9F\x92\xA5"},
      {"past U+10FFFF \xF4\x90\x80\x80", "past U+10FFFF \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ValidUtf8(c.raw), c.clean) << c.raw;
}

TEST(ContentLoader, ATypeRegisteredTwiceIsAStartupErrorAndKeepsTheFirst) {
  // A registry of its own, so that the deliberate duplicates stay out of the global one, which the
  // last line expects to be without errors.
  engine::TypeRegistry registry;
  engine::TypeInfo first;
  first.name = "Twice";
  first.type = typeid(Holder);
  // This copy clashes by name and type, the one below by type alone under a new name. Both have to
  // be taken before first is moved into the registry.
  engine::TypeInfo second = first;
  engine::TypeInfo sameType = first;
  sameType.name = "Alias";
  // Add returns a reference to the stored entry. The later calls must neither replace nor move
  // that entry, since the lookups below are compared with this address.
  const engine::TypeInfo* kept = &registry.Add(std::move(first));
  registry.Add(std::move(second));
  registry.Add(std::move(sameType));
  EXPECT_EQ(registry.Find("Twice"), kept);
  EXPECT_EQ(registry.Find(std::type_index(typeid(Holder))), kept) << "the lookup by type still points at a live entry";
  EXPECT_EQ(registry.Find("Alias"), nullptr);
  // One message for each refused call. Add collects them instead of throwing, so both duplicates
  // are reported.
  ASSERT_EQ(registry.StartupErrors().size(), 2u);
  EXPECT_NE(registry.StartupErrors()[0].find("'Twice' is registered twice"), std::string::npos);
  EXPECT_TRUE(engine::TypeRegistry::Get().StartupErrors().empty()) << "the game's own types are each registered once";
}

}  // namespace
