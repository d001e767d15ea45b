// Checks of the authored content against the tables: every text key, sound, banner, skin
// preview and particle template that the scenes and the game's code use must be there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/data/DictionaryFX.h"
#include "game/data/DictionaryLanguage.h"
#include "game/data/DirectoryGameModes.h"
#include "game/data/DirectorySkins.h"
#include "game/data/ModelData.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestGame;

// One value found in the content, kept with its file so that a failure can name the place.
struct Use {
  std::string file;
  std::string value;
};

// Every value of `field` on components of `type` in a JSON tree.
void Collect(const nlohmann::json& j, const std::string& type, const std::string& field, const std::string& file,
             std::vector<Use>& out) {
  if (j.is_object()) {
    const auto t = j.find("type");
    const auto f = j.find(field);
    // Type and field must sit in the same object. With type "FXController" and field "clipName",
    // {"type":"FXController","clipName":"goat"} adds "goat"; a value that is not a string is
    // passed over.
    if (t != j.end() && t->is_string() && *t == type && f != j.end() && f->is_string())
      out.push_back({file, f->get<std::string>()});
    // Goes on into the members even after a match, so components nested at any depth are found
    // too.
    for (const auto& [k, v] : j.items()) Collect(v, type, field, file, out);
  } else if (j.is_array()) {
    for (const auto& v : j) Collect(v, type, field, file, out);
  }
}

// Loads the four tables anew for each test and offers the shared checks. The Expect helpers take
// the user of a key or path as text, so that a failure tells who needs the missing entry.
class ContentTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the tables load, so that TablesLoadWithoutAuthoringErrors counts the lines of
    // these loads and not those of the game's start.
    engine::log().ClearLines();
    texts = game::LoadTable<game::DictionaryLanguage>("tables/Languages");
    sounds = game::LoadTable<game::DictionaryFX>("tables/Sounds");
    modes = game::LoadTable<game::DirectoryGameModes>("tables/GameModes");
    skins = game::LoadTable<game::DirectorySkins>("tables/Skins");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the four
    // pointers without checking them.
    ASSERT_TRUE(texts && sounds && modes && skins);
  }

  engine::Resources& resources() { return g.engine().resources(); }

  // Uses of a component field in every JSON file under content/.
  std::vector<Use> UsesInContent(const std::string& type, const std::string& field) {
    std::vector<Use> out;
    for (const auto& entry : fs::recursive_directory_iterator(resources().contentDir())) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      const std::string file = fs::relative(entry.path(), resources().contentDir()).string();
      auto doc = resources().ReadJson(entry.path().string());
      // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A file that does
      // not parse is reported and then skipped, and the walk goes on.
      EXPECT_TRUE(doc.has_value()) << file << " does not parse";
      if (doc) Collect(*doc, type, field, file, out);
    }
    return out;
  }

  // An ASSERT here leaves only this helper, so the caller's loop still checks its other keys. The
  // size check must come before the loop, which reads columns 0 to 2.
  void ExpectTranslated(const std::string& key, const std::string& usedBy) {
    const game::LanguagesTraductions* t = texts->LanguagesDictionary.Find(key);
    ASSERT_NE(t, nullptr) << "no translation for '" << key << "' (" << usedBy << ")";
    ASSERT_GE(t->Languages.size(), 3u) << key;
    for (size_t c = 0; c < 3; ++c) EXPECT_FALSE(t->Languages[c].empty()) << key << " column " << c;
  }

  // The path has no extension. The sprite must load, and the .svg file of the same path must also
  // be in the content folder.
  void ExpectSprite(const std::string& path, const std::string& usedBy) {
    std::string why;
    EXPECT_NE(engine::Sprite::Load(resources(), path, engine::Sprite::kDefaultPixelsPerUnit, &why), nullptr)
        << path << " (" << usedBy << "): " << why;
    EXPECT_TRUE(fs::is_regular_file(resources().ContentFile(path + ".svg"))) << path << ".svg";
  }

  // Declared before the tables: members are destroyed in reverse order, so the fixture lets go of
  // its tables before the game shuts down.
  TestGame g;
  std::shared_ptr<const game::DictionaryLanguage> texts;
  std::shared_ptr<const game::DictionaryFX> sounds;
  std::shared_ptr<const game::DirectoryGameModes> modes;
  std::shared_ptr<const game::DirectorySkins> skins;
};

