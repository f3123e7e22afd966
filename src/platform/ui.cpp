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
  if (found_among_ != all_.size() || found_.size() > 4096) {
    found_.clear();
    found_among_ = all_.size();
  }
  if (auto it = found_.find(name); it != found_.end()) return it->second;
  Control* c = Search(name);
  found_.emplace(std::string(name), c);
  return c;
}

Control* Ui::Search(std::string_view name) {
  // Creation order, not front-to-back: a form or panel brought to the front must not let a
  // later control of the same name shadow the first one.
  const size_t dot = name.find('.');
  const std::string_view form_name = dot == std::string_view::npos ? std::string_view() : name.substr(0, dot);
  const std::string_view control_name = dot == std::string_view::npos ? name : name.substr(dot + 1);
  if (dot == std::string_view::npos) {
    for (const auto& c : all_)
      if (c->Kind() == ControlKind::Form && c->Name() == name) return c.get();
  }
  // A form is made before its controls, so counting forms while walking gives each control's
  // form its creation rank.
  std::vector<const Control*> forms_made;
  Control* best = nullptr;
  size_t best_rank = 0;
  for (const auto& c : all_) {
    if (c->Kind() == ControlKind::Form) {
      forms_made.push_back(c.get());
      continue;
    }
    if (c->Name() != control_name) continue;
    const Control* owner = c->OwnerForm();
    if (!form_name.empty()) {
      if (owner->Name() == form_name) return c.get();
      continue;
    }
    size_t rank = 0;
    while (rank < forms_made.size() && forms_made[rank] != owner) ++rank;
    if (best == nullptr || rank < best_rank) {
      best = c.get();
      best_rank = rank;
      if (rank == 0) break;
    }
  }
  return best;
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
