/*
 * Builds the side panel and the belt, and turns mouse presses on slot images into item actions.
 * Each image passes its slot number to OnItemMouseDown, which drops the item on Ctrl, or lays the
 * frame over the slot and hands on to LeftClick or RightClick. A first left click stores the slot
 * in hero_input.SelectedSlot and a second one moves that item with MoveItem; 0 there means no
 * selection. The frame covers the image it marks, so it finds the slot beneath by position and
 * passes the mouse on. The main form and the bottom bar must exist before BuildInventoryPanel
 * runs.
 */
#include "items/inventory_panel.h"

#include <string>

#include "audio/sound.h"
#include "items/ground_items.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "items/character_panel.h"
#include "items/character_record.h"
#include "items/forge_panel.h"
#include "items/inventory.h"
#include "items/inventory_tooltip.h"
#include "items/item_use.h"
#include "maps/map_screen.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "render/panel_buttons.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kCell = 36;   // one slot image
constexpr int kPitch = 38;  // from one slot to the next
constexpr int kPanelLeft = 482, kPanelTop = 0, kPanelWidth = 236, kPanelHeight = 398;
constexpr uint32_t kUseDelayMs = 501;

constexpr platform::Color kYellow{255, 255, 0, 255};
constexpr platform::Color kTitle{230, 200, 120, 255};
constexpr platform::Color kBeltKeyColour{255, 240, 170, 255};

std::string ItemName(int slot) { return platform::Ui::ArrayName("Iitem", slot); }

Control* Find(Game& game, std::string_view name) { return game.ui().Find(name); }

bool Shown(Game& game, std::string_view name) { return ControlShown(game, name); }

bool ServicePanelOpen(Game& game) {
  return Shown(game, kForgePanel) || Shown(game, kSellPanel) || Shown(game, kBankPanel);
}

void ClearPreviews(Game& game) {
  for (std::string_view preview : {kSellPreview, kForgePreview, kBankPreview}) SetControlPicture(game, preview, "");
  SetControlText(game, kSellPrice, "");
}

void ShowPreviews(Game& game, const ItemRecord& item) {
  const std::string icon = "\\Date\\Item\\" + std::to_string(item.Pic1) + ".bmp";
  for (std::string_view preview : {kBankPreview, kSellPreview, kForgePreview}) SetControlPicture(game, preview, icon);
  SetControlText(game, kSellPrice, std::to_string(item.Money));
}

void PlayClick(Game& game, const char* file) {
  if (game.options.SoundOn) PlayWav(game, file);
}

// A yellow square outline with a see-through middle.
platform::TextureId FrameTexture(Game& game) {
  platform::Image image;
  image.width = image.height = kCell;
  image.pixels.assign(static_cast<size_t>(kCell * kCell), platform::Color{0, 0, 0, 0});
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      // The outline is 2 pixels thick: on a 36-pixel side, pixels 0, 1, 34 and 35 are coloured.
      if (x < 2 || y < 2 || x >= kCell - 2 || y >= kCell - 2)
        image.pixels[static_cast<size_t>(y * kCell + x)] = kYellow;
    }
  }
  return game.gfx().CreateTexture(image);
}

void PlaceFrameOver(Game& game, int slot) {
  Control* frame = Find(game, "ShItem");
  Control* image = Find(game, ItemName(slot));
  if (frame == nullptr || image == nullptr || frame->Parent() == nullptr) return;
  const platform::Rect r = image->ScreenRect();
  // The frame is placed relative to its parent, while ScreenRect counts from the window: an image
  // at 520 in a parent starting at 482 puts the frame at 520 - 482 + 1 = 39.
  const platform::Point o = frame->Parent()->ClientOrigin();
  // One pixel in, so the image's own corner stays uncovered and can still be clicked.
  frame->Move(r.left - o.x + 1, r.top - o.y + 1, kCell - 1, kCell - 1);
  frame->visible = true;
}

// The shown slot image under a window point; 0 for none.
int SlotAt(Game& game, int x, int y) {
  // The range runs over the gap 17 to 20, for which no images are made here; a slot without an
  // image, or with a hidden one, is passed over.
  for (int slot = kWornFirst; slot <= kBagLast; ++slot) {
    Control* image = Find(game, ItemName(slot));
    if (image != nullptr && image->ShownOnScreen() && image->ScreenRect().Contains(x, y)) return slot;
  }
  return 0;
}

