/*
 * Leads the player through coroutines joined by button clicks. Start or StartTutorialSkin runs
 * initAnim1TutorialSkins, whose copied skin button calls Step2; that starts Step2Use, whose copied
 * use button calls Step3, and Step3Equiped ends the chain. The steps share the fade screen's
 * alpha, which Fade changes by relative amounts. An early return leaves the stored tutorial state
 * untouched, so a state of 1 starts the tutorial again at the next Start.
 */
#include "game/skins/TutorialSkin.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/StoreKeys.h"
#include "game/menus/MenuManager.h"
#include "game/skins/HandlerSkinsPanel.h"

namespace game {

void TutorialSkin::Start() {
  // Only 1 means the tutorial is due; with any other value, such as the 2 written at the end, the
  // overlay removes itself.
  if (keys::TutorialSkins1.Read() == 1) StartCoroutine(initAnim1TutorialSkins());
  else engine::Destroy(&gameObject());
}

// Unlike Start, this does not look at the stored state first.
void TutorialSkin::StartTutorialSkin() { StartCoroutine(initAnim1TutorialSkins()); }

engine::Routine TutorialSkin::Fade(float amount) {
  // Without a fade screen or its Image the loop still waits its forty steps, so the callers keep
  // their timing of at least 0.4 s.
  engine::Image* image = fadeScreen ? fadeScreen->GetComponent<engine::Image>() : nullptr;
  for (int i = 0; i < kFadeSteps; ++i) {
    if (image) image->color.a += amount;
    co_await engine::WaitForSeconds(0.01f);
  }
}

engine::Routine TutorialSkin::initAnim1TutorialSkins() {
  {
    // The inner block ends the grouped save before the panel opens and before the first co_await,
    // so the group is not held open while the coroutine is suspended.
    SaveTogether gift;
    keys::Explosion.Write(keys::StartingSkin);
    keys::Skin(keys::SecondSkin).Write(1);
  }
  MenuManager* menu = engine::FindObjectOfType<MenuManager>();
  if (!menu) {
    engine::LogError("skins tutorial '", name(), "': no main menu in the scene; the tutorial stops");
    co_return;
  }
  menu->ShowSkins();
  co_await engine::WaitForSeconds(0.2f);
  // The panel opens on its gacha page the first time; the tutorial points at the skin list.
  if (ListButtons)
    if (auto* panel = ListButtons->GetComponentInParent<HandlerSkinsPanel>()) panel->OpenSkins();
  // The tutorial uses the child at index 1, so the list must hold two buttons by now.
  if (!ListButtons || ListButtons->transform().childCount() < 2) {
    engine::LogError("skins tutorial '", name(), "' (", gameObject().sourceFile(),
                     "): ListButtons needs at least two skin buttons");
    co_return;
  }
  buttonSkin = &ListButtons->transform().GetChild(1)->gameObject();
  if (auto* own = GetComponent<engine::Image>()) own->SetEnabled(true);
  engine::GameObject* b = engine::Instantiate(buttonSkin.get(), &transform());
  if (b) {
    b->SetName(buttonSkin->name());
    if (auto* button = b->GetComponent<engine::Button>()) button->AddListener([this, b] { Step2(b); });
    // The copy has another parent than its source, so the world position is carried over; the same
    // local position could land elsewhere.
    auto* from = buttonSkin->GetComponent<engine::RectTransform>();
    auto* to = b->GetComponent<engine::RectTransform>();
    if (from && to) to->SetWorldPosition(from->worldPosition());
    else b->transform().SetPosition(buttonSkin->transform().position());
  }
  if (hint) hint->SetActive(true);
  co_await Fade(+kFadeStep);
}

void TutorialSkin::Step2(engine::GameObject* g) {
  g->transform().SetAsFirstSibling();
  if (hint) hint->SetActive(false);
  StartCoroutine(Step2Use());
}

engine::Routine TutorialSkin::Step2Use() {
  co_await engine::NextFrame();
  if (!buttonUse) {
    engine::LogError("skins tutorial '", name(), "' (", gameObject().sourceFile(), "): no buttonUse set");
    co_return;
  }
  engine::GameObject* u = engine::Instantiate(buttonUse, &transform());
  if (u) {
    // The template may be inactive, and its copy has to be active to be seen and clicked.
    u->SetActive(true);
    engine::GameObject* first = u->transform().childCount() > 0 ? &u->transform().GetChild(0)->gameObject() : nullptr;
    if (auto* button = first ? first->GetComponent<engine::Button>() : nullptr)
      button->AddListener([this, u] { Step3(u); });
    else engine::LogError("skins tutorial '", name(), "': the use button's child 0 has no Button");
  }
  // Down by 0.8 and up by 0.8, one after the other, so the pair leaves the alpha where it was.
  co_await Fade(-kFadeStep);
  co_await Fade(+kFadeStep);
}

void TutorialSkin::Step3(engine::GameObject* g) {
  engine::Destroy(g);
  // The coroutine belongs to this component and not to g, so destroying the copy does not end it.
  StartCoroutine(Step3Equiped());
}

engine::Routine TutorialSkin::Step3Equiped() {
  co_await Fade(-kFadeStep);
  co_await engine::WaitForSeconds(0.2f);
  if (MenuManager* menu = engine::FindObjectOfType<MenuManager>()) menu->StartPlay();
  // Written whether or not a menu was found.
  keys::TutorialSkins1.Write(2);
}

}  // namespace game

using game::TutorialSkin;
// buttonSkin is not registered, because the tutorial sets it itself from the list.
REGISTER_TYPE(TutorialSkin, engine::Behaviour) {
  t.field("fadeScreen", &TutorialSkin::fadeScreen);
  t.field("ListButtons", &TutorialSkin::ListButtons);
  t.field("buttonUse", &TutorialSkin::buttonUse);
  t.field("hint", &TutorialSkin::hint);
  t.op("StartTutorialSkin", &TutorialSkin::StartTutorialSkin);
}
