#pragma once
// Every key the game keeps in the persistent store, with its type and the fallback its
// readers pass. Readers with another fallback say so with ReadOr. No key literal is
// written anywhere else: fixed keys are the constants below, composed keys come from the
// functions (a level number, world number, mode identifier or skin name joined in).
#include <string>

#include "game/data/StoreKey.h"

namespace game::keys {

// Settings, 1 on and 0 off; any other stored value counts as off (ModelData rewrites it).
// The settings panel's toggles read them with ReadOr(0).
inline const IntKey FX{"FX", 1};
inline const IntKey Music{"Music", 1};
inline const IntKey Vibration{"Vibration", 1};

// The current level number within the current mode. The background choosers read it with
// ReadOr(1).
inline const IntKey Level{"level", 0};
// The current mode identifier. The oneshot and rescue sessions read it with ReadOr("").
inline const TextKey Mode{"mode", "normal"};

// The intro tutorial has been completed (1).
inline const IntKey TutorialNormal{"Tutorial-normal", 0};

inline const IntKey Money{"money", 0};
// Orthographic size of the camera for the current level.
inline const FloatKey CameraZoom{"CameraZoom", 2.0f};
// Name of the equipped blast skin, a key of the skin table. The skins panel's equipped
// test reads it with ReadOr("").
inline const TextKey Explosion{"Explosion", "Explosion1"};
// The two skins a player owns from the start; the second is the skins tutorial's gift.
inline constexpr char StartingSkin[] = "Explosion1";
inline constexpr char SecondSkin[] = "HitWhite";

// The player has taken the skins offer shown after a level.
inline const IntKey HasEnteredSkins{"HasEnteredSkins", 0};
// Skins tutorial: 1 to be shown, 2 done.
inline const IntKey TutorialSkins1{"Tutorial_Skins1", 0};
// One-time marks, each set to 1 just before the action it guards.
inline const IntKey FirstGiveMoney{"firstGiveMoney", 0};
inline const IntKey FirstTimePlayedOneShot{"firstTimePlayedOneShot", 0};
inline const IntKey FirstTimePlayedSaveIt{"firstTimePlayedSaveIt", 0};
inline const IntKey UseSkinFirstTime{"UseSkinFirsTime", 0};
inline const IntKey BuySkinFirstTime{"BuySkinFirsTime", 0};
// Number of sessions started.
inline const IntKey TotalSessions{"TotalSessions", 0};
// Attempts at the current level; logged, never decides anything.
inline const IntKey Tries{"Tries", 1};

// Level results: stored under the level number, "-" and the mode ("3-rescue"); only ever
// raised.
inline constexpr int ResultNone = 0;    // never completed
inline constexpr int ResultNoStar = 1;  // completed or skipped with no star
inline constexpr int ResultMax = 4;     // three stars
IntKey LevelResult(int level, const std::string& mode);
// Stars of a stored result: result - 1, and 0 for a level never completed.
int StarsOfResult(int result);
// The result that records `stars` stars (0 to 3).
int ResultOfStars(int stars);

// "Tutorial-" + mode: the intro tutorial mark; only "Tutorial-normal" is ever written.
IntKey Tutorial(const std::string& mode);
// "Tutorial1-" + mode: the mode's tutorial overlay has been shown once.
IntKey TutorialOverlay(const std::string& mode);

// Levels are grouped in worlds of 16: levels 1 to 16 are world 1, 17 to 32 world 2.
int WorldOf(int level);
// "worldUnlocked_" + world + "_" + mode: that world of the mode has been reached.
IntKey WorldUnlocked(int world, const std::string& mode);
// "modeUnlocked_" + mode: the mode's star threshold has been reached.
IntKey ModeUnlocked(const std::string& mode);

// "Skin_" + skin name: 1 when the skin is owned.
IntKey Skin(const std::string& skin);

}  // namespace game::keys