void AddSlotImage(Game& game, Control& parent, int slot, int left, int top) {
  Control& image = game.ui().Add(parent, ControlKind::Image, ItemName(slot), left, top, kCell, kCell);
  image.stretch = true;
  image.border = true;
  image.back_colour = platform::Color{20, 17, 14, 255};
  // The handlers hold `game` by reference, so it must outlive the controls; `slot` is copied,
  // since the parameter is gone once this method returns.
  image.on_mouse_down = [&game, slot](const platform::MouseArgs& m) {
    OnItemMouseDown(game, slot, m.button == platform::MouseButton::Left, KeyHeld(game, platform::Key::Control));
  };
  image.on_mouse_move = [&game, slot](const platform::MouseArgs&) { ShowItemTooltip(game, slot); };
  image.on_mouse_leave = [&game] { HideItemTooltip(game); };
}

void BuildFrame(Game& game, Control& panel) {
  Control& frame = game.ui().Add(panel, ControlKind::Image, "ShItem", 0, 0, kCell, kCell);
  frame.visible = false;
  frame.stretch = true;
  frame.picture = FrameTexture(game);
  // The frame lies over an item image: what the mouse does on it is meant for the image.
  frame.on_mouse_down = [&game, &frame](const platform::MouseArgs& m) {
    const platform::Rect r = frame.ScreenRect();
    // Mouse positions are relative to the frame, so its corner is added before the search. The
    // slot under the pointer decides, not SelectedSlot.
    if (int slot = SlotAt(game, r.left + m.x, r.top + m.y)) {
      OnItemMouseDown(game, slot, m.button == platform::MouseButton::Left, KeyHeld(game, platform::Key::Control));
    }
  };
  frame.on_mouse_move = [&game, &frame](const platform::MouseArgs& m) {
    const platform::Rect r = frame.ScreenRect();
    if (int slot = SlotAt(game, r.left + m.x, r.top + m.y)) ShowItemTooltip(game, slot);
  };
  frame.on_mouse_leave = [&game] { HideItemTooltip(game); };
}

Control& AddTitle(Game& game, Control& parent, const char* name, int top, const char* text) {
  Control& title = game.ui().Add(parent, ControlKind::Label, name, 0, top, parent.width, 18, text);
  title.align = platform::Align::Centre;
  title.fore_colour = kTitle;
  return title;
}

void BuildSidePanel(Game& game, Control& form) {
  platform::Ui& ui = game.ui();
  Control* existing = ui.Find(kSidePanel);
  Control& panel = existing ? *existing
                            : ui.Add(form, ControlKind::Panel, std::string(kSidePanel), kPanelLeft, kPanelTop,
                                     kPanelWidth, kPanelHeight);
  if (!existing) panel.visible = false;
  panel.border = true;
  AddTitle(game, panel, "LWornTitle", 4, "装备");
  // Centres five columns: (236 - 190) / 2 = 23. Slot 7 has i = 6, column 1 of row 1, and so lies
  // at 61, 62.
  const int left = (panel.width - 5 * kPitch) / 2;
  for (int slot = kWornFirst; slot <= kWornLast; ++slot) {
    const int i = slot - kWornFirst;
    AddSlotImage(game, panel, slot, left + (i % 5) * kPitch, 24 + (i / 5) * kPitch);
  }
  AddTitle(game, panel, "LBagTitle", 102, "背包");
  // Six columns: (236 - 228) / 2 = 4, and the 36 slots fill six rows. Slot 28 has i = 7 and lies
  // at 42, 160.
  const int bag_left = (panel.width - 6 * kPitch) / 2;
  for (int slot = kBagFirst; slot <= kBagLast; ++slot) {
    const int i = slot - kBagFirst;
    AddSlotImage(game, panel, slot, bag_left + (i % 6) * kPitch, 122 + (i / 6) * kPitch);
  }
  // Above the slots it marks and below the attribute and skill pages, which hide it with them.
  BuildFrame(game, panel);
  BuildCharacterPanel(game, panel);
  // The page buttons under the bag.
  const int bx = (panel.width - 5 * 44 + 4) / 2, by = 122 + 6 * kPitch + 4;
  AddPanelButton(game, panel, "Sys2b1", bx, by, "bt4", "", [](Game& g) { ShowControl(g, kCharacterPage, false); });
  AddPanelButton(game, panel, "Sys2B2", bx + 44, by, "bt5", "", [](Game& g) { ShowControl(g, kCharacterPage, true); });
  AddPanelButton(game, panel, "Sys2B3", bx + 88, by, "bt6", "", [](Game& g) { ShowControl(g, kSkillPanel, false); });
  AddPanelButton(game, panel, "Sys2b4", bx + 132, by, "bt7", "", [](Game& g) { ShowControl(g, kSkillPanel, true); });
  AddPanelButton(game, panel, kSidePanelClose, bx + 176, by, "bt8", "", CloseSidePanel);
}

