/*
 * Checks how components get their data tables from resource paths. A path loads its table once and
 * every later request shares that object, whether it comes from LoadTable, a template field or a
 * copied component. A field that cannot be loaded is logged and left null, and the component lives
 * on without it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/data/ModelData.h"
#include "game/data/TableAsset.h"
#include "support/TestGame.h"

namespace {

using game::ModelData;
using testing_support::TestGame;

TEST(TableAsset, TablesLoadOnceByResourcePathAndAreShared) {
  TestGame g;
  auto a = game::LoadTable<game::DictionaryLanguage>("tables/Languages");
  auto b = game::LoadTable<game::DictionaryLanguage>("tables/Languages");
  ASSERT_NE(a, nullptr);
  // Compares the pointers, so this asks for the same object and not merely equal content.
  EXPECT_EQ(a, b);
  g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData"}]})");
  EXPECT_EQ(engine::FindObjectOfType<ModelData>()->dictionary, a);
}

TEST(TableAsset, BadTableFieldsAreLoggedWithTheSceneAndFieldAndLeftEmpty) {
  TestGame g;
  engine::log().ClearLines();
  // Three different failures: a path with no file behind it, a value that is not a text, and a
  // path that climbs out with "..".
  g.LoadSceneJson(R"({"objects":[{"name":"M","components":[{"type":"ModelData",
      "dictionary":"tables/NoSuchTable","fxDirectory":7,"directoryModes":"../tables/GameModes"}]}]})");
  ModelData* m = engine::FindObjectOfType<ModelData>();
  ASSERT_NE(m, nullptr);  // the model still lives, with what it could load
  EXPECT_EQ(m->dictionary, nullptr);
  EXPECT_EQ(m->fxDirectory, nullptr);
  EXPECT_EQ(m->directoryModes, nullptr);
  // A missing file leaves two lines, one from the load naming the file and one from the field
  // naming its place in the scene.
  EXPECT_EQ(engine::log().Count("tables/NoSuchTable.json: cannot read"), 1);
  EXPECT_EQ(engine::log().Count(
                "test scene: /objects/0/components/0/dictionary: no translation table at 'tables/NoSuchTable'"),
            1);
  EXPECT_EQ(engine::log().Count(
                "test scene: /objects/0/components/0/fxDirectory: expected the resource path of a sound table"),
            1);
  EXPECT_EQ(engine::log().Count("game-mode table path '../tables/GameModes' is not a valid resource path"), 1);
  // Without a mode table the star count reports failure instead of using the null pointer.
  EXPECT_FALSE(m->UpdateStars());
}

TEST(TableAsset, CopiesShareTheirOriginalsTables) {
  TestGame g;
  g.LoadSceneJson(R"({"objects":[{"template":"Templates/ModelData"}]})");
  ModelData* m = engine::FindObjectOfType<ModelData>();
  ASSERT_NE(m, nullptr);
  engine::GameObject* copy = engine::Instantiate(&m->gameObject());
  ASSERT_NE(copy, nullptr);
  // Being a second copy it destroys itself at once, so GetComponent no longer sees it.
  EXPECT_TRUE(copy->destroyPending());
  // The copy is read before any frame runs, as the end of the frame removes it. The model is
  // expected to be the first component of the template; the check on c catches a change of that
  // order.
  ASSERT_FALSE(copy->components().empty());
  auto* c = dynamic_cast<ModelData*>(copy->components().front().get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->dictionary, m->dictionary);
  EXPECT_EQ(c->fxDirectory, m->fxDirectory);
  EXPECT_EQ(c->directoryModes, m->directoryModes);
}

}  // namespace
