// Controls meant to be seen are not covered: the bottom bar's buttons, belt and chosen-skill
// icon side by side, and the NPC dialog, a service panel and the bag open together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/npc_services.h"
#include "script/npc_dialog.h"
#include "shop_fixture.h"

namespace shoptest {
namespace {

// True when the control's centre and its four corners (one pixel in) hit the control itself
// or one of its children: nothing lies over any part of it.
bool WhollyShown(platform::Ui& ui, platform::Control& c) {
  if (!c.ShownOnScreen()) return false;
  const platform::Rect r = c.ScreenRect();
  const std::vector<platform::Point> points = {{(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                                               {r.left + 1, r.top + 1},
                                               {r.right - 2, r.top + 1},
                                               {r.left + 1, r.bottom - 2},
                                               {r.right - 2, r.bottom - 2}};
  for (const platform::Point& p : points) {
    platform::Control* hit = ui.ControlAt(p.x, p.y);
    platform::Control* top = hit;
    while (hit != nullptr && hit != &c) hit = hit->Parent();
    if (hit == nullptr) {
      ADD_FAILURE() << c.Name() << " covered by " << (top ? top->Name() : "nothing") << " at " << p.x << "," << p.y;
      return false;
    }
  }
  return true;
}

TEST(ServiceLayout, DialogServicePanelAndBagNeverHideEachOther) {
  struct Case {
    void (*open)(realm::Game&);
    std::vector<std::string> needs;  // the service panel's own controls
  };
  const Case cases[] = {
      {realm::OpenSellPanel, {"Isell", "Lsell", "Command10", "Command9"}},
      {realm::OpenBankPanel, {"BankList", "Ibank", "Bmoney", "Command5", "Command6", "Command7", "Command8"}},
      {realm::OpenWeaponUpgradePanel, {"IwUP", "LwUP", "Command21", "Command13"}},
      {realm::OpenBuyPanel, {"BuyList", "Ibuy", "Lbuy", "Command12", "Command11"}},
  };
  for (const Case& c : cases) {
    for (const char* front : {"Pspt", "Psys2"}) {
      SCOPED_TRACE(c.needs.front() + std::string(" with ") + front + " raised last");
      ShopWorld w;
      realm::ShowDialogPanel(w.game);
      for (int n = 1; n <= realm::kDialogButtonCount; ++n) realm::SetDialogButton(w.game, n, "再见");
      c.open(w.game);
      w.h.ui->BringToFront(w.Get(front));
      w.h.ui->Render();  // auto-sized labels take their size when drawn
      std::vector<std::string> names = c.needs;
      names.push_back("Lquit");
      for (int n = 1; n <= realm::kDialogButtonCount; ++n) names.push_back(platform::Ui::ArrayName("Lb", n));
      for (int s = realm::kBagFirst; s <= realm::kBagLast; ++s) names.push_back(platform::Ui::ArrayName("Iitem", s));
      for (const std::string& name : names) EXPECT_TRUE(WhollyShown(*w.h.ui, w.Get(name))) << name;
    }
  }
}

// The chosen skill's icon once sat under the system button: only its edge showed.
TEST(PanelLayout, TheBottomBarsControlsLieSideBySideInsideIt) {
  ShopWorld w;
  platform::Control& bar = w.Get("PBkDown1");
  bar.visible = true;
  std::vector<platform::Control*> shown;
  for (platform::Control* c : bar.Children())
    if (c->visible) shown.push_back(c);
  ASSERT_NE(std::find(shown.begin(), shown.end(), &w.Get("Qmc")), shown.end());
  const platform::Rect inside = bar.ScreenRect();
  for (size_t i = 0; i < shown.size(); ++i) {
    const platform::Rect a = shown[i]->ScreenRect();
    EXPECT_TRUE(a.left >= inside.left && a.right <= inside.right && a.top >= inside.top && a.bottom <= inside.bottom)
        << shown[i]->Name();
    for (size_t k = i + 1; k < shown.size(); ++k) {
      const platform::Rect b = shown[k]->ScreenRect();
      const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      EXPECT_FALSE(overlap) << shown[i]->Name() << " and " << shown[k]->Name();
    }
    EXPECT_TRUE(WhollyShown(*w.h.ui, *shown[i])) << shown[i]->Name();
  }
}

}  // namespace
}  // namespace shoptest
