/*
 * Simulates ads with a deadline and an overlay. Initialize reads the settings and starts a load,
 * IsReady compares real time with the load's end, and Show gives the overlay a callback that
 * starts the next load. Failures in Show report at once; a started ad reports when its overlay is
 * closed or goes away.
 */
#include "game/services/LocalAdService.h"

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/services/LocalAdOverlay.h"
#include "game/services/RewardedAds.h"

namespace game {

namespace {

double Now() {
  engine::Engine* e = engine::Engine::currentOrNull();
  return e ? e->time().unscaledTime : 0;
}

// One number of the settings, kept only when it is a finite number within its bounds.
void ReadSeconds(const nlohmann::json& doc, const char* key, float min, float max, float& out,
                 const std::string& file) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  // The type is tested first because get<double>() throws on a JSON string. A rejected value
  // leaves `out` as it was, so a bad override keeps what the earlier file set.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < min || it->get<double>() > max) {
    engine::LogError(file, ": /", key, " must be a number of seconds from ", min, " to ", max, "; keeping ", out);
    return;
  }
  out = it->get<float>();
}

// Changes only the keys the document holds, so a second document overrides key by key:
// {"adSeconds": 10} changes the length and leaves the other settings alone. Unknown keys are
// logged and ignored.
void Apply(const nlohmann::json& doc, const std::string& file, LocalAdService::Settings& s) {
  if (!doc.is_object()) {
    engine::LogError(file, ": expected an object of ad settings");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "loadSeconds" && it.key() != "adSeconds" && it.key() != "overlay" && it.key() != "failShows")
      engine::LogError(file, ": /", it.key(), " is not an ad setting (loadSeconds, adSeconds, overlay, failShows)");
  ReadSeconds(doc, "loadSeconds", 0, 60, s.loadSeconds, file);
  ReadSeconds(doc, "adSeconds", 0.5f, 120, s.adSeconds, file);
  if (auto it = doc.find("overlay"); it != doc.end()) {
    if (it->is_string() && engine::Resources::IsSafePath(it->get<std::string>())) s.overlay = it->get<std::string>();
    else engine::LogError(file, ": /overlay must be the resource path of the overlay template");
  }
  if (auto it = doc.find("failShows"); it != doc.end()) {
    if (it->is_boolean()) s.failShows = it->get<bool>();
    else engine::LogError(file, ": /failShows must be true or false");
  }
}

}  // namespace

void LocalAdService::ReadSettings() {
  // Starts from the defaults again, so a key since removed from a file does not keep its old
  // value.
  settings_ = Settings{};
  engine::Engine* e = engine::Engine::currentOrNull();
  if (!e) return;
  engine::Resources& res = e->resources();
  const std::string file = res.ContentFile(kSettingsPath);
  if (auto doc = res.ReadJson(file)) Apply(*doc, file, settings_);
  if (e->config().dataDir.empty()) return;
  const std::string local = (std::filesystem::path(e->config().dataDir) / kDataFileName).string();
  std::error_code ec;
  // The override file is optional, and the error_code form turns a file system error into false
  // instead of an exception.
  if (!std::filesystem::is_regular_file(local, ec)) return;
  if (auto doc = res.ReadJson(local)) Apply(*doc, local, settings_);
}

// Stores a deadline instead of running a timer: a 1.5 second load started at 10 is ready from
// 11.5. It is static so that the overlay's callback can use it with only a State in hand.
void LocalAdService::StartLoad(State& s, float seconds) { s.readyAt = Now() + seconds; }

void LocalAdService::Initialize(const std::string& gameId, bool testMode) {
  ReadSettings();
  gameId_ = gameId;
  testMode_ = testMode;
  // A scene change ended any ad on screen (its overlay went with the scene).
  state_ = std::make_shared<State>();
  // An overlay from before this call holds a weak pointer to the old State, so closing it late
  // cannot disturb this load.
  state_->initialized = true;
  StartLoad(*state_, settings_.loadSeconds);
  engine::LogInfo("ads: local stand-in for game ", gameId, testMode ? " in test mode" : "", "; loading '",
                  RewardedAds::kPlacement, "'");
}

bool LocalAdService::IsReady(const std::string& placement) {
  const State& s = *state_;
  // The name made once is the one asked for every frame: the same string is the same name.
  const std::string& name = RewardedAds::placement();
  // Before Initialize the deadline is 0, which would count as loaded; the initialized flag keeps
  // the answer false.
  return (&placement == &name || placement == name) && s.initialized && !s.showing && Now() >= s.readyAt;
}

void LocalAdService::Show(const std::string& placement, ResultCallback onResult) {
  // An empty callback becomes a no-op, so the branches below can call it without a test.
  if (!onResult) onResult = [](AdResult) {};
  if (!IsReady(placement)) {
    engine::LogWarning("ads: '", placement, "' is not ready; nothing is shown");
    onResult(AdResult::Failed);
    return;
  }
  State& s = *state_;
  if (settings_.failShows) {
    // A failed show uses up the loaded ad. The new deadline is set before the callback runs, so
    // code called from it already sees the next load.
    StartLoad(s, settings_.loadSeconds);
    onResult(AdResult::Failed);
    return;
  }
  engine::Engine& e = engine::Engine::current();
  engine::GameObject* tpl = e.resources().LoadTemplate(settings_.overlay);
  engine::GameObject* overlay = tpl ? engine::Instantiate(tpl) : nullptr;
  LocalAdOverlay* player = overlay ? overlay->GetComponent<LocalAdOverlay>() : nullptr;
  if (!player) {
    if (overlay) {
      engine::LogError("ads: the overlay template '", settings_.overlay, "' has no LocalAdOverlay");
      // Without a LocalAdOverlay nothing would ever report or remove this object, so it is not
      // left in the scene.
      engine::Destroy(overlay);
    }
    StartLoad(s, settings_.loadSeconds);
    onResult(AdResult::Failed);
    return;
  }
  s.showing = true;
  std::weak_ptr<State> weak = state_;
  const float reload = settings_.loadSeconds;
  // Captures a weak pointer and a copy of the reload time instead of `this`. The state is updated
  // before onResult runs, so the caller's handler sees the ad as over, and onResult runs even when
  // the state is gone.
  player->Play(settings_.adSeconds, testMode_, [weak, reload, onResult](AdResult r) {
    if (auto st = weak.lock()) {
      st->showing = false;
      StartLoad(*st, reload);
    }
    onResult(r);
  });
}

}  // namespace game
