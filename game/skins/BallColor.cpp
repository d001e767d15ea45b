/*
 * Reads a ball colour from JSON by handing each half to the sprite codec.
 */
#include "game/skins/BallColor.h"

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"

bool engine::FieldCodec<game::BallColor>::Read(const nlohmann::json& j, game::BallColor& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("top") || !j.contains("bottom")) {
    ctx.Error("a ball colour is {\"top\": sprite, \"bottom\": sprite}");
    return false;
  }
  ctx.Push("top");
  bool ok = FieldCodec<std::shared_ptr<Sprite>>::Read(j["top"], out.top, ctx);
  ctx.Pop();
  ctx.Push("bottom");
  // The read stands left of `&& ok`, so the bottom half is read and its errors reported even when
  // the top failed.
  ok = FieldCodec<std::shared_ptr<Sprite>>::Read(j["bottom"], out.bottom, ctx) && ok;
  ctx.Pop();
  return ok;
}
