/*
 * Fills the win panel in when it is enabled. OnEnable picks the title, starts the routine that
 * lights the stars and chooses between the ad button and the next button. All of this depends on
 * activeStars, which must therefore be set before the panel is shown. SetMoney works apart from
 * that sequence, and SetAdRewardStars restarts only the star routine after a watched ad.
 */
#include "game/play/WinHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ModelData.h"
#include "game/data/TranslateThisText.h"
#include "game/effects/PlayClipAt.h"
#include "game/services/RewardedAds.h"

namespace game {

namespace {

// Effects of the panel are UI pictures: they go under the canvas, beside what they decorate,
// so they are drawn with the panel; `before` puts them behind it.
void SpawnBeside(const engine::Template& effect, engine::GameObject& at, bool before) {
  // An unset effect is allowed and simply shows nothing.
  if (!effect) return;
  engine::Transform* parent = at.transform().parent();
  // Read through the layout: the panel may have been shown this very moment.
  auto* atRect = at.GetComponent<engine::RectTransform>();
  const glm::vec3 where = atRect ? atRect->worldPosition() : at.transform().position();
  engine::GameObject* g = engine::Instantiate(effect, where, 0.0f, parent);
  if (!g) return;
  if (before && parent) g->transform().SetSiblingIndex(at.transform().GetSiblingIndex());
}

}  // namespace

const char* WinHandler::TitleKey(int s) {
  static constexpr const char* kKeys[] = {"0stars", "1stars", "2stars", "3stars"};
  return s >= 0 && s <= 3 ? kKeys[s] : nullptr;
}

void WinHandler::OnEnable() {
  ChooseTitle();
  // The count is passed by value, so changing activeStars later does not affect a routine already
  // running.
  StartCoroutine(LightStars(activeStars));
  RewardedAds* ads = engine::FindObjectOfType<RewardedAds>();
  // With no ads object in the scene neither button is touched, and both keep their current state.
  if (!ads) return;
  if (activeStars <= 2 && ads->IsAdReady(RewardedAds::kPlacement)) {
    if (AdTo3Stars) AdTo3Stars->SetActive(true);
    // The wait shows only if Next is inactive by now, since this method does not hide it.
    Invoke("ShowNext", kNextDelay);
  } else {
    if (AdTo3Stars) AdTo3Stars->SetActive(false);
    if (Next) Next->SetActive(true);
  }
}

void WinHandler::ChooseTitle() {
  TranslateThisText* label = Title ? Title->GetComponent<TranslateThisText>() : nullptr;
  if (!label) {
    engine::LogError("win panel '", gameObject().name(), "': the title has no TranslateThisText");
    return;
  }
  // A count outside 0 to 3 has no key, so the label keeps the one it had and is still refreshed.
  if (const char* key = TitleKey(activeStars)) label->key = key;
  label->UpdateText();
  if (activeStars == 2 || activeStars == 3) SpawnBeside(uiTitle, *Title, true);
}

// Star i is due at about 0.15 + 0.3 * (i + 1) seconds: 0.45, 0.75 and 1.05 for three stars, with
// pitches 1, 1.2 and 1.4. A count of 0 lights nothing.
engine::Routine WinHandler::LightStars(int count) {
  co_await engine::WaitForSeconds(kFirstWait);
  for (int i = 0; i < count; ++i) {
    co_await engine::WaitForSeconds(kStarStep);
    ModelData* m = engine::FindObjectOfType<ModelData>();
    // Sound is optional: without the model, its sound setting or the effects directory the star
    // still lights.
    if (m && m->sounds && m->fxDirectory)
      if (auto clip = m->fxDirectory->Clip("star", 0)) PlayClipAt(clip, {0, 0, 0}, kStarVolume, 1 + kPitchStep * i);
    // A list shorter than the count gives null here, which ends the routine; the stars before it
    // stay lit.
    engine::Image* image = size_t(i) < stars.size() ? stars[size_t(i)].get() : nullptr;
    if (!image) {
      engine::LogError("win panel '", gameObject().name(), "': no star image ", i);
      co_return;
    }
    image->sprite = star;
    SpawnBeside(uiParticles, image->gameObject(), false);
  }
}

void WinHandler::SetMoney(int m) {
  if (!MoneyPanel) {
    engine::LogError("win panel '", gameObject().name(), "': no money line set");
    return;
  }
  // A result no better than the earlier best pays 0, and the line is hidden instead of reading "+
  // 0".
  if (m <= 0) {
    MoneyPanel->SetActive(false);
    return;
  }
  MoneyPanel->SetActive(true);
  engine::Text* label = MoneyPanel->transform().childCount() > 0
                            ? MoneyPanel->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()
                            : nullptr;
  if (!label) {
    engine::LogError("win panel '", gameObject().name(), "': the money line's first child has no Text");
    return;
  }
  label->SetText("+ " + std::to_string(m));
}

void WinHandler::SetAdRewardStars() {
  // Stopped first, or an unfinished routine would go on lighting stars and playing sounds beside
  // the new one. The new one starts again from the first star; the title and activeStars stay as
  // they were.
  StopAllCoroutines();
  StartCoroutine(LightStars(3));
}

void WinHandler::ShowNext() {
  if (Next) Next->SetActive(true);
}

}  // namespace game

using game::WinHandler;
REGISTER_TYPE(WinHandler, engine::Behaviour) {
  t.field("star", &WinHandler::star);
  t.field("stars", &WinHandler::stars);
  t.field("AdTo3Stars", &WinHandler::AdTo3Stars);
  t.field("Next", &WinHandler::Next);
  t.field("MoneyPanel", &WinHandler::MoneyPanel);
  t.field("Title", &WinHandler::Title);
  t.field("activeStars", &WinHandler::activeStars);
  t.field("uiParticles", &WinHandler::uiParticles);
  t.field("uiTitle", &WinHandler::uiTitle);
  t.op("SetMoney", &WinHandler::SetMoney);
  t.op("SetAdRewardStars", &WinHandler::SetAdRewardStars);
  t.op("SetStars", &WinHandler::SetStars);
  // OnEnable passes this same name to Invoke, so rename both together.
  t.op("ShowNext", &WinHandler::ShowNext);
}
