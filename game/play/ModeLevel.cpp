/*
 * Builds a level from its mode and number, and runs two once-only steps guarded by stored marks,
 * where any value but 0 means done. Missing content is logged under the caller's name and the step
 * is skipped.
 */
#include "game/play/ModeLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/data/StoreKeys.h"
#include "game/services/Analytics.h"

namespace game::modelevel {

std::string Path(const std::string& mode, int n) { return "Levels/" + mode + "/Level " + std::to_string(n); }

engine::GameObject* Load(const std::string& mode, int n, const std::string& who) {
  const std::string path = Path(mode, n);
  engine::GameObject* tpl = engine::Engine::current().resources().LoadTemplate(path, true);
  if (!tpl) {
    engine::LogError(who, ": no level template at '", path, "'; the level is not built");
    return nullptr;
  }
  return engine::Instantiate(tpl, tpl->transform().localPosition(), tpl->transform().localRotation());
}

void ShowTutorialOnce(const engine::Template& tutorial, const std::string& mode, const std::string& who) {
  const IntKey mark = keys::TutorialOverlay(mode);
  // Read before the checks below, so a mode already marked logs nothing about a missing overlay or
  // canvas.
  if (mark.Read() != 0) return;
  if (!tutorial) {
    engine::LogError(who, ": no tutorial overlay set for the mode '", mode, "'");
    return;
  }
  engine::GameObject* canvas = engine::FindObject("Canvas");
  if (!canvas) {
    engine::LogError(who, ": no object named Canvas; the tutorial overlay is not shown");
    return;
  }
  if (!engine::Instantiate(tutorial, &canvas->transform())) return;
  // Written only once the overlay exists, so a failed attempt is tried again next time.
  mark.Write(1);
}

void RecordFirstPlay(const IntKey& mark, const char* event) {
  if (mark.Read() != 0) return;
  // Marked before sending, so a repeated call cannot send the event twice.
  mark.Write(1);
  Analytics::Send(event);
}

}  // namespace game::modelevel
