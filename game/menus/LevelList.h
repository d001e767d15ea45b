#pragma once
// A level list of one mode, built from the game-mode table's level count: one page of up to
// 16 level buttons per world (4 x 4), with the world's title above it. As many pages as fit
// show side by side; the arrows slide the strip by one world when there are more.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class LevelList : public engine::Behaviour {
 public:
  static constexpr int kLevelsPerWorld = 16;
  static constexpr int kColumns = 4;

  std::string mode;
  engine::Template buttonTemplate;           // a level button (HandlerButtonLvl)
  engine::Template worldTitle;               // a label for "World N" over each page
  engine::Ref<engine::RectTransform> strip;  // the pages go here
  engine::Ref<engine::Button> previous;
  engine::Ref<engine::Button> next;
  float cell = 170;         // canvas units from one button to the next
  float pageGap = 150;      // between two worlds
  float titleHeight = 110;  // above the grid
  int visiblePages = 2;

  // Built when the list is first shown.
  void Start() override;

  void NextPage();
  void PreviousPage();

  int pageCount() const { return pages_; }
  int firstPage() const { return first_; }
  // Worlds needed for a number of levels.
  static int WorldsFor(int levels);

 private:
  void Build();
  void ShowFrom(int first, bool animate);
  float pageWidth() const { return cell * kColumns; }

  std::vector<engine::Ref<engine::GameObject>> pageObjects_;
  int pages_ = 0;
  int first_ = 0;
  bool built_ = false;
};

}  // namespace game
