#pragma once
// The mark of the skins offer taken after a level; no state of its own.
namespace game {

class StoredFlags {
 public:
  StoredFlags() = delete;
  static bool HasEnteredSkins();
  static void EnterSkins();
};

}  // namespace game
