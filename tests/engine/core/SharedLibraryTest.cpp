#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A library that is there gives its functions; a missing library or function is one log line
// naming the file, and nothing found, so the caller can go on without it.
TEST(SharedLibraryTest, FindsFunctionsAndNamesWhatIsMissing) {
  const int before = log().Count("libm.so.6");
  SharedLibrary math("libm.so.6", "test");
  ASSERT_TRUE(math.opened());
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(math.Bind(cosine, "cos"));
  EXPECT_DOUBLE_EQ(cosine(0), 1.0);
  void (*none)() = +[] {};  // set to nothing when the name is missing
  EXPECT_FALSE(math.Bind(none, "no_such_function_here"));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(log().Count("libm.so.6 has no no_such_function_here"), 1);
  EXPECT_EQ(log().Count("libm.so.6"), before + 1);

  SharedLibrary missing("libno-such-library.so.0", "test");
  EXPECT_FALSE(missing.opened());
  EXPECT_FALSE(missing.Bind(cosine, "cos"));
  EXPECT_EQ(cosine, nullptr);
  EXPECT_EQ(log().Count("test: cannot load libno-such-library.so.0"), 1);
}

}  // namespace
}  // namespace engine
