#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// Every live scene has its own physics world; the scene owns it, the physics module defines it.
std::unique_ptr<Scene> NewScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(name);
  scene->SetPhysics(Scene::PhysicsOwner(new PhysicsWorld, [](PhysicsWorld* w) { delete w; }));
  return scene;
}
}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)),
      backend_(std::move(backend)),
      random_(config_.seed),
      effectsRandom_(Random::EffectsSeed(config_.seed)) {
  static std::uint64_t engines = 0;
  serial_ = ++engines;
  previous_ = current_;
  current_ = this;
  if (config_.contentDir.empty()) config_.contentDir = BLASTLAB_DEFAULT_CONTENT_DIR;
  if (config_.assetDir.empty()) config_.assetDir = BLASTLAB_DEFAULT_ASSET_DIR;
  resources_ = std::make_unique<Resources>(config_.contentDir, config_.assetDir);
  store_ = std::make_unique<Store>();
  if (!config_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(config_.dataDir, ec);
    log().SetFile(config_.dataDir + "/blastlab.log");
  }
  tweens_ = std::make_unique<TweenSystem>();
  if (SDL_Renderer* r = backend_->renderer()) renderer_ = std::make_unique<Renderer>(r);
  scene_ = NewScene("Empty");
}

Engine::~Engine() {
  scene_->Unload(nullptr);
  scheduler_.Clear();
  tweens_->Clear();
  scene_.reset();
  resources_.reset();
  renderer_.reset();
  audio_.reset();
  store_.reset();
  if (!config_.dataDir.empty()) log().SetFile("");
  current_ = previous_;
}

Store& Engine::store() {
  if (!storeOpened_) {
    storeOpened_ = true;
    store_->Open(config_.dataDir.empty() ? std::string(":memory:") : config_.dataDir + "/progress.db");
  }
  return *store_;
}

AudioDevice& Engine::audio() {
  if (!audio_)
    audio_ = std::make_unique<AudioDevice>(backend_->wantsAudio() ? AudioDevice::Backend::Default
                                                                  : AudioDevice::Backend::Silent);
  return *audio_;
}

glm::ivec2 Engine::screenSize() const { return backend_->screenSize(); }

const std::string& Engine::sceneName() const { return scene_->name(); }

bool Engine::FilesArrived() const { return !config_.filesArrived || config_.filesArrived(); }

bool Engine::SceneExists(const std::string& name) const {
  if (Resources::IsSafePath(name) &&
      std::filesystem::is_regular_file(resources_->ContentFile("scenes/" + name + ".json")))
    return true;
  LogError("no scene named '", name, "'");
  return false;
}

bool Engine::LoadScene(const std::string& name) {
  const bool later = inFrame_ || operationDepth_ > 0;
  // A scene's file may be among those still on their way; it is looked for once they are in.
  if (later && !FilesArrived()) {
    if (!Resources::IsSafePath(name)) {
      LogError("no scene named '", name, "'");
      return false;
    }
  } else if (!SceneExists(name)) {
    return false;
  }
  if (later) {
    pendingScene_ = name;
    hasPendingScene_ = true;
  } else {
    DoLoadScene(name, nullptr);
  }
  return true;
}

bool Engine::LoadSceneJson(const std::string& json, const std::string& name) {
  DoLoadScene(name, &json);
  return true;
}

void Engine::DoLoadScene(const std::string& name, const std::string* json) {
  auto next = NewScene(name);
  scene_->Unload(next.get());
  tweens_->Clear();
  accumulator_ = 0;
  scene_ = std::move(next);
  time_.timeSinceLevelLoad = 0;
  if (json) {
    try {
      ContentLoader::LoadSceneJson(nlohmann::json::parse(*json), name, *scene_, *resources_);
    } catch (const nlohmann::json::parse_error& e) {
      LogError(name, ": /: malformed JSON at byte ", e.byte, ": ", e.what());
    } catch (const nlohmann::json::exception& e) {
      LogError(name, ": /: unreadable JSON: ", e.what());
    }
  } else {
    ContentLoader::LoadScene(resources_->ContentFile("scenes/" + name + ".json"), *scene_, *resources_);
  }
}

