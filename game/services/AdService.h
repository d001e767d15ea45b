#pragma once
// The video advertising service as the game sees it: initialised with the game's identifier,
// asked whether a placement can be shown, and asked to show one. A shown ad reports its result
// once, later, on the main thread. The desktop build uses LocalAdService.
#include <functional>
#include <string>

namespace game {

enum class AdResult { Failed, Skipped, Finished };

class AdService {
 public:
  using ResultCallback = std::function<void(AdResult)>;

  virtual ~AdService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placement) = 0;
  // Shows the placement; `onResult` is called exactly once with what happened.
  virtual void Show(const std::string& placement, ResultCallback onResult) = 0;
};

}  // namespace game
