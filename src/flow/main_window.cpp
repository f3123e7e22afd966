/*
 * Creates the main form with its black game screen, starts its timers and connects input and the
 * close request. The form comes first because everything else is attached to it, and it is made
 * visible last, once all of that is in place.
 */
#include "flow/main_window.h"

#include "combat/spirit_summon.h"
#include "core/control_names.h"
#include "core/game.h"
#include "flow/hero_input.h"
#include "flow/main_loop.h"
#include "flow/quit_question.h"
#include "platform/ui.h"

namespace realm {

namespace {
// The caption of the main window; the game's own name.
constexpr const char* kForm1Caption = "realmgame 窗口模式";

// The handler is set before the timer is started. It keeps a reference to the game, which must
// therefore outlive the timer.
void AddTimer(Game& game, platform::Control& form, const char* name, uint32_t interval, void (*tick)(Game&)) {
  auto& timer = game.ui().Add(form, platform::ControlKind::Timer, name, 0, 0, 0, 0);
  timer.on_timer = [&game, tick] { tick(game); };
  timer.SetTimer(interval, true);
}
}  // namespace

void CreateMainWindow(Game& game) {
  platform::Ui& ui = game.ui();
  auto& form = ui.AddForm(std::string(kMainForm), kForm1Caption, kForm1Left, kForm1Top, 722, 448);
  form.form_border = platform::FormBorder::None;
  form.key_preview = true;
  form.back_colour = platform::kBlack;
  auto& screen = ui.Add(form, platform::ControlKind::Panel, std::string(kGameScreen), 0, 0, 722, 450);
  screen.back_colour = platform::kBlack;
  AddTimer(game, form, "TimerFps", 1000, OnTimerFps);
  AddTimer(game, form, "TimerNPC", 400, OnTimerNpc);
  AddSpiritDrainTimer(game, form);
  // A close request only asks the question; AskQuit decides whether the program ends.
  ui.on_close_request = [&game] { AskQuit(game); };
  AttachHeroInput(game);
  game.window().SetCaption(kForm1Caption);
  form.visible = true;
}

}  // namespace realm