template <class F>
void Engine::ForEachActive(int hook, F&& f) {
  // Components added during the walk wait for the next one. Only components that may have
  // the hook are in the list; one whose type turns out to have none leaves it after the walk.
  // While no hook changes which components run, the walk calls those that ran last time; once
  // one does (shows, hides, starts, destroys or adds a component), the rest of the list is
  // looked at entry by entry, so a component shown further on still runs in this walk.
  Scene& scene = *scene_;
  const auto& list = scene.hookList(hook);
  const auto h = Component::FrameHook(hook);
  const size_t count = list.size();
  const std::vector<Scene::Runnable>& runnable = scene.runnableList(hook);
  const std::uint64_t version = Component::runVersion();
  Component::TakeEmptyHooksSeen(h);
  size_t from = count;
  for (const Scene::Runnable& r : runnable) {
    f(*r.component);
    if (Component::runVersion() != version) {
      from = r.at + 1;
      break;
    }
  }
  for (size_t i = from; i < count && i < list.size(); ++i) {
    Component* c = list[i];
    if (Scene::Runs(*c)) f(*c);
  }
  // A component called turned out to have no such hook (its type's empty base version ran).
  if (Component::TakeEmptyHooksSeen(h) && &scene == scene_.get()) scene.PruneHookList(hook);
}

void Engine::RunStarts() {
  const auto& list = scene_->components();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c->started_ || c->destroyPending() || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Component::RunStateChanged();
    c->Start();
  }
}

void Engine::Step(float realSeconds) {
  inFrame_ = true;
  time_.frameCount++;
  time_.unscaledDeltaTime = realSeconds;
  time_.deltaTime = realSeconds * time_.timeScale;
  time_.unscaledTime += realSeconds;
  time_.time += time_.deltaTime;
  time_.timeSinceLevelLoad += time_.deltaTime;

  if (frameStartHook_) frameStartHook_(*this);
  input_.BeginFrame();
  if (backend_->TakeBackgroundedEvent() && storeOpened_) store_->Flush();

  // Components that became active since the last frame start before anything else runs,
  // so a body's first physics step sees a started behaviour. Nothing added or activated since
  // the last walk: nothing waits for its Start.
  if (scene_->TakeStartsPending()) RunStarts();

  accumulator_ += time_.deltaTime;
  const float dt = time_.fixedDeltaTime;
  int steps = 0;
  while (accumulator_ + 1e-7 >= dt && steps < time_.maxFixedStepsPerFrame) {
    time_.fixedTime += dt;
    ForEachActive(Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
    if (PhysicsWorld* w = scene_->physics()) {
      w->Step(dt);
      w->DeliverContacts();
    }
    accumulator_ -= dt;
    ++steps;
  }
  if (steps == time_.maxFixedStepsPerFrame && accumulator_ > dt) accumulator_ = dt;  // drop a backlog
  time_.fixedAlpha = dt > 0 ? float(std::clamp(accumulator_ / dt, 0.0, 1.0)) : 0.0f;

  if (scene_->TakeStartsPending()) RunStarts();
  ForEachActive(Component::kUpdateHook, [](Component& c) { c.Update(); });
  if (!scheduler_.idle()) scheduler_.Tick(time_);
  tweens_->Update(time_.deltaTime);
  ForEachActive(Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
  if (audio_) audio_->Update(time_.unscaledDeltaTime);

  if (renderer_ && backend_->drawsEveryFrame()) {
    renderer_->DrawFrame(*scene_);
    backend_->Present();
  }
  if (scene_->destroyedPending()) scene_->ProcessDestroyed();
  inFrame_ = false;
  if (hasPendingScene_ && FilesArrived()) {
    hasPendingScene_ = false;
    if (SceneExists(pendingScene_)) DoLoadScene(pendingScene_, nullptr);
  }
}

bool Engine::Frame() {
  if (!backend_->PollEvents(input_)) quit_ = true;
  if (quit_) return false;
  Step(backend_->FrameSeconds());
  return !quit_;
}

void Engine::Redraw() {
  if (!renderer_) return;
  renderer_->DrawFrame(*scene_);
  backend_->Present();
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step(backend_->FrameSeconds());
}

void Engine::RunSeconds(double seconds) {
  const double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end) Step(backend_->FrameSeconds());
}

}  // namespace engine
