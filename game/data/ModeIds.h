#pragma once
// The identifiers of the game modes, as stored under "mode", in the game-mode table and in
// level result keys; "skins" marks the skins offer of the game-mode table.
namespace game::modes {

inline constexpr char Normal[] = "normal";
inline constexpr char Oneshot[] = "oneshot";
inline constexpr char Rescue[] = "rescue";
inline constexpr char Skins[] = "skins";

}  // namespace game::modes
