#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessBackend.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  engine::Engine e({}, std::make_unique<engine::HeadlessBackend>());
  e.RunFrames(10);
  std::printf("ok\n");
  return 0;
}
