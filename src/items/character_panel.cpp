/*
 * Lays out the character page from the table kRows and fills it, together with the skill panel,
 * from the hero's record. Building and refreshing share no pointers: labels are created under
 * fixed names and looked up by those names on each refresh, so a name changed in one place must
 * change in the other. A click on a "+" label runs SpendLevelPoint, which ends by calling
 * RefreshCharacterPanel, so the new values appear at once. The skill panel is not built here and
 * is passed over while it does not exist.
 */
#include "items/character_panel.h"

#include <string>
#include <string_view>

#include "core/control_names.h"
#include "core/game.h"
#include "items/character_levels.h"
#include "items/character_panel_texts.h"
#include "items/character_record.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kRowHeight = 20;
constexpr int kTop = 30;
constexpr int kMargin = 10;
constexpr int kCaptionWidth = 40;
constexpr int kPlusWidth = 16;
constexpr int kGap = 4;

// One line of the panel: a caption and its value label; `plus` names the "+" label of the
// four ranges.
struct PanelRow {
  const char* caption;
  const char* value;
  const char* plus;
  LevelPointKind kind;
  int column;  // 0 left, 1 right
  int row;
  bool wide;  // the value takes the rest of the line
};

// Rows without a "+" name carry LevelPointKind::Attack only as filler, since AddRow returns before
// reading it. The row numbers run from 0 to 7, and BuildCharacterPanel reserves height for exactly
// 8 rows, so a further row needs that figure raised too.
constexpr PanelRow kRows[] = {
    {"等级", "Llevel", nullptr, LevelPointKind::Attack, 0, 0, false},
    {"经验", "Lex", nullptr, LevelPointKind::Attack, 1, 0, false},
    {"属性点", "Lspot", nullptr, LevelPointKind::Attack, 0, 1, false},
    {"技能点", "LspPoint", nullptr, LevelPointKind::Attack, 1, 1, false},
    {"金币", "Lmoney", nullptr, LevelPointKind::Attack, 0, 2, false},
    {"攻击", "Ldc", "LDcAdd", LevelPointKind::Attack, 0, 3, false},
    {"魔法", "Lmc", "LMcAdd", LevelPointKind::Magic, 0, 4, false},
    {"防御", "Ldf", "LDfAdd", LevelPointKind::Defence, 0, 5, false},
    {"魔防", "Lmf", "LMfAdd", LevelPointKind::MagicDefence, 0, 6, false},
    {"生命", "Lhp", nullptr, LevelPointKind::Attack, 1, 3, false},
    {"魔力", "Lmp", nullptr, LevelPointKind::Attack, 1, 4, false},
    {"躲避", "Lnb", nullptr, LevelPointKind::Attack, 1, 5, false},
    {"准确", "Lacc", nullptr, LevelPointKind::Attack, 1, 6, false},
    {"负重", "Lfz", nullptr, LevelPointKind::Attack, 0, 7, true},
};

constexpr platform::Color kCaptionColour{200, 170, 110, 255};
constexpr platform::Color kValueColour{240, 232, 210, 255};
constexpr platform::Color kPlusColour{255, 220, 90, 255};

void AddRow(Game& game, Control& psx, const PanelRow& r, int index) {
  platform::Ui& ui = game.ui();
  const int column_width = (psx.width - 2 * kMargin) / 2;
  const int x = kMargin + r.column * column_width;
  const int y = kTop + r.row * kRowHeight;
  const int line_width = r.wide ? 2 * column_width : column_width;
  // With a panel 240 wide a column is (240 - 20) / 2 = 110. A plain value gets 110 - 40 - 4 = 66;
  // one with a "+" gives up 16 + 4 more and gets 46, which puts the "+" at x + 90, ending 4 short
  // of the next column. The wide row gets 220 - 44 = 176.
  const int value_width = line_width - kCaptionWidth - kGap - (r.plus ? kPlusWidth + kGap : 0);
  Control& caption = ui.Add(psx, ControlKind::Label, platform::Ui::ArrayName("LPsxCaption", index), x, y, kCaptionWidth,
                            kRowHeight - 2, r.caption);
  caption.fore_colour = kCaptionColour;
  Control& value = ui.Add(psx, ControlKind::Label, r.value, x + kCaptionWidth, y, value_width, kRowHeight - 2);
  value.fore_colour = kValueColour;
  if (r.plus == nullptr) return;
  Control& plus = ui.Add(psx, ControlKind::Label, r.plus, x + kCaptionWidth + value_width + kGap, y, kPlusWidth,
                         kRowHeight - 2, "+");
  plus.fore_colour = kPlusColour;
  plus.align = platform::Align::Centre;
  plus.border = true;
  const LevelPointKind kind = r.kind;
  // The kind is captured by value and the game by reference, so the game must outlive this
  // control.
  plus.on_click = [&game, kind] { SpendLevelPoint(game, kind); };
}

void SetText(Control* panel, std::string_view name, std::string text) {
  if (panel == nullptr) return;
  if (Control* c = panel->Find(name)) c->text = std::move(text);
}

