/*
 * Checks which language Device reports, that its version and platform match the build and SDL, and
 * that vibrating without a haptic device is harmless. The language comes from the override if
 * there is one, then from LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order. The override and
 * the haptics state belong to Device as a whole and outlive a test, so the fixture clears the one
 * and the vibration test resets the other.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Puts the language environment back as it was, whatever a test set.
class DeviceLanguageTest : public ::testing::Test {
 protected:
  // Saves the four variables before any is changed, copying the text because getenv's pointer may
  // not survive a later setenv. The two LC_ variables are then unset, or they would outrank the
  // LANG a test sets.
  void SetUp() override {
    for (auto& [name, value] : saved_) {
      const char* v = std::getenv(name);
      if (v) value = v;
    }
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
  }
  // The override is dropped here as well, so a test that fails halfway does not pass its language
  // on to the next.
  void TearDown() override {
    Device::SetLanguageOverride(std::nullopt);
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name, value->c_str(), 1);
      else ::unsetenv(name);
    }
  }
  // A variable that was not set keeps an empty optional, and TearDown unsets it again instead of
  // leaving it as an empty string.
  std::pair<const char*, std::optional<std::string>> saved_[4] = {
      {"LANG", {}}, {"LANGUAGE", {}}, {"LC_ALL", {}}, {"LC_MESSAGES", {}}};
};

TEST_F(DeviceLanguageTest, OverrideIsReportedByNameAndCode) {
  // Region and encoding are cut off and case is ignored, so "zh_Hans.UTF-8" gives "zh" and "DE"
  // gives "de". A well-formed code without a known name keeps its code, as "xx" does, while text
  // that is no code, such as "C" or "e1", gives an empty one.
  const struct {
    std::optional<std::string> given;
    const char* name;
    const char* code;
  } cases[] = {
      {"es", "Spanish", "es"},  {"pt_BR", "Portuguese", "pt"}, {"en-US", "English", "en"},
      {"ja", "Japanese", "ja"}, {"DE", "German", "de"},        {"zh_Hans.UTF-8", "Chinese", "zh"},
      {"xx", "Unknown", "xx"},  {"", "Unknown", ""},           {"C", "Unknown", ""},
      {"e1", "Unknown", ""},    {"español", "Unknown", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.given);
    Device::SetLanguageOverride(c.given);
    EXPECT_EQ(Device::SystemLanguage(), c.name);
    EXPECT_EQ(Device::SystemLanguageCode(), c.code);
  }
}

TEST_F(DeviceLanguageTest, SystemLanguageComesFromTheEnvironment) {
  // LANGUAGE goes before LANG and may be a list, of which the first usable entry counts. It is
  // heeded even when LANG is "C.UTF-8", and an empty one leaves the choice to LANG.
  const struct {
    const char* lang;
    const char* language;
    const char* name;
  } cases[] = {
      {"es_ES.UTF-8", "", "Spanish"},
      {"pt_BR.UTF-8", "", "Portuguese"},
      {"ja_JP.UTF-8", "", "Japanese"},
      {"en_GB.UTF-8", "es:en", "Spanish"},
      {"C.UTF-8", "", "Unknown"},
      {"C.UTF-8", "pt_PT:en", "Portuguese"},
      {"", "", "Unknown"},
  };
  Device::SetLanguageOverride(std::nullopt);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "LANG=" << c.lang << " LANGUAGE=" << c.language);
    ::setenv("LANG", c.lang, 1);
    ::setenv("LANGUAGE", c.language, 1);
    EXPECT_EQ(Device::SystemLanguage(), c.name);
  }
}

TEST_F(DeviceLanguageTest, LocaleVariablesAreReadInTheirUsualOrder) {
  using Env = std::map<std::string, std::string>;
  const struct {
    Env env;
    // No value means that no variable decided, while an empty string means that one did and named
    // no language.
    std::optional<std::string> code;
  } cases[] = {
      {{{"LC_ALL", "es_ES.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "es"},
      {{{"LC_MESSAGES", "pt_BR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "pt"},
      {{{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "pt_BR"}, {"LANG", "en_US"}}, "de"},
      {{{"LANGUAGE", "fr:en"}, {"LC_ALL", "es_ES"}}, "fr"},
      {{{"LANGUAGE", "C:ja_JP"}, {"LANG", "en_US"}}, "ja"},           // an entry naming no language is passed over
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "es_ES"}}, "es"},  // empty counts as unset
      {{{"LC_ALL", "C"}, {"LANG", "es_ES"}}, ""},                     // "C" decides: no language
      {{{"LANGUAGE", "::"}}, std::nullopt},
      {{}, std::nullopt},  // the platform's own list decides
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const auto& [k, v] : c.env) trace += k + "=" + v + " ";
    SCOPED_TRACE(trace);
    // Stands in for getenv: null for a variable that is not in the case, otherwise a pointer into
    // the case's map, which outlives the call. The order can thus be tested without touching the
    // real environment.
    const auto code = Device::LanguageCodeFromEnvironment([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(code, c.code);
  }
  // The same through the real environment: LC_ALL wins over LANG.
  ::setenv("LANGUAGE", "", 1);
  ::setenv("LC_ALL", "es_ES.UTF-8", 1);
  ::setenv("LANG", "en_US.UTF-8", 1);
  EXPECT_EQ(Device::SystemLanguage(), "Spanish");
}

TEST_F(DeviceLanguageTest, OverrideWinsOverTheEnvironmentUntilCleared) {
  ::setenv("LANG", "es_ES.UTF-8", 1);
  ::setenv("LANGUAGE", "", 1);
  Device::SetLanguageOverride("ja");
  EXPECT_EQ(Device::SystemLanguage(), "Japanese");
  Device::SetLanguageOverride(std::nullopt);
  EXPECT_EQ(Device::SystemLanguage(), "Spanish");
}

TEST(DeviceTest, VersionAndPlatformComeFromTheBuildAndSdl) {
  EXPECT_EQ(Device::ApplicationVersion(), BLASTLAB_VERSION);
  EXPECT_NE(Device::ApplicationVersion(), "0.0.0");
  EXPECT_EQ(Device::PlatformName(), SDL_GetPlatform());
}

TEST(DeviceTest, VibrateWithoutHapticsLogsOnceAndGoesOn) {
  Device::ResetHaptics();
  log().ClearLines();
  Device::Vibrate();
  // Asked only after the first Vibrate, and SDL_WasInit comes first because the number of devices
  // means something only once SDL's haptic part is running.
  if (SDL_WasInit(SDL_INIT_HAPTIC) && SDL_NumHaptics() > 0) GTEST_SKIP() << "a haptic device is attached";
  Device::Vibrate();
  Device::Vibrate();
  EXPECT_EQ(log().Count("vibration: no haptic device"), 1);
  // Three calls have logged one line. After a reset the missing device is reported afresh, which
  // brings the count to 2.
  Device::ResetHaptics();
  Device::Vibrate();
  EXPECT_EQ(log().Count("vibration: no haptic device"), 2);
}

}  // namespace
}  // namespace engine
