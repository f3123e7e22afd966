#pragma once
// The names of the controls that one module builds and other modules reach. A control only its
// own module reaches keeps its name where it is built; one that another module shows, hides,
// fills or presses is named here once, so a rename or a typo cannot split builder and callers.
// The names are the game's own (docs/glossary.md says what each control is); `Base` names are
// control arrays, used with platform::Ui::ArrayName ("McI" and 5 give "McI(5)").
#include <string_view>

namespace realm {

// --- the game window (core) ---------------------------------------------------------------------
inline constexpr std::string_view kMainForm = "Form1";          // the game window: screen and panels
inline constexpr std::string_view kGameScreen = "GameScreen";   // the 720 x 448 picture of the game
inline constexpr std::string_view kDifficultyPanel = "PLevel";  // "选择游戏难度"

// --- maps ---------------------------------------------------------------------------------------
inline constexpr std::string_view kBottomBar = "PBkDown1";     // bar below the game screen
inline constexpr std::string_view kMinimapBox = "Pminimap";    // the minimap's frame
inline constexpr std::string_view kMinimapImage = "Iminimap";  // the minimap's picture
inline constexpr std::string_view kFullMapLabel = "L_MaxMap";  // "全地图查看": opens the full map
inline constexpr std::string_view kExperienceBar = "EX";       // bar on the backdrop Form3

// --- the system panel, menus and key settings (saves) -------------------------------------------
inline constexpr std::string_view kSystemPanel = "Psys1";       // "系统"
inline constexpr std::string_view kSystemButton = "SysB1";      // bottom-bar button: Psys1
inline constexpr std::string_view kKeyBindingsPanel = "PKeys";  // "按键设置"
inline constexpr std::string_view kMainMenu = "MainMeun";       // "江湖名录"
inline constexpr std::string_view kCharacterList = "IdList";    // the saved characters

// --- the side panel, bag, tooltip and NPC services (items) --------------------------------------
inline constexpr std::string_view kSidePanel = "Psys2";           // worn items and bag ("装备", "背包")
inline constexpr std::string_view kCharacterPage = "Psx";         // "角色属性", on Psys2
inline constexpr std::string_view kCharacterButton = "SysB2";     // bottom-bar button: Psys2 with Psx
inline constexpr std::string_view kBagButton = "SysB3";           // bottom-bar button: Psys2, bag only
inline constexpr std::string_view kSidePanelClose = "Sys2b5";     // closes Psys2 and its pages
inline constexpr std::string_view kItemInfoPanel = "PItemInf";    // the item (or skill) tooltip
inline constexpr std::string_view kItemInfoLineBase = "ItemInf";  // its lines: (1) name, (2) values
inline constexpr std::string_view kShopPanel = "Pbuy";            // "商店"
inline constexpr std::string_view kShopPrice = "Lbuy";            // price of the chosen shop item
inline constexpr std::string_view kSellPanel = "Psell";           // "收购"
inline constexpr std::string_view kSellPrice = "Lsell";           // what the picked item sells for
inline constexpr std::string_view kSellPreview = "Isell";         // icon of the picked item
inline constexpr std::string_view kBankPanel = "Pbank";           // "次元箱"
inline constexpr std::string_view kBankPreview = "Ibank";         // icon of the picked item
inline constexpr std::string_view kBankList = "BankList";         // the items kept in the bank
inline constexpr std::string_view kForgePanel = "PwUP";           // "武器锻造"
inline constexpr std::string_view kForgePreview = "IwUP";         // icon of the weapon to forge

// --- the skill panel and death (combat) ---------------------------------------------------------
inline constexpr std::string_view kSkillPanel = "Pmc";        // "技能", on Psys2
inline constexpr std::string_view kSkillIconBase = "McI";     // McI(k): icon of skill k
inline constexpr std::string_view kSkillKeyBase = "Lsp";      // Lsp(k): key mark of skill k
inline constexpr std::string_view kSkillPoints = "LspPoint";  // unspent skill points on Pmc (Psx has its own)
// The skill tree's lines on Pmc, lit as skills are learned and hidden for another class's
// skills: Line11..13 join skills 1 to 4, Line21 skill 1 to 6, Line22..25 skills 6 to 10 and
// Line31..34 skills 11 to 15.
inline constexpr std::string_view kSkillLine11 = "Line11", kSkillLine12 = "Line12", kSkillLine13 = "Line13";
inline constexpr std::string_view kSkillLine21 = "Line21", kSkillLine22 = "Line22", kSkillLine23 = "Line23",
                                  kSkillLine24 = "Line24", kSkillLine25 = "Line25";
inline constexpr std::string_view kSkillLine31 = "Line31", kSkillLine32 = "Line32", kSkillLine33 = "Line33",
                                  kSkillLine34 = "Line34";
inline constexpr std::string_view kLearnQuestion = "Psplyn";  // yes/no on learning a skill
inline constexpr std::string_view kKeyBar = "Pf";             // F1..F8 choice for a skill
inline constexpr std::string_view kCastingIcon = "Qmc";       // icon of the skill chosen to cast
inline constexpr std::string_view kDeathPanel = "PDead";      // the three choices after death
inline constexpr std::string_view kReviveHere = "Label11";    // "原地复活（…）"
inline constexpr std::string_view kReviveInTown = "Label17";  // "回到城镇（…）"

// --- NPC dialogs (script) -----------------------------------------------------------------------
inline constexpr std::string_view kNpcDialog = "Pspt";      // the NPC's words and buttons
inline constexpr std::string_view kNpcDialogText = "LSay";  // the words on Pspt

// --- trade and the game-master panel ------------------------------------------------------------
inline constexpr std::string_view kTradeSetupPanel = "Pnet";         // "装备交易系统 - 请选择交易方式"
inline constexpr std::string_view kCheatPanel = "Pzb";               // the Home key's panel
inline constexpr std::string_view kCheatCommandBox = "GameCommand";  // typed game-master commands

}  // namespace realm