TEST_F(ContentTablesTest, TablesLoadWithoutAuthoringErrors) {
  EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0);
  // Covers the whole table, including keys that no scene or template uses.
  for (const auto& [key, t] : texts->LanguagesDictionary.entries()) {
    ASSERT_GE(t.Languages.size(), 3u) << key;
    for (size_t c = 0; c < 3; ++c) EXPECT_FALSE(t.Languages[c].empty()) << key << " column " << c;
  }
}

TEST_F(ContentTablesTest, EveryTextKeyInUseIsTranslated) {
  for (const Use& u : UsesInContent("TranslateThisText", "key")) ExpectTranslated(u.value, u.file);
  // Keys the game's code sets on labels: the win panel's titles and each mode's name.
  for (const char* key : {"0stars", "1stars", "2stars", "3stars"}) ExpectTranslated(key, "win panel title");
  // The keys of the mode table double as text keys: "GameMode1" itself must have a translation.
  for (const auto& [key, mode] : modes->GameModesDirectory.entries()) ExpectTranslated(key, "game-mode name");
}

TEST_F(ContentTablesTest, EverySoundInUseHasItsClips) {
  // Highest clip index each user picks: blasts by strength, dynamite, win panel stars,
  // contact sound, breaking glass, goats.
  std::map<std::string, int> highest = {{"explosion", 2}, {"star", 0}, {"collision", 3}, {"glass", 0}, {"goat", 1}};
  // emplace leaves an existing key alone: a content file that names "explosion" does not lower its
  // index from 2 to 0. A name not listed above needs at least its clip 0.
  for (const Use& u : UsesInContent("FXController", "clipName")) highest.emplace(u.value, 0);
  for (const auto& [key, index] : highest) {
    const game::FXData* entry = sounds->FXDictionary.Find(key);
    ASSERT_NE(entry, nullptr) << "no sound '" << key << "'";
    // The index counts from 0, so a highest index of 2 needs three clips.
    EXPECT_GT(static_cast<int>(entry->clip.size()), index) << key;
  }
  // And every clip of the table is a built, non-empty sound.
  for (const auto& [key, entry] : sounds->FXDictionary.entries())
    for (size_t i = 0; i < entry.clip.size(); ++i) {
      // Clip does the real load, so a path in the table without a usable sound behind it fails
      // here.
      auto clip = sounds->Clip(key, static_cast<int>(i));
      ASSERT_NE(clip, nullptr) << key << " clip " << i;
      EXPECT_GT(clip->length(), 0.02f) << key << " clip " << i;
      EXPECT_LT(clip->length(), 3.0f) << key << " clip " << i << " is too long for an effect";
    }
  // A bigger blast sounds longer.
  EXPECT_LT(sounds->Clip("explosion", 0)->length(), sounds->Clip("explosion", 1)->length());
  EXPECT_LT(sounds->Clip("explosion", 1)->length(), sounds->Clip("explosion", 2)->length());
}

TEST_F(ContentTablesTest, GameModesHoldTheThreeModesAndTheSkinsOffer) {
  const std::pair<const char*, const char*> fixed[] = {
      {"GameMode1", "normal"}, {"GameMode2", "rescue"}, {"GameMode3", "oneshot"}};
  for (const auto& [key, mode] : fixed) {
    const game::GameModeData* m = modes->GameModesDirectory.Find(key);
    ASSERT_NE(m, nullptr) << key;
    EXPECT_EQ(m->mode, mode) << key;
    EXPECT_GE(m->lvls, 1) << key;
    // GetIndex returns a key, not a number. If another entry of the same mode came before the
    // fixed one, its key would be returned and this would fail.
    EXPECT_EQ(modes->GetIndex(mode), key) << "the first entry of " << mode;
  }
  EXPECT_LE(modes->GameModesDirectory.Find("GameMode1")->stars, 0) << "the normal mode is always open";
  ASSERT_FALSE(modes->GetIndex("skins").empty());
  for (const auto& [key, m] : modes->GameModesDirectory.entries()) {
    ExpectSprite(m.banner, key);
    // Levels are numbered 1 to lvls, each a template of its mode.
    if (m.mode == "skins" || !fs::is_directory(resources().ContentFile("Levels/" + m.mode))) continue;
    // With lvls = 2, "Levels/normal/Level 1" and "Levels/normal/Level 2" must both exist. Entries
    // of the mode "skins" and modes without a level folder never get here.
    for (int n = 1; n <= m.lvls; ++n)
      EXPECT_TRUE(resources().TemplateExists("Levels/" + m.mode + "/Level " + std::to_string(n)))
          << key << " counts " << m.lvls << " levels, level " << n << " is missing";
  }
}

