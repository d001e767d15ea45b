#pragma once
// One running game: its services (time, input, random, store, resources, audio, tweens,
// scheduler), the loaded scene and the frame. The game reaches it through Engine::current();
// tests make their own, headless. Every module sees this interface; the runtime
// (engine/runtime) builds the services and runs the frame, so only it knows them all.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class AudioDevice;
class Backend;
class Camera;
class GameObject;
class Object;
class Renderer;
class Resources;
class Scene;
class Store;
class TweenSystem;
class Transform;
struct Template;

struct EngineConfig {
  std::string contentDir;  // empty: the build's content folder
  std::string assetDir;    // empty: the build's asset folder
  std::string dataDir;     // store and log; empty: an in-memory store and no log file
  std::uint32_t seed = 1;
  // False while some of the game's files are still on their way (the browser fetches the
  // sounds, the font and most art after the first frame). A scene load asked for in a frame
  // waits for them; empty: every file is there from the start.
  std::function<bool()> filesArrived;
};

class Engine {
 public:
  Engine(EngineConfig config, std::unique_ptr<Backend> backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();

  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  // Randomness nobody plays with (particles): its own stream, so what effects draw, or leave
  // undrawn, never moves gameplay's numbers. Seeded from the same seed, so seeded runs repeat.
  Random& effectsRandom() { return effectsRandom_; }
  // Unique to this engine in the process (for what is kept a frame across engines).
  std::uint64_t serial() const { return serial_; }
  Scheduler& scheduler() { return scheduler_; }
  Resources& resources() { return *resources_; }
  // Opened on first use, so a first scene that reads no progress draws before the file opens.
  Store& store();
  // Opened on first use too: the boot frame plays no sound.
  AudioDevice& audio();
  TweenSystem& tweens() { return *tweens_; }
  Backend& backend() { return *backend_; }
  Renderer* renderer() { return renderer_.get(); }
  Scene& scene() { return *scene_; }
  const EngineConfig& config() const { return config_; }
  glm::ivec2 screenSize() const;

  // Scene loading by name ("Game" is content/scenes/Game.json). Inside a frame, or from an
  // operation called by name, the load happens at the end of the (next) frame; otherwise at
  // once. A load asked for in a frame also waits until every file has arrived
  // (EngineConfig::filesArrived); the scene before it keeps running. False when there is
  // no such scene (one asked for before the files are in is looked for once they are, and
  // its absence is then a line and no load).
  bool LoadScene(const std::string& name);
  // Loads a scene given as JSON (tests and tools); `name` names it in log lines.
  bool LoadSceneJson(const std::string& json, const std::string& name);
  const std::string& sceneName() const;

  // One frame of the backend's frame time; false once the player has quit.
  bool Frame();
  // One frame of the given real seconds (headless runs and tests).
  void Step(float realSeconds);
  void RunFrames(int frames);
  // Draws the scene as it stands, between frames: for a backend that does not draw every
  // frame (a headless screenshot run draws only the frame it writes).
  void Redraw();
  // Runs whole frames until at least `seconds` of real time have passed.
  void RunSeconds(double seconds);

  // Destruction takes effect at the end of the frame; with a delay, after scaled seconds.
  void Destroy(Object* object, float delaySeconds = 0);
  // Copies a template or a live object. With a parent the copy keeps the original's local
  // transform under it; the overload with a position places it in the world.
  GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject* original, const glm::vec3& position, float rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& original, const glm::vec3& position, float rotation,
                          Transform* parent = nullptr);

  // Runs at the start of every frame, after the clock advanced and before input is read
  // (replays feed their touches here).
  void SetFrameStartHook(std::function<void(Engine&)> hook) { frameStartHook_ = std::move(hook); }

  bool inFrame() const { return inFrame_; }
  // Operations called by name (button bindings, invocations) run inside this scope, so a
  // scene load they ask for waits for the end of a frame instead of deleting the caller.
  struct OperationScope {
    explicit OperationScope(Engine* e) : engine(e) {
      if (engine) ++engine->operationDepth_;
    }
    ~OperationScope() {
      if (engine) --engine->operationDepth_;
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;
    Engine* engine;
  };
  bool quitRequested() const { return quit_; }
  void Quit() { quit_ = true; }

 private:
  void DoLoadScene(const std::string& name, const std::string* json);
  bool FilesArrived() const;
  // False, with a line, when content has no scene of that name.
  bool SceneExists(const std::string& name) const;
  void RunStarts();
  template <class F>
  void ForEachActive(int hook, F&& f);

  EngineConfig config_;
  std::unique_ptr<Backend> backend_;
  Time time_;
  Input input_;
  Random random_;
  Random effectsRandom_;
  std::uint64_t serial_;
  Scheduler scheduler_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Store> store_;
  bool storeOpened_ = false;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  bool inFrame_ = false;
  int operationDepth_ = 0;
  bool quit_ = false;
  double accumulator_ = 0;
  Engine* previous_ = nullptr;
  static Engine* current_;
  std::function<void(Engine&)> frameStartHook_;
};

}  // namespace engine
