/*
 * Writes the game's state as one JSON object. DumpState opens the top object, writes each section
 * as a key followed by that section's own object, and returns the finished text. DumpWindows
 * starts from the visible forms and DumpControl walks down their children. The shared writer
 * carries the nesting, so each function must close what it opens.
 */
#include "flow/state_dump.h"

#include "combat/combat_dump.h"
#include "core/game.h"
#include "platform/json_writer.h"
#include "platform/ui.h"

namespace realm {

void DumpWorld(platform::JsonWriter& j, const Game& game) {
  const WorldState& w = game.world;
  j.BeginObject();
  j.Field("Running", w.Running);
  j.Field("Paused", w.Paused);
  j.Field("MainMap", w.MainMap);
  j.Field("SubMap", w.SubMap);
  j.Field("ViewX", w.ViewX);
  j.Field("ViewY", w.ViewY);
  j.Field("ScrollX", w.ScrollX);
  j.Field("ScrollY", w.ScrollY);
  j.Field("Facing", w.Facing);
  j.Field("Action", ActionText(w.Action));
  j.Field("ActionTick", w.ActionTick);
  j.Field("AnimStep", w.AnimStep);
  j.Field("HeroFrame", w.HeroFrame);
  j.Field("NpcFrame", w.NpcFrame);
  j.Field("TargetSlot", w.TargetSlot);
  j.Field("Difficulty", w.Difficulty);
  j.Field("CheatAccount", w.CheatAccount);
  j.Field("ExpertMode", w.ExpertMode);
  j.Field("Position", ShownX(w), ',', ShownY(w));
  j.EndObject();
}

namespace {
// Writes one control as an object and calls itself for its children, depth first. It writes no
// key, so the caller must have an array open or a key just written.
void DumpControl(platform::JsonWriter& j, platform::Control& c) {
  j.BeginObject();
  j.Field("name", c.Name());
  if (!c.text.empty()) j.Field("text", c.text);
  // Only these two kinds get a "checked" field, so its absence means another kind of control, not
  // an unticked box.
  if (c.Kind() == platform::ControlKind::CheckBox || c.Kind() == platform::ControlKind::OptionButton)
    j.Field("checked", c.Checked());
  if (c.ListCount() > 0) {
    j.Key("items").BeginArray();
    for (const auto& line : c.Items()) j.String(line);
    j.EndArray();
    j.Field("index", c.ListIndex());
  }
  bool any_child = false;
  for (platform::Control* child : c.Children()) {
    // A hidden child is skipped with its whole subtree, even if controls inside it are marked
    // visible.
    if (!child->visible || child->Kind() == platform::ControlKind::Timer) continue;
    // The array is opened at the first child that passes the filter, so a control without such
    // children has no "children" key. any_child also decides whether there is an array to close.
    if (!any_child) j.Key("children").BeginArray();
    any_child = true;
    DumpControl(j, *child);
  }
  if (any_child) j.EndArray();
  j.EndObject();
}
}  // namespace

void DumpWindows(platform::JsonWriter& j, Game& game) {
  j.BeginObject();
  j.Key("forms").BeginArray();
  for (platform::Control* form : game.ui().Forms())
    if (form->visible) DumpControl(j, *form);
  j.EndArray();
  j.Key("boxes").BeginArray();
  for (const auto& record : game.ui().ModalHistory()) j.String(record.request.text);
  j.EndArray();
  j.EndObject();
}

std::string DumpState(Game& game, const std::function<void(platform::JsonWriter&)>& more) {
  platform::JsonWriter j;
  j.BeginObject();
  j.Key("world");
  DumpWorld(j, game);
  j.Key("hero");
  DumpHero(j, game);
  j.Key("monsters");
  DumpMonsters(j, game);
  j.Key("ground");
  DumpGroundItems(j, game);
  j.Key("combat");
  DumpCombat(j, game);
  j.Key("windows");
  DumpWindows(j, game);
  // Runs while the top object is still open, so `more` must write complete key and value pairs and
  // leave the nesting as it found it.
  if (more) more(j);
  j.EndObject();
  return j.Text();
}

}  // namespace realm
