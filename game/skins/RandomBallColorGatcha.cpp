/*
 * Gives a ball's two images the sprites of one randomly drawn entry of balls, so both halves come
 * from the same pair. An empty list or a missing image is logged with the object's name and source
 * file. The ball then keeps the sprites it had.
 */
#include "game/skins/RandomBallColorGatcha.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
engine::Image* ImageOfChild(engine::GameObject& ball, int index) {
  if (ball.transform().childCount() <= index) return nullptr;
  return ball.transform().GetChild(index)->gameObject().GetComponent<engine::Image>();
}
}  // namespace

void RandomBallColorGatcha::ChooseOne() {
  if (balls.empty()) {
    engine::LogError("gacha ball '", name(), "' (", gameObject().sourceFile(), "): no ball colours set");
    return;
  }
  // k indexes the list directly, so Range must leave out its upper bound: with three pairs, k is
  // 0, 1 or 2.
  const int k = engine::random().Range(0, int(balls.size()));
  engine::Image* bottom = ImageOfChild(gameObject(), 0);
  engine::Image* top = ImageOfChild(gameObject(), 1);
  // Both images are checked before either is written, so a ball is never left half recoloured.
  if (!bottom || !top) {
    engine::LogError("gacha ball '", name(), "' (", gameObject().sourceFile(),
                     "): children 0 and 1 need an Image each");
    return;
  }
  bottom->sprite = balls[size_t(k)].bottom;
  top->sprite = balls[size_t(k)].top;
}

}  // namespace game

using game::RandomBallColorGatcha;
REGISTER_TYPE(RandomBallColorGatcha, engine::Behaviour) {
  t.field("balls", &RandomBallColorGatcha::balls);
  t.op("ChooseOne", &RandomBallColorGatcha::ChooseOne);
}
