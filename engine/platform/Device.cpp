/*
 * Answers questions about the device through SDL and plays a short rumble on it. Two
 * function-local statics hold the state shared between calls: the haptic handle with its counters,
 * and the forced language. A language request tries the override first, then the locale variables,
 * then SDL's list, and stops at the first source that gives an answer, even an empty one. Codes
 * from every source pass through NormalizeCode, so the name table is searched with short
 * lower-case keys only.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

#ifndef BLASTLAB_VERSION
// Used only when the build defines no version of its own.
#define BLASTLAB_VERSION "0.0.0"
#endif

namespace engine {

namespace {

// The handle stays open between rumbles; missingReported limits the log to one line until
// ResetHaptics.
struct HapticState {
  SDL_Haptic* haptic = nullptr;
  bool missingReported = false;
  int asked = 0;
};

HapticState& haptics() {
  static HapticState state;
  return state;
}

std::optional<std::string>& languageOverride() {
  static std::optional<std::string> code;
  return code;
}

// "pt_BR.UTF-8", "PT-br" -> "pt"; anything that is not a two- or three-letter code -> "".
std::string NormalizeCode(std::string_view text) {
  // Without a separator this is npos and substr takes the whole text. "C" and "POSIX" then fail
  // the length test below.
  const std::size_t end = text.find_first_of("_-.@");
  std::string code(text.substr(0, end));
  if (code.size() < 2 || code.size() > 3) return "";
  for (char& c : code) {
    // The cast matters because isalpha and tolower are undefined for negative char values, which
    // non-ASCII bytes can be.
    if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

struct LanguageEntry {
  const char* code;
  const char* name;
};

// ISO 639-1 codes of the languages phones commonly report.
constexpr LanguageEntry kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"bn", "Bengali"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},    {"el", "Greek"},
    {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},   {"eu", "Basque"},    {"fa", "Persian"},
    {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},     {"ga", "Irish"},     {"gl", "Galician"},
    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"}, {"hy", "Armenian"},
    {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},    {"ja", "Japanese"},  {"ka", "Georgian"},
    {"kk", "Kazakh"},     {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"mk", "Macedonian"},
    {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"}, {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},   {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sq", "Albanian"},   {"sr", "Serbian"},    {"sv", "Swedish"},   {"sw", "Swahili"},
    {"ta", "Tamil"},      {"th", "Thai"},       {"tl", "Filipino"},   {"tr", "Turkish"},   {"uk", "Ukrainian"},
    {"ur", "Urdu"},       {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

}  // namespace

void Device::Vibrate() {
  HapticState& state = haptics();
  ++state.asked;
  // Haptics start on the first request, and again if SDL was shut down in between.
  if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
    state.haptic = nullptr;  // SDL_Quit closed it
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      if (!state.missingReported) LogInfo("vibration: no haptic device");
      state.missingReported = true;
      return;
    }
  }
  if (!state.haptic && SDL_NumHaptics() > 0) {
    state.haptic = SDL_HapticOpen(0);
    if (state.haptic && SDL_HapticRumbleInit(state.haptic) != 0) {
      // A device that cannot rumble is closed again, leaving the handle null so that the next call
      // retries.
      SDL_HapticClose(state.haptic);
      state.haptic = nullptr;
    }
  }
  // Failure is not remembered beyond the log flag, so a device connected later can still be found.
  if (!state.haptic) {
    if (!state.missingReported) LogInfo("vibration: no haptic device");
    state.missingReported = true;
    return;
  }
  SDL_HapticRumblePlay(state.haptic, 0.75f, 200);
}

int Device::VibrationsAsked() { return haptics().asked; }

void Device::ResetHaptics() {
  HapticState& state = haptics();
  // After SDL_Quit the handle is already closed, and closing it again would use a dead pointer.
  if (state.haptic && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(state.haptic);
  state = HapticState{};
}

std::string Device::ApplicationVersion() { return BLASTLAB_VERSION; }

std::string Device::PlatformName() { return SDL_GetPlatform(); }

std::optional<std::string> Device::LanguageCodeFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  // LANGUAGE is a list of choices; entries that name no language are passed over.
  if (const char* list = getenv("LANGUAGE")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string code = NormalizeCode(rest.substr(0, colon));
      if (!code.empty()) return code;
      // "C:pt_BR:en" drops "C", leaving "pt_BR:en", which gives "pt". If no entry is usable, the
      // locale variables below are tried.
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
  }
  // The first locale variable that is set decides, even when it is "C" (no language).
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    // An empty variable counts as unset. LC_ALL=C with LANG=es returns "", a present value that
    // also keeps SDL's list from being asked.
    if (value && *value) return NormalizeCode(value);
  }
  return std::nullopt;
}

std::string Device::SystemLanguageCode() {
  // Tests whether an override is present, not its text: "" stops here and reports no language.
  if (const auto& forced = languageOverride()) return NormalizeCode(*forced);
  // SDL's list reads LANG before LANGUAGE and never LC_ALL or LC_MESSAGES, so where the
  // system has locale variables they are read here in their usual order.
  if (auto fromEnvironment = LanguageCodeFromEnvironment([](const char* name) { return SDL_getenv(name); }))
    return *fromEnvironment;
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // The first usable entry is the player's choice; "C" and "POSIX" name no language.
    for (const SDL_Locale* l = locales; l->language && code.empty(); ++l) code = NormalizeCode(l->language);
    // SDL returns the list as a single allocation, so one free releases the strings too; code
    // already holds its own copy.
    SDL_free(locales);
  }
  return code;
}

std::string Device::SystemLanguage() { return LanguageName(SystemLanguageCode()); }

std::string Device::LanguageName(const std::string& code) {
  const std::string key = NormalizeCode(code);
  const auto* end = std::end(kLanguages);
  // An unusable code normalizes to "", which matches no entry and so ends as "Unknown".
  const auto* it = std::find_if(std::begin(kLanguages), end, [&](const LanguageEntry& e) { return key == e.code; });
  return it != end ? it->name : "Unknown";
}

void Device::SetLanguageOverride(std::optional<std::string> code) { languageOverride() = std::move(code); }

}  // namespace engine
