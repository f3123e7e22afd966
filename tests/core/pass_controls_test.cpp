// The handles of the controls a pass reaches every time: found once, found later when the
// control is made after the first look, and never kept across a change of toolkit.
#include <gtest/gtest.h>

#include <memory>

#include "core/game.h"
#include "core/pass_controls.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_headless.h"

namespace {

using platform::ControlKind;

struct Toolkit {
  std::shared_ptr<platform::HeadlessWindow> window = std::make_shared<platform::HeadlessWindow>();
  std::shared_ptr<platform::NullGfx> gfx = std::make_shared<platform::NullGfx>();
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(1000);
  std::shared_ptr<platform::Ui> ui = std::make_shared<platform::Ui>(*window, *gfx, *clock);
  platform::Control& form = ui->AddForm("Form1", "", 0, 0, 800, 600);
};

realm::Services ServicesOn(const Toolkit& kit) {
  realm::Services s;
  s.clock = kit.clock;
  s.random = std::make_shared<platform::ScriptedRandom>();
  s.gfx = kit.gfx;
  s.window = kit.window;
  s.ui = kit.ui;
  return s;
}

TEST(PassControls, AreFoundOnceMadeAndFollowTheToolkit) {
  Toolkit first;
  realm::Game game(ServicesOn(first));
  realm::KeepPassControls(game);
  EXPECT_EQ(realm::NpcDialogControl(game), nullptr) << "not made yet";

  platform::Control& dialog = first.ui->Add(first.form, ControlKind::Panel, "Pspt", 0, 0, 10, 10);
  platform::Control& minimap = first.ui->Add(first.form, ControlKind::Image, "Iminimap", 0, 0, 10, 10);
  EXPECT_EQ(realm::NpcDialogControl(game), &dialog) << "made after the first look";
  EXPECT_EQ(realm::MinimapControl(game), &minimap);

  // Another toolkit: the old handles name controls of the old one.
  Toolkit second;
  platform::Control& other_dialog = second.ui->Add(second.form, ControlKind::Panel, "Pspt", 0, 0, 10, 10);
  game.sys.ui = second.ui;
  EXPECT_EQ(realm::NpcDialogControl(game), &other_dialog);
  EXPECT_EQ(realm::MinimapControl(game), nullptr);

  Toolkit bare;
  game.sys.ui = bare.ui;
  EXPECT_EQ(realm::NpcDialogControl(game), nullptr) << "a toolkit without the controls, no controls";
}

}  // namespace
