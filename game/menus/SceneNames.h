#pragma once
// The scenes of the game by name, and the level scene of each game mode.
#include <string>

namespace game::scenes {

inline constexpr char MainMenu[] = "MainMenu";
inline constexpr char Intro[] = "Intro";
inline constexpr char Game[] = "Game";
inline constexpr char GameOneshot[] = "GameOneshot";
inline constexpr char GameRescue[] = "GameRescue";
inline constexpr char Skins[] = "Skins";

// The level scene of a mode identifier ("normal" plays in "Game"); null for any other text,
// which loads nothing wherever a mode is turned into a scene.
const char* OfMode(const std::string& mode);

}  // namespace game::scenes