TEST_F(ContentTablesTest, EverySkinHasItsPreviewAndThreeParticleTemplates) {
  const auto& entries = skins->SkinsDirectory.entries();
  // Fatal, because the next two lines index the entries directly. They also fix the order of the
  // table: moving the first two skins breaks them.
  ASSERT_GE(entries.size(), 8u);
  EXPECT_EQ(entries[0].first, "Explosion1");
  EXPECT_EQ(entries[1].first, "HitWhite");  // the skins tutorial gives the second button's skin
  for (const auto& [name, skin] : entries) {
    SCOPED_TRACE(name);
    ExpectSprite(skin.preview, name);
    // Starts again at 0 for each skin, so strengths are compared within one skin and the weakest
    // must still spray something.
    int previousBurst = 0;
    for (int strength = 1; strength <= 3; ++strength) {
      const std::string path = game::DirectorySkins::ParticlePath(name, strength);
      // Cleared for each template, so that an error is counted against the path that caused it.
      engine::log().ClearLines();
      engine::GameObject* proto = resources().LoadTemplate(path);
      EXPECT_EQ(engine::log().Count("", engine::LogLevel::Error), 0) << path;
      // Reports and moves on instead of stopping, so one run lists every bad template. The null
      // test comes first because the second half uses the pointer.
      if (!proto || !proto->GetComponent<engine::ParticleSystem>()) {
        ADD_FAILURE() << path << " is missing or has no particle system at its root";
        continue;
      }
      // Every system bursts once and removes its object when done, so an effect cleans up.
      int burst = 0;
      for (auto* ps : proto->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        EXPECT_FALSE(ps->main.looping) << path;
        EXPECT_EQ(ps->main.stopAction, engine::ParticleStopAction::Destroy) << path;
        EXPECT_FALSE(ps->emission.bursts.empty()) << path;
        // Adds up the largest count of each burst over all systems of the effect. Two systems with
        // bursts of 10 and 5 give 15, and the next strength must then exceed 15.
        for (const auto& b : ps->emission.bursts) burst += b.count.max;
      }
      EXPECT_GT(burst, previousBurst) << path << ": a stronger blast sprays more";
      previousBurst = burst;
    }
  }
  // Dynamite explodes with this one, whatever skin is equipped.
  EXPECT_TRUE(resources().TemplateExists("Explosions/Explosion3/Explosion3_2"));
}

TEST_F(ContentTablesTest, ModelTemplateCarriesItsTablesAndTheMusic) {
  engine::GameObject* proto = resources().LoadTemplate("Templates/ModelData");
  ASSERT_NE(proto, nullptr);
  auto* model = proto->GetComponent<game::ModelData>();
  ASSERT_NE(model, nullptr);
  // These compare shared pointers, so the model must hold the very tables that SetUp loaded. A
  // second copy with equal contents would fail.
  EXPECT_EQ(model->dictionary, texts);
  EXPECT_EQ(model->fxDirectory, sounds);
  EXPECT_EQ(model->directoryModes, modes);
  EXPECT_FALSE(model->DeleteAll);
  auto* music = proto->GetComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->clip, nullptr);
  EXPECT_TRUE(music->loop);
  EXPECT_GT(music->clip->length(), 4.0f);
  // The model comes first on its object, so a copy silences its music before it starts.
  EXPECT_EQ(dynamic_cast<game::ModelData*>(proto->components().front().get()), model);
}

}  // namespace
