/*
 * Lays out the form, shows the stored choice and writes the new one when the button is clicked.
 * Clicks and close requests arrive through callbacks that set the finished flag, and the run loop
 * polls that flag between events and drawing.
 */
#include "vramtool/vram_window.h"

#include "platform/paths.h"

namespace vramtool {

using platform::Color;
using platform::Control;
using platform::ControlKind;

namespace {

constexpr std::string_view kHigh = "高 （此项适合显卡显存为 128M 或以上的玩家 ）";
constexpr std::string_view kLow = "低 （此项适合显卡显存低于 64M 的玩家 ）";
constexpr std::string_view kNote =
    "\u3000\u3000注意，在您的机器配置允许的条件下，请尽量选择高的显存使用，这样可以令您的游戏更流畅。"
    "选择越低的显存使用，您游戏中就越少出现问题，但以牺牲速度为代价。";
constexpr std::string_view kHint =
    "提示：如果您的显卡显存低于128M，您应先通过主版的BIOS程序，把您的AGP内存调到128M，这样你照样可以使用高的显存选项。";
// Our own: the tool has no message for a folder it cannot write to.
constexpr std::string_view kWriteFailed = "无法保存显存设置文件 DisplayMemory.cfg，请检查游戏目录是否可写。";
constexpr uint32_t kFrameMs = 15;

}  // namespace

// The path is resolved once, so the read here and the write on OK use the same file. Build must
// run before the read result is shown, since that checks one of its controls.
VramWindow::VramWindow(platform::Ui& ui, std::filesystem::path program_folder)
    : ui_(ui), file_(platform::ResolveGamePath(program_folder, kSettingsPath)) {
  Build();
  const DisplayMemory stored = ReadDisplayMemory(file_);
  if (stored == DisplayMemory::High) ui_.Get("Form1.O1").SetChecked(true);
  if (stored == DisplayMemory::Low) ui_.Get("Form1.O2").SetChecked(true);
}

void VramWindow::Build() {
  Control& form = ui_.AddForm("Form1", std::string(kCaption), 0, 0, kWindowWidth, kWindowHeight);
  form_ = &form;
  Control& frame = ui_.Add(form, ControlKind::Frame, "Frame1", 8, 8, 321, 65, "vramtool");
  // Both options sit in the frame, yet lookups name them by form, as Form1.O1.
  ui_.Add(frame, ControlKind::OptionButton, "O1", 8, 24, 297, 17, std::string(kHigh));
  ui_.Add(frame, ControlKind::OptionButton, "O2", 8, 40, 297, 17, std::string(kLow));
  ui_.Add(form, ControlKind::Label, "Label1", 8, 80, 321, 41, std::string(kNote));
  Control& hint = ui_.Add(form, ControlKind::Label, "Label2", 8, 136, 321, 41, std::string(kHint));
  hint.fore_colour = Color{255, 0, 0};
  Control& ok = ui_.Add(form, ControlKind::Button, "Command1", 232, 184, 97, 17, "确定");
  // The callbacks capture this, so the window object must stay alive while the Ui dispatches
  // events.
  ok.on_click = [this] { OnOk(); };
  form.default_button = &ok;
  form.visible = true;
  // Closing the window leaves the file as it was.
  ui_.on_close_request = [this] { finished_ = true; };
  ui_.window().SetCaption(kCaption);
}

// With neither option chosen, Unset is written. When writing fails both flags stay false, so the
// window remains open and OK can be pressed again.
void VramWindow::OnOk() {
  const bool high = ui_.Get("Form1.O1").Checked();
  const bool low = ui_.Get("Form1.O2").Checked();
  const DisplayMemory value = high ? DisplayMemory::High : low ? DisplayMemory::Low : DisplayMemory::Unset;
  if (!WriteDisplayMemory(file_, value)) {
    ui_.MsgBox(kWriteFailed, platform::MsgButtons::Ok, kCaption);
    return;
  }
  saved_ = true;
  finished_ = true;
}

void RunVramWindow(platform::Ui& ui, VramWindow& window) {
  while (!window.Finished()) {
    ui.DispatchEvents();
    // An event may have finished the window; leaving here skips one more frame and its sleep.
    if (window.Finished()) break;
    ui.Render();
    ui.clock().Sleep(kFrameMs);
  }
}

}  // namespace vramtool
