#pragma once
// Runs scenario steps from inside the game's event polling. The runner is the game's Window:
// it hands out the real window's events (when there is one) and the events its steps make.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/pad_virtual.h"
#include "platform/window.h"
#include "platform/window_headless.h"
#include "platform/ui.h"
#include "fighter.h"
#include "scenario.h"

namespace scenario {

class Runner final : public platform::Window {
 public:
  // `real` may be null (headless run). Output files (dumps, screenshots) go to `out_folder`.
  Runner(std::vector<Step> steps, std::shared_ptr<platform::Window> real, std::filesystem::path out_folder);

  // Must be called once the game exists, before it polls events.
  void Attach(realm::Game& game);

  // --- platform::Window -------------------------------------------------------------------
  void PollEvents(std::vector<platform::Event>& out) override;
  bool IsKeyDown(platform::Key key) const override;
  bool IsMouseDown(platform::MouseButton button) const override;
  platform::Point MousePosition() const override { return injected_.MousePosition(); }
  bool IsPadDown(platform::PadButton button) const override;
  platform::PadStickPosition PadStick() const override;
  void SetCaption(std::string_view utf8) override;
  void SetFullScreen(bool full) override;
  bool IsFullScreen() const override;
  void StartTextInput(platform::Rect area) override;
  void StopTextInput() override;
  bool Interactive() const override { return false; }
  size_t PendingEvents() const override;

  // Steps done so far.
  size_t StepsDone() const { return next_; }

 private:
  // Runs steps until one waits for later turns; may push events, answer boxes, end the game.
  void RunSteps();
  // Runs one acting step.
  void RunStep(const Step& step);
  // A waiting step ("turns", "until", "fight"): true once it is over.
  bool Waited(const Step& step);
  bool Condition(const Step& step);
  // True once the hero stands on main map x 100 + sub-map `map` and a pass has run there.
  bool MapEntered(int map);
  platform::Control& Control(const Step& step, const std::string& name);
  platform::Key KeyArg(const Step& step, const std::string& name);
  // "pad plug|unplug", "pad stick X Y", "pad press|down|up BUTTON".
  void PadStep(const Step& step);
  void SetPadButton(platform::PadButton button, bool down);
  void Fail(const Step& step, const std::string& why);
  platform::ModalAnswer Answer(const platform::ModalRequest& request);
  // The inventory steps: "sell", "buy", "stock", "wear", "belt", "use", "spend".
  void RunItemStep(const Step& step);
  // The skill panel's steps: learning and binding a key.
  void RunSkillStep(const Step& step);
  // The game's state as a "dump" step writes it and an "expect" step reads it.
  std::string Dump();
  // A slot of the open side panel (bag, belt, worn) clicked; fails the step when it cannot be.
  void ClickSlot(const Step& step, int slot);

  std::vector<Step> steps_;
  size_t next_ = 0;
  std::shared_ptr<platform::Window> real_;
  platform::HeadlessWindow injected_;
  std::filesystem::path out_folder_;
  realm::Game* game_ = nullptr;
  int turns_left_ = -1;  // for "turns" and "until": turns still to wait (-1: not waiting)
  std::vector<platform::Key> keys_to_release_;
  // The controller: in a real window a virtual one that SDL reports like a plugged-in one;
  // headless its events are made here.
  bool pad_plugged_ = false;
  std::unique_ptr<platform::VirtualPad> virtual_pad_;
  std::vector<platform::PadButton> pads_to_release_;
  std::deque<platform::ModalAnswer> answers_;
  int map_seen_ = -1;              // map number at the last "until map" check
  uint32_t map_seen_at_pass_ = 0;  // PassStart when that number was first seen
  Fighter fighter_;
  uint32_t fight_ms_ = 0;       // game time spent in "fight" steps
  uint32_t fight_started_ = 0;  // clock when the current "fight" step began
  uint32_t game_started_ = 0;   // clock when the game was attached
  int walk_from_map_ = 0;       // map number where the current "walkto" step began
  bool talked_ = false;         // "talk": the NPC has been clicked
};

}  // namespace scenario
