/*
 * Builds a horizontal strip of world pages filled with level buttons and moves it so that a window
 * of pages is in view. Start runs Build, which takes the level count from the mode table and
 * creates the pages, then ShowFrom, which places the first window without animation. Paging calls
 * ShowFrom again with a neighbouring index. Both share the page count, the page objects and the
 * stride between pages, so Build has to come first.
 */
#include "game/menus/LevelList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ModelData.h"
#include "game/menus/HandlerButtonLvl.h"

namespace game {

namespace {
constexpr float kSlideSeconds = 0.3f;
}

// Rounds up, so one level more than a full world adds a page; zero or negative counts give no
// pages.
int LevelList::WorldsFor(int levels) { return levels <= 0 ? 0 : (levels + kLevelsPerWorld - 1) / kLevelsPerWorld; }

void LevelList::Start() {
  Build();
  ShowFrom(0, false);
}

void LevelList::Build() {
  if (built_) return;
  // Set before the checks below, so a build that fails is not tried again.
  built_ = true;
  const std::string where = "level list '" + gameObject().name() + "'";
  ModelData* model = engine::FindObjectOfType<ModelData>();
  if (!model || !model->directoryModes) {
    engine::LogError(where, ": no model with a game-mode table; no level buttons");
    return;
  }
  const GameModeData* entry = model->directoryModes->ForMode(mode);
  if (!entry) return;
  if (!buttonTemplate || !strip) {
    engine::LogError(where, ": needs a buttonTemplate and a strip; no level buttons");
    return;
  }
  const int levels = entry->lvls;
  pages_ = WorldsFor(levels);
  // This word stands when there is no dictionary or no translation.
  std::string worldWord = "World";
  if (model->dictionary)
    if (auto word = model->dictionary->Translate("world", model->language)) worldWord = *word;
  // The distance between the centres of neighbouring pages; ShowFrom must compute the same value,
  // or the strip would stop off centre.
  const float stride = pageWidth() + pageGap;
  for (int page = 0; page < pages_; ++page) {
    const float cx = float(page) * stride;
    engine::GameObject* holder =
        engine::Engine::current().scene().CreateObject("Page " + std::to_string(page + 1), &strip->gameObject());
    auto* holderRect = holder->AddComponent<engine::RectTransform>();
    holderRect->SetSizeDelta({pageWidth(), 4 * cell + titleHeight});
    holderRect->SetAnchoredPosition({cx, 0});
    pageObjects_.emplace_back(holder);
    if (worldTitle) {
      engine::GameObject* title = engine::Instantiate(worldTitle, &holder->transform());
      title->SetName("World " + std::to_string(page + 1));
      if (auto* rect = title->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 2 * cell});
      if (auto* text = title->GetComponent<engine::Text>()) text->SetText(worldWord + " " + std::to_string(page + 1));
    }
    for (int k = 0; k < kLevelsPerWorld; ++k) {
      // Levels count from 1 and run on across pages, so the second page starts at kLevelsPerWorld
      // + 1.
      const int lvl = page * kLevelsPerWorld + k + 1;
      if (lvl > levels) break;
      engine::GameObject* button = engine::Instantiate(buttonTemplate, &holder->transform());
      button->SetName("Level " + std::to_string(lvl));
      // Both values must be in place before the handler's Start, which reads them to choose the
      // button's look.
      if (auto* handler = button->GetComponent<HandlerButtonLvl>()) {
        handler->lvl = lvl;
        handler->mode = mode;
      } else {
        engine::LogError(where, ": the button template has no HandlerButtonLvl");
      }
      // Buttons fill a row before starting the next. The 1.5 centres four positions: indices 0 to
      // 3 land at -1.5, -0.5, 0.5 and 1.5 cells across, rows run downwards, and half the title
      // height moves the block down to leave room above.
      const int col = k % kColumns, row = k / kColumns;
      if (auto* rect = button->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({(float(col) - 1.5f) * cell, (1.5f - float(row)) * cell - titleHeight / 2});
    }
  }
}

void LevelList::ShowFrom(int first, bool animate) {
  const int shown = std::min(visiblePages, pages_);
  // With 5 pages and 2 shown, the first index is held between 0 and 3.
  first_ = std::clamp(first, 0, std::max(0, pages_ - shown));
  const float stride = pageWidth() + pageGap;
  // The middle of the window along the strip: first_ = 1 with three pages shown gives two strides,
  // the centre of the page with index 2. The strip then moves by the negative of this.
  const float centre = (float(first_) + float(shown - 1) / 2) * stride;
  // Pages out of view are hidden, so a wide screen shows no half world at its edges; the ones
  // sliding out stay until the slide ends.
  const int from = first_, to = first_ + shown;
  // Incoming pages are switched on before the slide so that they are visible while they move in.
  for (int i = 0; i < int(pageObjects_.size()); ++i)
    if (pageObjects_[size_t(i)] && i >= from && i < to) pageObjects_[size_t(i)]->SetActive(true);
  // The bounds are captured by value because the slide may call this after ShowFrom has returned.
  auto hideOthers = [this, from, to] {
    for (int i = 0; i < int(pageObjects_.size()); ++i)
      if (pageObjects_[size_t(i)] && (i < from || i >= to)) pageObjects_[size_t(i)]->SetActive(false);
  };
  if (strip) {
    const glm::vec2 target{-centre, strip->anchoredPosition.y};
    engine::TweenSystem& tweens = engine::Engine::current().tweens();
    // Drops a slide still under way, so that two do not pull the strip to different targets.
    tweens.Cancel(strip->gameObject());
    if (animate) {
      tweens.MoveAnchored(*strip, target, kSlideSeconds)
          .Ease(engine::EaseType::EaseOutCubic)
          .Unscaled()
          .OnComplete(hideOthers);
    } else {
      strip->SetAnchoredPosition(target);
      hideOthers();
    }
  }
  // Both arrows disappear when all pages fit; otherwise they stay, and one stops responding when
  // its end is reached.
  const bool paged = pages_ > shown;
  if (previous) {
    previous->gameObject().SetActive(paged);
    previous->interactable = first_ > 0;
  }
  if (next) {
    next->gameObject().SetActive(paged);
    next->interactable = first_ + shown < pages_;
  }
}

// Neither direction checks the range, since ShowFrom clamps the index.
void LevelList::NextPage() { ShowFrom(first_ + 1, true); }
void LevelList::PreviousPage() { ShowFrom(first_ - 1, true); }

}  // namespace game

using game::LevelList;
REGISTER_TYPE(LevelList, engine::Behaviour) {
  t.field("mode", &LevelList::mode);
  t.field("buttonTemplate", &LevelList::buttonTemplate);
  t.field("worldTitle", &LevelList::worldTitle);
  t.field("strip", &LevelList::strip);
  t.field("previous", &LevelList::previous);
  t.field("next", &LevelList::next);
  t.field("cell", &LevelList::cell);
  t.field("pageGap", &LevelList::pageGap);
  t.field("titleHeight", &LevelList::titleHeight);
  t.field("visiblePages", &LevelList::visiblePages);
  t.op("NextPage", &LevelList::NextPage);
  t.op("PreviousPage", &LevelList::PreviousPage);
}
