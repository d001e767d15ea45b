#pragma once
// One colour pair of the gacha ball: its top half and its bottom half.
#include <memory>

#include "engine/core/FieldCodec.h"

namespace engine {
class Sprite;
}

namespace game {

struct BallColor {
  std::shared_ptr<engine::Sprite> top;     // shown on the ball's child 1
  std::shared_ptr<engine::Sprite> bottom;  // shown on the ball's child 0
};

}  // namespace game

// Authored as {"top": "Art/Skins/BallTopRed", "bottom": "Art/Skins/BallBottomRed"}.
template <>
struct engine::FieldCodec<game::BallColor> {
  static bool Read(const nlohmann::json& j, game::BallColor& out, LoadContext& ctx);
  static void Copy(game::BallColor& dst, const game::BallColor& src, CloneContext&) { dst = src; }
};