// Each value is set by label name, and a missing label is skipped without stopping the others. The
// life and magic rows show the maxima HpMax and MpMax, not the current HP and Mp.
void RefreshCharacterLabels(Control* psx, const PlayerCharacter& hero) {
  SetText(psx, "Llevel", std::to_string(hero.Level));
  SetText(psx, "Lspot", std::to_string(hero.LevelPoint));
  SetText(psx, "LspPoint", std::to_string(hero.SpPoint));
  SetText(psx, "Lmoney", std::to_string(hero.Money));
  SetText(psx, "Lex", ExperienceText(hero));
  SetText(psx, "Ldc", RangeText(hero.Dc, hero.DcMax));
  SetText(psx, "Lmc", RangeText(hero.Mc, hero.McMax));
  SetText(psx, "Ldf", RangeText(hero.Df, hero.DfMax));
  SetText(psx, "Lmf", RangeText(hero.Mf, hero.MfMax));
  SetText(psx, "Lhp", std::to_string(hero.HpMax));
  SetText(psx, "Lmp", std::to_string(hero.MpMax));
  SetText(psx, "Lfz", WeightText(hero));
  // A negative Nb or Acc has no grade, and the label then keeps the text it had.
  if (auto grade = DodgeGrade(hero.Nb)) SetText(psx, "Lnb", *grade);
  if (auto grade = AccuracyGrade(hero.Acc)) SetText(psx, "Lacc", *grade);
}

// Tree lines lit by a skill above level 1, with their colours.
struct TreeLine {
  int skill;
  std::string_view line;
  platform::Color colour;
};
constexpr platform::Color kRed{255, 0, 0, 255};
constexpr platform::Color kGreen{0, 255, 0, 255};
constexpr platform::Color kBlue{0, 0, 255, 255};
// Skill 1 lights two lines, one red and one green; skills 4, 5 and 10 have no entry and light
// none.
constexpr TreeLine kTreeLines[] = {
    {1, kSkillLine11, kRed},   {1, kSkillLine21, kGreen}, {2, kSkillLine12, kRed},   {3, kSkillLine13, kRed},
    {6, kSkillLine22, kGreen}, {7, kSkillLine23, kGreen}, {8, kSkillLine24, kGreen}, {9, kSkillLine25, kGreen},
    {11, kSkillLine31, kBlue}, {12, kSkillLine32, kBlue}, {13, kSkillLine33, kBlue}, {14, kSkillLine34, kBlue},
};

void RefreshSkillPanel(Game& game, Control* pmc) {
  if (pmc == nullptr) return;
  const PlayerCharacter& hero = game.hero;
  platform::Ui& ui = game.ui();
  SetText(pmc, kSkillPoints, std::to_string(hero.SpPoint));
  for (int k = 1; k <= kSkillCount; ++k) {
    // An icon needs level 1 but a tree line needs level 2, so a slot ending in "1" shows its icon
    // while its line keeps its colour.
    if (SkillLevel(hero, k) != 0) {
      if (Control* icon = pmc->Find(platform::Ui::ArrayName(kSkillIconBase, k))) {
        const auto file = game.Path("\\date\\mgc\\ico\\" + std::to_string(k) + ".bmp");
        icon->SetPicture(ui.LoadPicture(file), game.gfx());
      }
    }
    // One slot text serves two readings: its start is the key label written here, its last
    // character the level digit that SkillLevel reads. The label is written for skills at level 0
    // too.
    SetText(pmc, platform::Ui::ArrayName(kSkillKeyBase, k), platform::Left(hero.M[k], 2));
  }
  for (const TreeLine& t : kTreeLines) {
    if (SkillLevel(hero, t.skill) <= 1) continue;
    if (Control* line = pmc->Find(t.line)) line->fore_colour = t.colour;
  }
}

}  // namespace

void BuildCharacterPanel(Game& game, Control& psys2) {
  // The page's own name serves as the mark that it was built, so a repeated call cannot add a
  // second set of labels.
  if (psys2.Find(kCharacterPage) != nullptr) return;
  platform::Ui& ui = game.ui();
  // A parent without a width yet falls back to 240; otherwise the column widths in AddRow would
  // come out negative.
  const int width = psys2.width > 0 ? psys2.width : 240;
  const int height = kTop + 8 * kRowHeight + 10;
  Control& psx = ui.Add(psys2, ControlKind::Panel, std::string(kCharacterPage), 0, 0, width, height);
  psx.visible = false;
  psx.border = true;
  Control& title = ui.Add(psx, ControlKind::Label, "LPsxTitle", 0, 6, width, 18, "角色属性");
  title.align = platform::Align::Centre;
  title.fore_colour = kPlusColour;
  int index = 1;
  for (const PanelRow& r : kRows) AddRow(game, psx, r, index++);
  // The labels were created without values, so they are filled now, before the page can be shown.
  RefreshCharacterPanel(game);
}

void RefreshCharacterPanel(Game& game) {
  platform::Ui& ui = game.ui();
  RefreshCharacterLabels(ui.Find(kCharacterPage), game.hero);
  RefreshSkillPanel(game, ui.Find(kSkillPanel));
}

}  // namespace realm
