// The toolkit's tree: creating forms and controls, finding them by name, pictures, rendering.
#include "platform/ui.h"

#include <cstdio>
#include <cstdlib>

#include "platform/paths.h"
#include "platform/ui_layout.h"

namespace platform {

Ui::Ui(Window& window, Gfx& gfx, Clock& clock) : window_(window), gfx_(gfx), clock_(clock) {}

Ui::~Ui() {
  for (auto& [path, texture] : pictures_) gfx_.ReleaseTexture(texture);
}

Control& Ui::AddForm(std::string name, std::string caption, int left, int top, int width, int height) {
  all_.push_back(std::unique_ptr<Control>(new Control(*this, ControlKind::Form, std::move(name), nullptr)));
  Control& f = *all_.back();
  f.text = std::move(caption);
  f.Move(left, top, width, height);
  f.visible = false;
  forms_.push_back(&f);
  return f;
}

Control& Ui::Add(Control& parent, ControlKind kind, std::string name, int left, int top, int width, int height,
                 std::string text) {
  all_.push_back(std::unique_ptr<Control>(new Control(*this, kind, std::move(name), &parent)));
  Control& c = *all_.back();
  parent.children_.push_back(&c);
  c.text = std::move(text);
  c.Move(left, top, width, height);
  if (kind == ControlKind::Line) {
    c.x1 = left;
    c.y1 = top;
    c.x2 = left + width;
    c.y2 = top + height;
  }
  if (kind == ControlKind::Timer) {
    c.visible = false;
    Control* self = &c;
    c.timer_id_ = timers_.Add(0, [self] {
      if (self->on_timer) {
        Handler h = self->on_timer;  // the handler may replace itself
        h();
      }
    });
  }
  return c;
}

std::string Ui::ArrayName(std::string_view base, int index) {
  return std::string(base) + "(" + std::to_string(index) + ")";
}

Control* Ui::Find(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot != std::string_view::npos) {
    const std::string_view form_name = name.substr(0, dot);
    for (Control* f : forms_)
      if (f->Name() == form_name) return f->Find(name.substr(dot + 1));
    return nullptr;
  }
  for (Control* f : forms_)
    if (f->Name() == name) return f;
  for (Control* f : forms_)
    if (Control* c = f->Find(name)) return c;
  return nullptr;
}

Control& Ui::Get(std::string_view name) {
  Control* c = Find(name);
  if (!c) {
    std::fprintf(stderr, "ui: no control named \"%.*s\"\n", static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return *c;
}

void Ui::BringToFront(Control& control) {
  std::vector<Control*>& list = control.parent_ ? control.parent_->children_ : forms_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == &control) {
      list.erase(list.begin() + static_cast<long>(i));
      list.push_back(&control);
      return;
    }
  }
}

TextureId Ui::LoadPicture(const std::filesystem::path& file) {
  const std::string key = file.string();
  if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
  const TextureId id = gfx_.LoadTextureFile(file, Keying::Opaque);
  // Failures are not cached: the file may appear later (a screenshot, an extracted map).
  if (id != TextureId::None) pictures_.emplace(key, id);
  return id;
}

void Ui::Render() {
  gfx_.BeginFrame();
  gfx_.Clear(kBlack);
  Draw();
  gfx_.Present();
}

}  // namespace platform