// The key that uses a belt slot, drawn in its corner over the icon; drawn, not a label, so the
// whole slot still takes the clicks.
void ShowBeltKey(Game& game, Control& image, int key) {
  image.on_paint_over = [&game, &image, digit = std::to_string(key)] {
    const platform::Rect r = image.ScreenRect();
    platform::Gfx& gfx = game.gfx();
    // Black goes first, one pixel right and down, and serves as a shadow under the coloured digit.
    gfx.DrawText(digit, static_cast<float>(r.left + 3), static_cast<float>(r.top + 2), platform::kBlack);
    gfx.DrawText(digit, static_cast<float>(r.left + 2), static_cast<float>(r.top + 1), kBeltKeyColour);
  };
}

void BuildBottomBar(Game& game) {
  Control* found = BottomBar(game);
  if (found == nullptr) return;
  Control& bar = *found;
  for (int slot = kBeltFirst; slot <= kBeltLast; ++slot) {
    AddSlotImage(game, bar, slot, 250 + (slot - kBeltFirst) * kPitch, 6);
    // Get needs the image that AddSlotImage has just made. Slots 11 to 16 show the keys 1 to 6.
    ShowBeltKey(game, game.ui().Get(ItemName(slot)), slot - kBeltFirst + 1);
  }
  AddPanelButton(game, bar, kCharacterButton, 528, 8, "bt2", "快捷键（U）", [](Game& g) { OnSideButton(g, 2); });
  AddPanelButton(game, bar, kBagButton, 572, 8, "bt3", "快捷键（I）", [](Game& g) { OnSideButton(g, 3); });
  AddPanelButton(game, bar, "SysB4", 616, 8, "bt9", "快捷键（O）", [](Game& g) { OnSideButton(g, 4); });
}

// Step 3 of a left click, by the slot's part of the plan. True when the click sound plays.
bool LeftOnWorn(Game& game, int slot) {
  int& selected = game.hero_input.SelectedSlot;
  if (selected != 0) {
    if (IsWornSlot(selected)) {
      EndSelection(game);
    } else {
      MoveItem(game, selected, slot);
    }
    ClearPreviews(game);
  } else if (!ServicePanelOpen(game)) {
    selected = slot;
  }
  return true;
}

bool LeftOnBelt(Game& game, int slot) {
  const int selected = game.hero_input.SelectedSlot;
  if (selected != 0) {
    MoveItem(game, selected, slot);
    // MoveItem leaves at once in a spirit shape, without ending the selection, so it is ended here
    // as well.
    EndSelection(game);
    return false;
  }
  // With nothing selected, a click takes the belt item back: the move starts at an empty bag slot,
  // so the swap brings the item there. With no free slot only the sound plays.
  const int bag = FirstFreeBagSlot(game.hero);
  if (bag == 0) return true;
  MoveItem(game, bag, slot);
  return false;
}

bool LeftOnBag(Game& game, int slot) {
  const int selected = game.hero_input.SelectedSlot;
  if (selected == 0) {
    game.hero_input.SelectedSlot = slot;
    const ItemRecord& item = game.hero.Items[static_cast<size_t>(slot)];
    if (item.IsEmpty()) {
      // Moving the empty slot onto itself changes no item; the steps after a move end the
      // selection.
      MoveItem(game, slot, slot);
    } else {
      ShowPreviews(game, item);
      ShowForgeRequirements(game, item);
    }
    return true;
  }
  MoveItem(game, selected, slot);
  ClearPreviews(game);
  SetControlText(game, "LwUP", "请先选择您要升级的武器");
  return true;
}

