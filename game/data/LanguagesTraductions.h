#pragma once
// One text of the game in every language column: 0 Spanish, 1 English (and every language
// without a column of its own), 2 Portuguese.
#include <string>
#include <vector>

namespace game {

struct LanguagesTraductions {
  std::vector<std::string> Languages;
};

}  // namespace game
