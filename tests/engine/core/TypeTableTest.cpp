#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeTable.h"

namespace {

// An interface that is not a component, second in the bases: the cast must move the pointer.
struct Pushable {
  virtual ~Pushable() = default;
  int pushes = 0;
};
class Crate : public engine::Behaviour, public Pushable {};
class Plank : public engine::Behaviour {};
class HeavyCrate : public Crate {};

template <int N>
struct Kind {};

template <int... N>
std::vector<const std::type_info*> Kinds(std::integer_sequence<int, N...>) {
  return {&typeid(Kind<N>)...};
}

TEST(TypeTableTest, KeepsEveryClassThroughGrowth) {
  const std::vector<const std::type_info*> kinds = Kinds(std::make_integer_sequence<int, 100>{});
  engine::detail::TypeTable table;
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(table.Find(kinds[i]), nullptr);
    table.Add(kinds[i], std::intptr_t(i) - 50);
  }
  table.Add(kinds[7], 700);  // a second value for a class replaces the first
  for (size_t i = 0; i < kinds.size(); ++i) {
    const std::intptr_t* v = table.Find(kinds[i]);
    ASSERT_NE(v, nullptr) << i;
    EXPECT_EQ(*v, i == 7 ? 700 : std::intptr_t(i) - 50) << i;
  }
}

// The remembered answer is dynamic_cast's, the first time and every time after, for casts
// down, across to an interface (another address) and failing ones.
TEST(TypeTableTest, CastsAsDynamicCastDoes) {
  Crate crate;
  HeavyCrate heavy;
  Plank plank;
  std::vector<engine::Component*> parts = {&crate, &plank, &heavy, &crate, &heavy, &plank};
  for (int round = 0; round < 2; ++round)
    for (engine::Component* c : parts) {
      EXPECT_EQ(engine::detail::CastComponent<Pushable>(c), dynamic_cast<Pushable*>(c));
      EXPECT_EQ(engine::detail::CastComponent<Crate>(c), dynamic_cast<Crate*>(c));
      EXPECT_EQ(engine::detail::CastComponent<HeavyCrate>(c), dynamic_cast<HeavyCrate*>(c));
      EXPECT_EQ(engine::detail::CastComponent<engine::Behaviour>(c), dynamic_cast<engine::Behaviour*>(c));
    }
  EXPECT_NE(static_cast<void*>(engine::detail::CastComponent<Pushable>(&crate)), static_cast<void*>(&crate));
  EXPECT_EQ(engine::detail::CastComponent<Pushable>(static_cast<engine::Component*>(nullptr)), nullptr);
}

}  // namespace
