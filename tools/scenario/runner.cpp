#include "runner.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "core/game.h"
#include "expect.h"
#include "core/shutdown.h"
#include "flow/state_dump.h"
#include "items/inventory.h"
#include "items/sell_panel.h"
#include "platform/gfx.h"
#include "platform/gfx_image.h"
#include "platform/json_writer.h"
#include "platform/paths.h"

namespace scenario {

namespace {
int Number(const Step& step, const std::string& word) {
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0') throw ScenarioFailed{Where(step) + ": '" + word + "' is not a number"};
  return static_cast<int>(v);
}

// Turns a hunt whose time is up may still take to get back into its field.
constexpr int kTravelOverrun = 20000;

platform::MouseButton ButtonArg(const std::string& word) {
  return word == "right" ? platform::MouseButton::Right : platform::MouseButton::Left;
}
}  // namespace

Runner::Runner(std::vector<Step> steps, std::shared_ptr<platform::Window> real, std::filesystem::path out_folder)
    : steps_(std::move(steps)), real_(std::move(real)), out_folder_(std::move(out_folder)) {}

void Runner::Attach(realm::Game& game) {
  game_ = &game;
  game_started_ = game.clock().TickCount();
  game.ui().SetResponder([this](const platform::ModalRequest& r) { return Answer(r); });
}

platform::ModalAnswer Runner::Answer(const platform::ModalRequest& request) {
  if (!answers_.empty()) {
    platform::ModalAnswer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  // Unanswered boxes take their safe answer, as a headless box would.
  switch (request.buttons) {
    case platform::MsgButtons::OkCancel:
    case platform::MsgButtons::YesNoCancel: return {platform::MsgResult::Cancel, {}};
    case platform::MsgButtons::YesNo: return {platform::MsgResult::No, {}};
    case platform::MsgButtons::Ok: break;
  }
  return {platform::MsgResult::Ok, {}};
}

void Runner::Fail(const Step& step, const std::string& why) {
  throw ScenarioFailed{Where(step) + " (" + step.verb + "): " + why};
}

platform::Control& Runner::Control(const Step& step, const std::string& name) {
  platform::Control* c = game_->ui().Find(name);
  if (!c) Fail(step, "no control named '" + name + "'");
  return *c;
}

platform::Key Runner::KeyArg(const Step& step, const std::string& name) {
  platform::Key k = platform::KeyFromName(name);
  if (k == platform::Key::None) Fail(step, "unknown key '" + name + "'");
  return k;
}

void Runner::PollEvents(std::vector<platform::Event>& out) {
  if (real_) {
    std::vector<platform::Event> real_events;
    real_->PollEvents(real_events);
    // The scenario is the player: only the close box of the real window is honoured, and the
    // virtual controller that the steps drive.
    for (auto& e : real_events)
      if (e.kind == platform::EventKind::CloseRequest || e.kind == platform::EventKind::PadButtonDown ||
          e.kind == platform::EventKind::PadButtonUp)
        out.push_back(e);
  }
  // Presses made on the previous turn end now, so polled state saw them held for a turn.
  for (platform::Key k : keys_to_release_) injected_.PushKey(k, false);
  keys_to_release_.clear();
  for (platform::PadButton b : pads_to_release_) SetPadButton(b, false);
  pads_to_release_.clear();
  if (game_) RunSteps();
  const size_t first = out.size();
  injected_.PollEvents(out);
  for (size_t i = first; i < out.size(); ++i) CountPress(out[i]);
}

void Runner::RunSteps() {
  while (next_ < steps_.size()) {
    const Step& step = steps_[next_];
    if (step.verb == "turns" || step.verb == "until" || step.verb == "fight" || step.verb == "walkto" ||
        step.verb == "hunt" || step.verb == "talk") {
      if (!Waited(step)) return;
      ++next_;
      turns_left_ = -1;
      continue;
    }
    ++next_;
    RunStep(step);
    // Let the game see these events first; a start asked for is carried out by the game's loop
    // before the next step, and the steps after a quit are never run.
    if (injected_.Pending() > 0 || game_->world.StartRequested || game_->world.ShutdownRequested) return;
  }
  if (next_ == steps_.size()) {
    ++next_;
    realm::Shutdown(*game_);
  }
}

bool Runner::Waited(const Step& step) {
  const auto& a = step.args;
  if (step.verb == "turns") {
    if (turns_left_ < 0) turns_left_ = Number(step, a[0]);
    return turns_left_-- <= 0;
  }
  if (step.verb == "fight" || step.verb == "hunt") {
    const uint32_t now = game_->clock().TickCount();
    const bool hunt = step.verb == "hunt";
    FightStyle style;
    style.reenter = hunt;
    style.novice = !hunt && a.size() > 2 && a[2] == "novice";
    if (!hunt && a.size() > 2 && !style.novice) Fail(step, "unknown fight style '" + a[2] + "'");
    if (turns_left_ < 0) {
      turns_left_ = a.size() > 1 ? Number(step, a[1]) : 100000;
      fight_started_ = now;
    }
    // A hunt ends at a story text (the dialog panel shown with the game stopped), left open
    // for the steps after it, and when a death has sent the hero to a town far from his field.
    if (hunt && game_->world.Paused) {
      if (platform::Control* dialog = game_->ui().Find("Pspt"); dialog && dialog->ShownOnScreen()) {
        fighter_.LetGo(injected_);
        fight_ms_ += now - fight_started_;
        return true;
      }
    }
    if (fighter_.Turn(*game_, injected_, Number(step, a[0]), style) || (hunt && fighter_.TakeSentToTown())) {
      fight_ms_ += now - fight_started_;
      return true;
    }
    if (turns_left_-- <= 0) {
      // A hunt ends when its time is up, once the hero is back in his field.
      if (!hunt) Fail(step, "level not reached in time");
      if (turns_left_ < -kTravelOverrun) Fail(step, "the way back into the field was not found");
      if (!fighter_.Travelling()) {
        fighter_.LetGo(injected_);
        fight_ms_ += now - fight_started_;
        return true;
      }
    }
    return false;
  }
  if (step.verb == "talk") {
    if (turns_left_ < 0) turns_left_ = a.size() > 1 ? Number(step, a[1]) : 1000;
    platform::Control* dialog = game_->ui().Find("Pspt");
    if (talked_ && dialog && dialog->ShownOnScreen()) {
      talked_ = false;
      return true;
    }
    if (!talked_) {
      bool missing = false;
      talked_ = fighter_.TalkTo(*game_, injected_, a[0], &missing);
      if (missing) Fail(step, "no NPC named '" + a[0] + "' here");
    }
    if (turns_left_-- <= 0) Fail(step, "the dialog did not open in time");
    return false;
  }
  if (step.verb == "walkto") {
    if (turns_left_ < 0) {
      turns_left_ = a.size() > 2 ? Number(step, a[2]) : 1000;
      walk_from_map_ = game_->world.MainMap * 100 + game_->world.SubMap;
    }
    // A teleport at the end of the walk counts as arriving.
    if (game_->world.MainMap * 100 + game_->world.SubMap != walk_from_map_) {
      fighter_.LetGo(injected_);
      return true;
    }
    if (fighter_.WalkTo(*game_, injected_, Number(step, a[0]), Number(step, a[1]))) return true;
    if (turns_left_-- <= 0) Fail(step, "the cell was not reached in time");
    return false;
  }
  // "cell X Y" takes two values, every other condition one; the turn limit follows them.
  const size_t limit_at = !a.empty() && a[0] == "cell" ? 3 : 2;
  if (turns_left_ < 0) turns_left_ = a.size() > limit_at ? Number(step, a[limit_at]) : 1000;
  if (Condition(step)) return true;
  if (turns_left_-- <= 0) Fail(step, "condition not met in time");
  return false;
}

bool Runner::Condition(const Step& step) {
  const std::string& what = step.args[0];
  if (what == "visible" || what == "hidden") {
    platform::Control* c = game_->ui().Find(step.args[1]);
    bool shown = c && c->ShownOnScreen();
    return what == "visible" ? shown : !shown;
  }
  if (what == "map") return MapEntered(Number(step, step.args[1]));
  if (what == "cell") {
    if (step.args.size() < 3) Fail(step, "'cell' takes X and Y");
    return realm::HeroGridX(game_->world) == Number(step, step.args[1]) &&
           realm::HeroGridY(game_->world) == Number(step, step.args[2]);
  }
  if (what == "action") return realm::ActionText(game_->world.Action).find(step.args[1]) == 0;
  Fail(step, "unknown condition '" + what + "'");
  return false;
}

bool Runner::MapEntered(int map) {
  const realm::WorldState& w = game_->world;
  const int now = w.MainMap * 100 + w.SubMap;
  // A main map being loaded already carries its new number beside the old sub-map, and the
  // loading screen lets events (and so these steps) run. The map counts as entered once a
  // pass has run on it since its number was first seen.
  if (now != map_seen_) {
    map_seen_ = now;
    map_seen_at_pass_ = w.PassStart;
    return false;
  }
  return now == map && w.PassStart != map_seen_at_pass_;
}

void Runner::RunStep(const Step& step) {
  const auto& a = step.args;
  const std::string& v = step.verb;
  if (v == "click" || v == "dblclick") {
    Control(step, a[0]);
    bool ok = v == "click" ? game_->ui().Click(a[0]) : game_->ui().DoubleClick(a[0]);
    if (!ok) Fail(step, "'" + a[0] + "' cannot be clicked (hidden, disabled or covered)");
  } else if (v == "type") {
    Control(step, a[0]);
    if (!game_->ui().Type(a[0], a[1])) Fail(step, "cannot type into '" + a[0] + "'");
  } else if (v == "choose") {
    Control(step, a[0]);
    if (!game_->ui().Choose(a[0], std::string_view(a[1]))) Fail(step, "no line '" + a[1] + "'");
  } else if (v == "key") {
    platform::Key k = KeyArg(step, a[0]);
    injected_.PushKey(k, true);
    keys_to_release_.push_back(k);
  } else if (v == "keydown" || v == "keyup") {
    injected_.PushKey(KeyArg(step, a[0]), v == "keydown");
  } else if (v == "move") {
    injected_.PushMouseMove(Number(step, a[0]), Number(step, a[1]));
  } else if (v == "press" || v == "release") {
    int x = Number(step, a[0]), y = Number(step, a[1]);
    if (v == "press")
      injected_.PushMouseDown(x, y, ButtonArg(a[2]));
    else
      injected_.PushMouseUp(x, y, ButtonArg(a[2]));
  } else if (v == "answer") {
    platform::ModalAnswer answer;
    const std::string& r = a[0];
    answer.result = r == "Cancel" ? platform::MsgResult::Cancel
                    : r == "Yes"  ? platform::MsgResult::Yes
                    : r == "No"   ? platform::MsgResult::No
                                  : platform::MsgResult::Ok;
    if (a.size() > 1) answer.text = a[1];
    answers_.push_back(answer);
  } else if (v == "screenshot") {
    // What the player saw: steps run between frames, when the window's back buffer still
    // holds the picture it last presented. Never a fresh drawing of the controls.
    platform::Image image;
    if (!game_->gfx().ReadPixels(platform::kWindow, image) ||
        !platform::SaveBmp(image, out_folder_ / platform::PathFromUtf8(a[0])))
      Fail(step, "cannot save the screenshot");
  } else if (v == "dump") {
    std::ofstream f(out_folder_ / platform::PathFromUtf8(a[0]), std::ios::binary);
    f << Dump();
    if (!f) Fail(step, "cannot write the dump");
  } else if (v == "expect") {
    const std::string dump = Dump();
    const std::optional<std::string> actual = DumpAt(dump, a[0]);
    if (!actual) Fail(step, "the dump has no '" + a[0] + "'");
    std::string why;
    if (!Holds(*actual, a[1], a[2], &why))
      Fail(step, a[0] + " is " + *actual + ", expected " + a[1] + " " + a[2] + (why.empty() ? "" : " (" + why + ")"));
  } else if (v == "sell" || v == "buy" || v == "wear" || v == "belt" || v == "spend" || v == "use" || v == "stock") {
    RunItemStep(step);
  } else if (v == "learn" || v == "bind") {
    RunSkillStep(step);
  } else if (v == "as") {
    // The classes are joined by commas.
    const std::string classes = "," + a[0] + ",";
    if (classes.find("," + game_->hero.ZhiYe + ",") == std::string::npos) return;
    RunStep(Step{step.file, step.line, a[1], {a.begin() + 2, a.end()}});
  } else if (v == "pad") {
    PadStep(step);
  } else if (v == "quit") {
    next_ = steps_.size() + 1;
    realm::Shutdown(*game_);
  }
}

std::string Runner::Dump() {
  // What the player met beside what the game holds: the fights' deaths and their time.
  return realm::DumpState(*game_, [this](platform::JsonWriter& j) {
    j.Key("scenario").BeginObject();
    j.Field("Deaths", fighter_.Deaths());
    j.Field("PotionsDrunk", fighter_.PotionsDrunk());
    j.Field("Casts", fighter_.Casts());
    j.Field("FightTurns", static_cast<long long>(fighter_.Turns()));
    j.Field("FightMs", static_cast<long long>(fight_ms_));
    j.Field("GameMs", static_cast<long long>(game_->clock().TickCount() - game_started_));
    j.EndObject();
  });
}

void Runner::ClickSlot(const Step& step, int slot) {
  const std::string name = "Iitem(" + std::to_string(slot) + ")";
  if (game_->ui().Click(name)) return;
  platform::Control* c = game_->ui().Find(name);
  std::string over;
  if (c) {
    const platform::Rect r = c->ScreenRect();
    if (platform::Control* top = game_->ui().ControlAt((r.left + r.right) / 2, (r.top + r.bottom) / 2))
      over = " under '" + top->Name() + "'";
  }
  Fail(step, "'" + name + "' cannot be clicked (is the bag open?)" + over);
}

namespace {

int CarriedCount(const realm::PlayerCharacter& hero, const std::string& name) {
  int n = 0;
  for (int slot = realm::kBeltFirst; slot <= realm::kBagLast; ++slot)
    if ((realm::IsBeltSlot(slot) || realm::IsBagSlot(slot)) && hero.Items[static_cast<size_t>(slot)].Name == name) ++n;
  return n;
}

int BagSlotNamed(const realm::PlayerCharacter& hero, const std::string& name) {
  for (int slot = realm::kBagFirst; slot <= realm::kBagLast; ++slot)
    if (hero.Items[static_cast<size_t>(slot)].Name == name) return slot;
  return 0;
}
}  // namespace

void Runner::RunItemStep(const Step& step) {
  const auto& a = step.args;
  const std::string& v = step.verb;
  realm::PlayerCharacter& hero = game_->hero;
  auto need = [&](const char* panel) {
    platform::Control* c = game_->ui().Find(panel);
    if (!c || !c->ShownOnScreen()) Fail(step, std::string("'") + panel + "' is not open");
  };
  if (v == "sell") {
    // Everything in the bag the buyer takes, but healing potions and the names kept.
    need("Psell");
    for (int slot = realm::kBagFirst; slot <= realm::kBagLast; ++slot) {
      const realm::ItemRecord& item = hero.Items[static_cast<size_t>(slot)];
      if (item.IsEmpty() || !realm::IsSellable(item) || item.Hp > 0) continue;
      if (std::find(a.begin(), a.end(), item.Name) != a.end()) continue;
      ClickSlot(step, slot);
      if (!game_->ui().Click("Command10")) Fail(step, "cannot sell");
    }
  } else if (v == "buy" || v == "stock") {
    // "stock" buys until the belt and the bag hold that many.
    need("Pbuy");
    int count = a.size() > 1 ? Number(step, a[1]) : 1;
    if (v == "stock") count -= CarriedCount(hero, a[0]);
    if (!game_->ui().Choose("BuyList", std::string_view(a[0]))) Fail(step, "the shop has no '" + a[0] + "'");
    for (int i = 0; i < count; ++i)
      if (!game_->ui().Click("Command12")) Fail(step, "cannot buy");
  } else if (v == "wear") {
    need("Psys2");
    // Nothing when none is there: a purchase the gold did not cover leaves the old piece on.
    const int from = BagSlotNamed(hero, a[0]);
    if (from == 0) return;
    const int to = realm::WearSlotFor(hero, hero.Items[static_cast<size_t>(from)]);
    if (to == 0) Fail(step, "'" + a[0] + "' is not worn");
    ClickSlot(step, from);
    ClickSlot(step, to);
  } else if (v == "belt") {
    need("Psys2");
    // With N, until the belt holds N of them.
    int room = realm::kBeltLast - realm::kBeltFirst + 1;
    if (a.size() > 1) {
      room = Number(step, a[1]);
      for (int slot = realm::kBeltFirst; slot <= realm::kBeltLast; ++slot)
        if (hero.Items[static_cast<size_t>(slot)].Name == a[0]) --room;
    }
    for (int slot = realm::kBeltFirst; slot <= realm::kBeltLast && room > 0; ++slot) {
      if (!hero.Items[static_cast<size_t>(slot)].IsEmpty()) continue;
      --room;
      const int from = BagSlotNamed(hero, a[0]);
      if (from == 0) break;
      ClickSlot(step, from);
      ClickSlot(step, slot);
    }
  } else if (v == "use") {
    // A right click on the first bag item of that name.
    need("Psys2");
    const int slot = BagSlotNamed(hero, a[0]);
    if (slot == 0) Fail(step, "no '" + a[0] + "' in the bag");
    const std::string name = "Iitem(" + std::to_string(slot) + ")";
    if (!game_->ui().Click(name, platform::MouseButton::Right)) Fail(step, "'" + name + "' cannot be clicked");
  } else if (v == "spend") {
    // Every unspent level point on the "+" label named.
    need("Psx");
    while (hero.LevelPoint > 0) {
      const int before = hero.LevelPoint;
      if (!game_->ui().Click(a[0]) || hero.LevelPoint == before) Fail(step, "cannot spend on '" + a[0] + "'");
    }
  }
}

void Runner::RunSkillStep(const Step& step) {
  const auto& a = step.args;
  platform::Ui& ui = game_->ui();
  auto shown = [&](const char* name) {
    platform::Control* c = ui.Find(name);
    return c && c->ShownOnScreen();
  };
  if (!shown("Pmc")) Fail(step, "'Pmc' is not open");
  auto icon = [](const std::string& skill) { return "McI(" + skill + ")"; };
  if (step.verb == "learn") {
    // A level of the first listed skill that can be learned, again until none can; the
    // skills of another class are hidden and so never learned.
    for (bool learned = true; learned;) {
      learned = false;
      for (const std::string& skill : a) {
        Number(step, skill);
        if (!ui.Click(icon(skill)) || !shown("Psplyn")) continue;
        if (!ui.Click("Lsply")) Fail(step, "cannot answer the learning question");
        learned = true;
        break;
      }
    }
    return;
  }
  // "bind KEY SKILL...": the first listed skill already learned goes on function key KEY.
  const int key = Number(step, a[0]);
  if (key < 1 || key > 8) Fail(step, "no function key " + a[0]);
  for (size_t i = 1; i < a.size(); ++i) {
    const int skill = Number(step, a[i]);
    if (skill < 1 || skill > 15) Fail(step, "no skill " + a[i]);
    const std::string& slot = game_->hero.M[static_cast<size_t>(skill)];
    if (slot.empty() || slot.back() == '0') continue;
    if (!ui.Click(icon(a[i]), platform::MouseButton::Right) || !shown("Pf")) Fail(step, "no key bar for skill " + a[i]);
    if (!ui.Click("F(" + a[0] + ")")) Fail(step, "cannot click key " + a[0]);
    return;
  }
}

bool Runner::IsKeyDown(platform::Key key) const { return injected_.IsKeyDown(key) || (real_ && real_->IsKeyDown(key)); }

void Runner::PadStep(const Step& step) {
  const auto& a = step.args;
  const std::string& what = a[0];
  if (what == "plug") {
    if (pad_plugged_) Fail(step, "a controller is plugged in already");
    if (real_) {
      std::string error;
      virtual_pad_ = platform::PlugVirtualPad(&error);
      if (!virtual_pad_) Fail(step, "no virtual controller: " + error);
    }
    pad_plugged_ = true;
    return;
  }
  if (!pad_plugged_) Fail(step, "no controller is plugged in");
  if (what == "unplug") {
    virtual_pad_.reset();
    if (!real_) {
      for (size_t b = 1; b < static_cast<size_t>(platform::PadButton::Count); ++b)
        if (injected_.IsPadDown(static_cast<platform::PadButton>(b)))
          injected_.PushPadButton(static_cast<platform::PadButton>(b), false);
      injected_.MovePadStick({});
    }
    pads_to_release_.clear();
    pad_plugged_ = false;
  } else if (what == "stick") {
    if (a.size() != 3) Fail(step, "'pad stick' takes X and Y");
    const platform::PadStickPosition stick{Number(step, a[1]), Number(step, a[2])};
    if (virtual_pad_)
      virtual_pad_->SetStick(stick);
    else
      injected_.MovePadStick(stick);
  } else if (what == "press" || what == "down" || what == "up") {
    if (a.size() != 2) Fail(step, "'pad " + what + "' takes a button");
    const platform::PadButton b = platform::PadButtonFromName(a[1]);
    if (b == platform::PadButton::None) Fail(step, "unknown pad button '" + a[1] + "'");
    SetPadButton(b, what != "up");
    if (what == "press") pads_to_release_.push_back(b);
  } else {
    Fail(step, "unknown pad step '" + what + "'");
  }
}

void Runner::SetPadButton(platform::PadButton button, bool down) {
  if (virtual_pad_)
    virtual_pad_->SetButton(button, down);
  else if (pad_plugged_)
    injected_.PushPadButton(button, down);
}

bool Runner::IsPadDown(platform::PadButton button) const {
  return injected_.IsPadDown(button) || (real_ && real_->IsPadDown(button));
}

platform::PadStickPosition Runner::PadStick() const { return real_ ? real_->PadStick() : injected_.PadStick(); }

bool Runner::IsMouseDown(platform::MouseButton button) const { return injected_.IsMouseDown(button); }

void Runner::SetCaption(std::string_view utf8) {
  if (real_) real_->SetCaption(utf8);
}
void Runner::SetFullScreen(bool full) {
  if (real_) real_->SetFullScreen(full);
}
bool Runner::IsFullScreen() const { return real_ && real_->IsFullScreen(); }
void Runner::StartTextInput(platform::Rect area) {
  if (real_) real_->StartTextInput(area);
}
void Runner::StopTextInput() {
  if (real_) real_->StopTextInput();
}

size_t Runner::PendingEvents() const { return injected_.Pending() + (next_ <= steps_.size() ? 1 : 0); }

}  // namespace scenario