void LeftClick(Game& game, int slot) {
  if (game.hero_input.SelectedSlot != 0 && !InSpiritShape(game.hero) && ServicePanelOpen(game)) {
    // With a service panel open, a click picks a new item rather than moving the old one. Only the
    // number is reset: the frame already lies over the new slot and must stay.
    game.hero_input.SelectedSlot = 0;
  }
  bool sound = true;
  if (IsWornSlot(slot)) sound = LeftOnWorn(game, slot);
  if (IsBeltSlot(slot)) sound = LeftOnBelt(game, slot);
  if (IsBagSlot(slot)) sound = LeftOnBag(game, slot);
  if (sound) PlayClick(game, "Sound\\选取.wav");
}

void RightClick(Game& game, int slot) {
  if (game.hero_input.SelectedSlot != 0) {
    EndSelection(game);
    return;
  }
  SetControlPicture(game, "Ibuy", "");
  SetControlText(game, kShopPrice, "");
  SetControlText(game, kSellPrice, "");
  if (IsWornSlot(slot)) {
    // The bag is checked first, so Unequip's message for a full bag does not come from here. A
    // worn slot returns either way and does not reach UseItem.
    if (FreeBagSlots(game) >= 1 && !InSpiritShape(game.hero)) Unequip(game, slot);
    return;
  }
  // Equipment in the bag is worn, as moving it onto its slot would: the same needs and
  // messages, and what was worn there comes into the bag slot it leaves.
  if (IsBagSlot(slot)) {
    if (const int worn = WearSlotFor(game.hero, game.hero.Items[static_cast<size_t>(slot)])) {
      // The return also holds when the move is refused, so equipment in the bag does not fall
      // through to UseItem.
      MoveItem(game, slot, worn);
      return;
    }
  }
  const uint32_t now = game.clock().TickCount();
  // Unsigned subtraction survives the wrap of the tick counter: 10 after 4294967290 gives 16. At
  // 500 ms the click is ignored, at 501 it counts.
  if (static_cast<uint32_t>(now - game.hero_input.LastUseTick) < kUseDelayMs) return;
  game.hero_input.LastUseTick = now;
  UseItem(game, slot);
}

}  // namespace

void BuildInventoryPanel(Game& game) {
  // The first bag image marks the panel as built. BottomBar has to find its bar on that first run,
  // because later calls stop here and add no belt.
  if (game.ui().Find(ItemName(kBagFirst)) != nullptr) return;
  Control* form = game.ui().Find(kMainForm);
  if (form == nullptr) return;
  BuildSidePanel(game, *form);
  BuildBottomBar(game);
  EnsureItemTooltip(game);
}

void OnItemMouseDown(Game& game, int slot, bool left_button, bool ctrl_held) {
  if (game.hero.HP <= 0) return;
  if (slot < 1 || slot > kItemSlotCount) return;
  const bool filled = !game.hero.Items[static_cast<size_t>(slot)].IsEmpty();
  if (ctrl_held && filled) {
    // Worn items, slots 1 to 10, are not dropped: their values would stay on the hero. Ctrl on an
    // empty slot goes on as a plain click.
    if (slot > kWornLast) DropItemNearHero(game, slot);
    return;
  }
  PlaceFrameOver(game, slot);
  if (left_button) {
    LeftClick(game, slot);
  } else {
    RightClick(game, slot);
  }
  // The frame marks a selection only; a use or a click that selects nothing leaves none.
  if (game.hero_input.SelectedSlot == 0) ShowControl(game, "ShItem", false);
  // The pointer rests on the slot, whose item may have gone or changed.
  ShowItemTooltip(game, slot);
}

void CloseSidePanel(Game& game) {
  for (std::string_view name : {kSidePanel, kCharacterPage, kSkillPanel, kItemInfoPanel, std::string_view("ShItem")})
    ShowControl(game, name, false);
  // Hiding the frame alone would leave the slot chosen, and a later left click could move its
  // item.
  game.hero_input.SelectedSlot = 0;
}

void OnSideButton(Game& game, int button) {
  if (game.hero.HP <= 0 || Shown(game, kSidePanel)) {
    CloseSidePanel(game);
    return;
  }
  ShowControl(game, kSidePanel, true);
  if (Control* panel = Find(game, kSidePanel)) game.ui().BringToFront(*panel);
  if (button == 2) ShowControl(game, kCharacterPage, true);
  if (button == 3) ShowControl(game, kSkillPanel, false);
  if (button == 4) ShowControl(game, kSkillPanel, true);
}

}  // namespace realm
