#include "saves/help_text.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "platform/text.h"

namespace realm {

namespace {

std::string Lowered(std::string_view s) { return platform::AsciiLowered(s); }

// The tag's name in lower case, without a leading '/': "TR" of "</TR class=x>".
std::string TagName(std::string_view tag) {
  size_t i = 0;
  if (i < tag.size() && tag[i] == '/') ++i;
  size_t end = i;
  while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end]))) ++end;
  return Lowered(tag.substr(i, end - i));
}

bool EndsLine(const std::string& name) {
  static constexpr std::array<std::string_view, 13> kBlocks = {"br", "p",  "div", "h1", "h2",    "h3",   "h4",
                                                               "h5", "h6", "li",  "tr", "table", "title"};
  for (std::string_view b : kBlocks)
    if (name == b) return true;
  return false;
}

// Appends code point `c` as UTF-8; false for one no text may hold.
bool AppendCodePoint(std::string& out, uint32_t c) {
  if (c == 0 || c >= 0x110000 || (c >= 0xD800 && c <= 0xDFFF)) return false;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return true;
}

// The entity at `html[i]` ('&'): appends what it stands for and returns its length, or 0 when
// it is none we know (the '&' then stands for itself).
size_t Entity(std::string_view html, size_t i, std::string& out) {
  const size_t semi = html.find(';', i);
  if (semi == std::string_view::npos || semi - i > 10) return 0;
  const std::string name = Lowered(html.substr(i + 1, semi - i - 1));
  struct Named {
    std::string_view name, text;
  };
  static constexpr std::array<Named, 5> kNamed = {Named{"amp", "&"}, Named{"lt", "<"}, Named{"gt", ">"},
                                                  Named{"quot", "\""}, Named{"nbsp", " "}};
  for (const Named& n : kNamed)
    if (name == n.name) {
      out += n.text;
      return semi - i + 1;
    }
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x';
  uint32_t c = 0;
  for (size_t k = hex ? 2 : 1; k < name.size(); ++k) {
    const int d = std::isdigit(static_cast<unsigned char>(name[k])) ? name[k] - '0'
                  : hex && name[k] >= 'a' && name[k] <= 'f'         ? name[k] - 'a' + 10
                                                                    : -1;
    if (d < 0 || c > 0x10FFFF) return 0;
    c = c * (hex ? 16 : 10) + static_cast<uint32_t>(d);
  }
  return AppendCodePoint(out, c) ? semi - i + 1 : 0;
}

// Lines trimmed, blank runs shrunk, empty lines left out (a block's start and end both break).
std::string Tidy(const std::string& raw) {
  std::string out, line;
  auto end_line = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) {
      if (!out.empty()) out += '\n';
      out += line;
    }
    line.clear();
  };
  for (char ch : raw) {
    if (ch == '\n') {
      end_line();
      continue;
    }
    const bool space = ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v';
    if (space) {
      if (!line.empty() && line.back() != ' ') line += ' ';
      continue;
    }
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) continue;  // no control bytes
    line += ch;
  }
  end_line();
  return out;
}

}  // namespace

std::string HelpPageText(std::string_view html) {
  std::string raw;
  std::string skip_until;  // the closing tag that ends a part left out ("/head", "/style")
  size_t i = 0;
  while (i < html.size()) {
    const char ch = html[i];
    if (ch == '<') {
      const size_t close = html.find('>', i + 1);
      const std::string_view tag = html.substr(i + 1, (close == std::string_view::npos ? html.size() : close) - i - 1);
      i = close == std::string_view::npos ? html.size() : close + 1;
      const std::string name = TagName(tag);
      const bool closing = !tag.empty() && tag[0] == '/';
      if (!skip_until.empty()) {
        if (closing && "/" + name == skip_until) skip_until.clear();
        continue;
      }
      if (!closing && (name == "head" || name == "style" || name == "script")) {
        skip_until = "/" + name;
        continue;
      }
      if (EndsLine(name)) raw += '\n';
      if (closing && (name == "td" || name == "th")) raw += "  ";
      continue;
    }
    if (!skip_until.empty()) {
      ++i;
      continue;
    }
    if (ch == '&') {
      if (const size_t used = Entity(html, i, raw)) {
        i += used;
        continue;
      }
    }
    // Line breaks in the source are blanks; the tags make the lines.
    raw += ch == '\n' ? ' ' : ch;
    ++i;
  }
  return Tidy(raw);
}

}  // namespace realm
