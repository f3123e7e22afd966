// The key bindings: the file's reader (a missing or broken file gives the defaults), refused
// rebindings, and the panel reached from the system panel driving the keyboard's actions.
#include <gtest/gtest.h>

#include <string>

#include "flow/keyboard.h"
#include "flow/movement_fixture.h"
#include "platform/paths.h"
#include "saves/key_bindings_file.h"
#include "saves/key_bindings_panel.h"

namespace {

using platform::Key;
using realm::KeyAction;
using realm::KeyBindings;

TEST(KeyBindingsFile, ReadsWhatItCanTrustAndOtherwiseGivesTheDefaults) {
  struct Case {
    const char* what;
    // A std::string because one row holds a zero byte. Its length of 5 is given explicitly, since
    // a plain literal starting with \0 would arrive empty, and an empty file is valid.
    std::string bytes;
    bool broken;
    Key walk_right, bag;  // as read
  };
  const Case cases[] = {
      {"empty: every default", "", false, Key::D, Key::I},
      {"one action moved", "WalkRight=L\r\n", false, Key::L, Key::I},
      {"blanks, LF ends, letter case of key names", "  WalkRight = l \n\nBag=B\n", false, Key::L, Key::B},
      {"keys swapped", "WalkRight=I\r\nBag=D\r\n", false, Key::I, Key::D},
      {"a key another action keeps by default", "Bag=W\r\n", true, Key::D, Key::I},
      {"one key for two actions", "WalkRight=L\r\nBag=L\r\n", true, Key::D, Key::I},
      {"an action named twice", "WalkRight=L\r\nWalkRight=K\r\n", true, Key::D, Key::I},
      {"a fixed key", "WalkRight=Esc\r\n", true, Key::D, Key::I},
      {"an unknown key", "WalkRight=Meta\r\n", true, Key::D, Key::I},
      {"an unknown action", "Jump=J\r\n", true, Key::D, Key::I},
      {"a line without =", "WalkRight=L\r\nnonsense\r\n", true, Key::D, Key::I},
      {"binary", std::string("\0\xff\x01=\x80", 5), true, Key::D, Key::I},
      {"too long", std::string(70000, '\n'), true, Key::D, Key::I},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so a parser that never sets the flag fails in
    // every row.
    bool broken = !c.broken;
    const KeyBindings read = realm::ParseKeyBindings(c.bytes, &broken);
    EXPECT_EQ(broken, c.broken) << c.what;
    EXPECT_EQ(read.KeyOf(KeyAction::WalkRight), c.walk_right) << c.what;
    EXPECT_EQ(read.KeyOf(KeyAction::Bag), c.bag) << c.what;
    // The two keys checked above could be right by chance; a broken file must leave the whole
    // table at its defaults.
    if (c.broken) {
      EXPECT_EQ(read.keys, KeyBindings::DefaultKeys()) << c.what;
    }
  }
}

TEST(KeyBindingsFile, WhatIsWrittenReadsBackTheSame) {
  KeyBindings b;
  ASSERT_EQ(realm::Rebind(b, KeyAction::WalkRight, Key::L).refusal, realm::RebindRefusal::None);
  ASSERT_EQ(realm::Rebind(b, KeyAction::Screenshot, Key::F10).refusal, realm::RebindRefusal::None);
  const std::string text = realm::FormatKeyBindings(b);
  EXPECT_NE(text.find("WalkRight=L\r\n"), std::string::npos) << text;
  // Belt1 was not rebound, so actions still on their default key are written as well.
  EXPECT_NE(text.find("Belt1=1\r\n"), std::string::npos) << text;
  // Starts true so that the parser has to clear it.
  bool broken = true;
  EXPECT_EQ(realm::ParseKeyBindings(text, &broken).keys, b.keys);
  EXPECT_FALSE(broken);
}

TEST(KeyBindings, RebindingRefusesFixedKeysAndKeysInUse) {
  struct Case {
    KeyAction action;
    Key key;
    realm::RebindRefusal refusal;
    // The action that already has the key, or Count when no action stands in the way.
    KeyAction holder;
  };
  const Case cases[] = {
      {KeyAction::WalkRight, Key::L, realm::RebindRefusal::None, KeyAction::Count},
      {KeyAction::WalkRight, Key::D, realm::RebindRefusal::None, KeyAction::Count},  // its own key again
      {KeyAction::Bag, Key::W, realm::RebindRefusal::InUse, KeyAction::WalkUp},
      {KeyAction::Bag, Key::F1, realm::RebindRefusal::InUse, KeyAction::Skill1},
      {KeyAction::Bag, Key::Escape, realm::RebindRefusal::FixedKey, KeyAction::Count},
      {KeyAction::Bag, Key::Home, realm::RebindRefusal::FixedKey, KeyAction::Count},
      {KeyAction::Bag, Key::Shift, realm::RebindRefusal::FixedKey, KeyAction::Count},
  };
  for (const Case& c : cases) {
    // Each row starts from the defaults; otherwise the first row's move of WalkRight to L would
    // carry over into the second.
    KeyBindings b;
    const realm::RebindResult r = realm::Rebind(b, c.action, c.key);
    EXPECT_EQ(r.refusal, c.refusal) << realm::KeyActionWord(c.action) << " " << platform::KeyName(c.key);
    EXPECT_EQ(r.holder, c.holder) << realm::KeyActionWord(c.action) << " " << platform::KeyName(c.key);
    // The action ends up on the requested key exactly when the rebinding was accepted, so a
    // refusal must leave the old key in place.
    EXPECT_EQ(b.KeyOf(c.action) == c.key, c.refusal == realm::RebindRefusal::None);
  }
}

class KeyBindingsPanelTest : public movement_test::MovementTest {
 protected:
  KeyBindingsPanelTest() {
    game().world.DifficultyChosen = true;
    realm::BuildKeyBindingsPanel(game());
    realm::ShowKeyBindingsPanel(game());
  }
  // The labels form a control array indexed by the action's enum value, so the order of KeyAction
  // decides which label belongs to which action.
  std::string KeyShown(KeyAction a) { return h.ui->Get(platform::Ui::ArrayName("LKey", static_cast<int>(a))).text; }
  // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
  // because the helper returns void.
  void ClickKey(KeyAction a) { ASSERT_TRUE(h.ui->Click(platform::Ui::ArrayName("LKey", static_cast<int>(a)))); }
  // Reads from disk at each call, so the tests see what the panel has written and not what the
  // game holds in memory.
  std::string FileText() {
    std::string text;
    platform::ReadWholeFile(h.folder.path() / "Keys.cfg", text);
    return text;
  }
};

TEST_F(KeyBindingsPanelTest, AClickAndAKeyRebindAUsedKeyIsRefusedAndDefaultsComeBack) {
  EXPECT_TRUE(world().Paused);
  EXPECT_EQ(KeyShown(KeyAction::WalkRight), "D");
  ClickKey(KeyAction::WalkRight);
  EXPECT_EQ(KeyShown(KeyAction::WalkRight), "请按键");
  PressKey(Key::L);
  EXPECT_EQ(KeyShown(KeyAction::WalkRight), "L");
  // The file is written as soon as the key is accepted, while the panel is still open.
  EXPECT_NE(FileText().find("WalkRight=L\r\n"), std::string::npos);

  // The bag onto a walking key: refused, said so, and still waiting for another key.
  ClickKey(KeyAction::Bag);
  PressKey(Key::W);
  EXPECT_EQ(game().keys.KeyOf(KeyAction::Bag), Key::I);
  EXPECT_EQ(h.ui->Get("LKeyNote").text, "按键 W 已用于“向上走”，请换一个键");
  EXPECT_EQ(KeyShown(KeyAction::Bag), "请按键");
  // Esc stops waiting and changes nothing; it does not close the panel or ask to quit.
  PressKey(Key::Escape);
  EXPECT_EQ(KeyShown(KeyAction::Bag), "I");
  EXPECT_TRUE(h.ui->Get("PKeys").visible);
  // No message box was opened, so the waiting label used up Esc before it could ask to quit.
  EXPECT_TRUE(h.ui->ModalHistory().empty());

  ASSERT_TRUE(h.ui->Click("CmdKeyDefault"));
  EXPECT_EQ(KeyShown(KeyAction::WalkRight), "D");
  // Restoring the defaults writes them out in full; the file is neither deleted nor left with the
  // old WalkRight=L.
  EXPECT_EQ(FileText(), realm::FormatKeyBindings(KeyBindings{}));
  ASSERT_TRUE(h.ui->Click("CmdKeyClose"));
  EXPECT_FALSE(h.ui->Get("PKeys").visible);
  EXPECT_FALSE(world().Paused);
}

TEST_F(KeyBindingsPanelTest, TheNewKeysDriveTheHeroAndTheOldOnesNoLonger) {
  ClickKey(KeyAction::WalkRight);
  PressKey(Key::L);
  ClickKey(KeyAction::FollowMouse);
  PressKey(Key::K);
  // Closing the panel lifts the pause, which the passes below need for the hero to move.
  ASSERT_TRUE(h.ui->Click("CmdKeyClose"));

  h.window->HoldKey(Key::D, true);
  Passes(1);
  EXPECT_EQ(world().Action, realm::ActionState::Stand) << "D walks no more";
  // D is released before L goes down, so the run that follows can only come from L.
  h.window->HoldKey(Key::D, false);
  h.window->HoldKey(Key::L, true);
  Passes(1);
  EXPECT_EQ(world().Action, realm::ActionState::Run);
  EXPECT_EQ(world().Facing, 2);
  h.window->HoldKey(Key::L, false);

  // R is the default key for following the mouse. It is pressed before K, while LeftHeld is still
  // false, so any leftover effect would show.
  PressKey(Key::R);
  EXPECT_FALSE(world().LeftHeld);
  PressKey(Key::K);
  EXPECT_TRUE(world().LeftHeld);
}

TEST_F(KeyBindingsPanelTest, TheFileIsReadAtGameStartAndABrokenOneGivesTheDefaults) {
  struct Case {
    const char* text;
    Key walk_right;
  };
  // Both files go through the same game in turn. The first leaves WalkRight on L, so the second,
  // broken by its double use of L, must bring it back to D and not just keep what was there.
  for (const Case& c : {Case{"WalkRight=L\r\n", Key::L}, Case{"WalkRight=L\r\nBag=L\r\n", Key::D}}) {
    ASSERT_TRUE(platform::WriteFileAtomic(h.folder.path() / "Keys.cfg", c.text));
    realm::ReadKeyBindings(game());
    EXPECT_EQ(game().keys.KeyOf(KeyAction::WalkRight), c.walk_right) << c.text;
  }
  std::filesystem::remove(h.folder.path() / "Keys.cfg");
  realm::ReadKeyBindings(game());
  EXPECT_EQ(game().keys.keys, KeyBindings::DefaultKeys());
}

}  // namespace
