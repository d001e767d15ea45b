#pragma once
// What the game asks of the phone it runs on: a buzz, the build's version, the platform's
// name and the player's language.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Device {
 public:
  // One short rumble (200 ms) on the first haptic device. Where there is none the first call
  // logs "vibration: no haptic device" and every call does nothing.
  static void Vibrate();

  // The game's version as the build sets it ("0.1.0").
  static std::string ApplicationVersion();
  // SDL's platform name: "Linux", "Android", "iOS", ...
  static std::string PlatformName();

  // The player's preferred language in English ("Spanish"); "Unknown" when the system names
  // none or one not in the table.
  static std::string SystemLanguage();
  // Its lower-case ISO 639 code ("es"), empty when the system names none.
  static std::string SystemLanguageCode();
  // The code the locale variables name, read in their usual order: the first usable entry
  // of LANGUAGE, then the first of LC_ALL, LC_MESSAGES, LANG that is set ("" for "C").
  // Nothing when none of them is set: the platform's own list decides.
  static std::optional<std::string> LanguageCodeFromEnvironment(const std::function<const char*(const char*)>& getenv);
  // English name for a language code ("pt", "pt_BR" and "PT-br" give "Portuguese").
  static std::string LanguageName(const std::string& code);

  // For tests and for trying a translation: a code here ("ja", "pt_BR", "" for none) is
  // reported instead of the system's languages until it is reset with std::nullopt.
  static void SetLanguageOverride(std::optional<std::string> code);

  // Closes the haptic device and forgets that a missing one was reported, so the next
  // Vibrate() starts afresh. For tests; the game never needs it.
  static void ResetHaptics();
  // Rumbles asked for since the last ResetHaptics, whether a device played them or not.
  static int VibrationsAsked();
};

}  // namespace engine
