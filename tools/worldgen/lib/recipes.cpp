// Parsing of the art and sound recipes.
#include "recipes.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace worldgen {
namespace {

struct Line {
  int number;
  std::vector<std::string> words;
};

// Splits the text into words, line by line. Blank lines and lines whose first word starts with ';'
// are dropped but still counted, so number matches the position in the source file; a ';' later in
// a line is ordinary text.
std::vector<Line> Lines(std::string_view text) {
  std::vector<Line> out;
  std::stringstream all{std::string(text)};
  std::string line;
  int n = 0;
  while (std::getline(all, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::stringstream ss(line);
    std::vector<std::string> words;
    std::string w;
    while (ss >> w) words.push_back(w);
    if (words.empty() || words[0][0] == ';') continue;
    out.push_back({n, std::move(words)});
  }
  return out;
}

// Reads a "#rrggbb" value: "#804020" gives 128, 64, 32. The result is stored only on success, so
// the default colour in a look survives a bad value.
bool Colour(const std::string& s, Rgba& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
  if (!end || *end != '\0') return false;
  out = Rgb(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
  return true;
}

bool ShapeByName(const std::string& s, MonsterShape& out) {
  static const std::map<std::string, MonsterShape> kShapes = {
      {"bird", MonsterShape::Bird},     {"quad", MonsterShape::Quad}, {"biped", MonsterShape::Biped},
      {"spider", MonsterShape::Spider}, {"worm", MonsterShape::Worm}, {"bat", MonsterShape::Bat},
      {"ghost", MonsterShape::Ghost},   {"boss", MonsterShape::Boss}, {"fairy", MonsterShape::Fairy}};
  const auto it = kShapes.find(s);
  if (it == kShapes.end()) return false;
  out = it->second;
  return true;
}

bool WeaponByName(const std::string& s, WeaponKind& out) {
  static const std::map<std::string, WeaponKind> kKinds = {
      {"dagger", WeaponKind::Dagger},         {"sword", WeaponKind::Sword},
      {"broadsword", WeaponKind::Broadsword}, {"axe", WeaponKind::Axe},
      {"staff", WeaponKind::Staff},           {"wand", WeaponKind::Wand},
      {"greatsword", WeaponKind::GreatSword}, {"lightning", WeaponKind::Lightning}};
  const auto it = kKinds.find(s);
  if (it == kKinds.end()) return false;
  out = it->second;
  return true;
}

// Applies "key=value" and flag words to a human look; false on an unknown word.
bool HumanWord(const std::string& w, HumanLook& h) {
  const size_t eq = w.find('=');
  if (eq == std::string::npos) {
    if (w == "bare")
      h.bare = true;
    else if (w == "robe")
      h.robe = true;
    else if (w == "armour")
      h.armour = true;
    else if (w == "hat")
      h.hat = true;
    else if (w == "beard")
      h.beard = true;
    else
      return false;
    return true;
  }
  const std::string key = w.substr(0, eq), value = w.substr(eq + 1);
  // Choosing the field first lets a single Colour call serve all five keys; an unknown key leaves
  // target null and the word is refused.
  Rgba* target = key == "cloth"  ? &h.cloth
                 : key == "trim" ? &h.trim
                 : key == "legs" ? &h.legs
                 : key == "hair" ? &h.hair
                 : key == "skin" ? &h.skin
                                 : nullptr;
  return target && Colour(value, *target);
}

// Same scheme as HumanWord: a word without '=' sets a flag, one with '=' sets a value, and false
// makes the caller drop the line. The look may already be partly changed by then, so the caller
// passes a temporary.
bool MonsterWord(const std::string& w, MonsterLook& m) {
  const size_t eq = w.find('=');
  if (eq == std::string::npos) {
    if (w == "horns")
      m.horns = true;
    else if (w == "bones")
      m.bones = true;
    else if (w == "ranged")
      m.ranged = true;
    else
      return false;
    return true;
  }
  const std::string key = w.substr(0, eq), value = w.substr(eq + 1);
  if (key == "size") {
    char* end = nullptr;
    m.size = std::strtod(value.c_str(), &end);
    // Both bounds are exclusive. An empty value parses as 0 with end at the terminator, and it is
    // the lower bound that refuses it.
    return end && *end == '\0' && m.size > 0.2 && m.size < 2.0;
  }
  Rgba* target = key == "body" ? &m.body : key == "accent" ? &m.accent : key == "eye" ? &m.eye : nullptr;
  return target && Colour(value, *target);
}

}  // namespace

// Figure and weapon lines build their look in a local and store it only when all words were
// accepted, so a bad line is reported and leaves an earlier entry for that number in place. A
// later valid line of the same kind and number replaces the earlier one; text lines add up
// instead.
ArtRecipes ParseArtRecipes(std::string_view text, const std::string& file, ProblemList& problems) {
  ArtRecipes art;
  for (const Line& l : Lines(text)) {
    const auto& w = l.words;
    int number = 0;
    // Comparing the number with its own text form admits plain decimals only: "7" passes, while
    // "07", "+7" and "7x" all differ from "7".
    if (w.size() < 2 || (number = std::atoi(w[1].c_str())) < 0 || std::to_string(number) != w[1]) {
      problems.Add(file, l.number, "expected KIND NUMBER ...");
      continue;
    }
    bool ok = true;
    const std::string& kind = w[0];
    if (kind == "body" || kind == "npc") {
      HumanLook h;
      for (size_t k = 2; k < w.size() && ok; ++k) ok = HumanWord(w[k], h);
      if (ok) (kind == "body" ? art.bodies : art.npcs)[number] = h;
    } else if (kind == "shape" || kind == "monster") {
      MonsterLook m;
      ok = w.size() >= 3 && ShapeByName(w[2], m.shape);
      for (size_t k = 3; k < w.size() && ok; ++k) ok = MonsterWord(w[k], m);
      if (ok) (kind == "shape" ? art.shapes : art.monsters)[number] = m;
    } else if (kind == "weapon") {
      WeaponLook wl;
      ok = w.size() >= 3 && WeaponByName(w[2], wl.kind);
      for (size_t k = 3; k < w.size() && ok; ++k) {
        const size_t eq = w[k].find('=');
        // Without '=' the key is empty, and the test below fails before eq + 1 is used.
        const std::string key = w[k].substr(0, eq == std::string::npos ? 0 : eq);
        ok = eq != std::string::npos && (key == "blade"  ? Colour(w[k].substr(eq + 1), wl.blade)
                                         : key == "hilt" ? Colour(w[k].substr(eq + 1), wl.hilt)
                                                         : false);
      }
      if (ok) art.weapons[number] = wl;
    } else if (kind == "text" || kind == "hint") {
      std::string words;
      // Words are rejoined with single blanks, so runs of spaces inside the text collapse to one.
      for (size_t k = 2; k < w.size(); ++k) words += (k > 2 ? " " : "") + w[k];
      ok = !words.empty();
      PictureWords& picture = art.pictures[number];
      // Text lines pile up in source order, whereas a second hint overwrites the first.
      if (ok && kind == "text") picture.lines.push_back(words);
      if (ok && kind == "hint") picture.hint = words;
    } else {
      problems.Add(file, l.number, "unknown art kind '" + kind + "'");
      continue;
    }
    if (!ok) problems.Add(file, l.number, "bad " + kind + " recipe");
  }
  return art;
}

SoundRecipes ParseSoundRecipes(std::string_view text, const std::string& file, ProblemList& problems) {
  SoundRecipes out;
  std::stringstream all{std::string(text)};
  std::string line;
  int n = 0;
  while (std::getline(all, line)) {
    ++n;
    // Otherwise an empty line of a CR LF file would still hold the CR and be reported as
    // malformed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == ';') continue;
    std::stringstream ss(line);
    std::string head;
    ss >> head;
    if (head == "voice") {
      std::string stem, wave;
      double pitch = 0;
      // These limits keep the derived frequencies inside the range ParseSoundRecipe accepts: the
      // factors run from 0.3 to 1.3, giving 12 to 5200 Hz.
      if (!(ss >> stem >> wave >> pitch) || pitch < 40 || pitch > 4000) {
        problems.Add(file, n, "expected: voice STEM WAVE PITCH");
        continue;
      }
      char p[64];
      auto f = [&](double k) {
        // The result is copied out of p at once, as several calls within one expression share the
        // buffer.
        std::snprintf(p, sizeof p, "%.0f", pitch * k);
        return std::string(p);
      };
      // With wave square and pitch 200 the first entry reads "square 200>230 0.16 0.45 | square
      // 220>180 0.1 0.3".
      const std::string recipes[4] = {
          wave + " " + f(1.0) + ">" + f(1.15) + " 0.16 0.45 | " + wave + " " + f(1.1) + ">" + f(0.9) + " 0.1 0.3",
          "noise 3000 0.07 0.35 | " + wave + " " + f(1.3) + ">" + f(0.8) + " 0.16 0.5",
          wave + " " + f(0.8) + ">" + f(0.5) + " 0.12 0.5 | &noise 1500 0.1 0.3",
          wave + " " + f(1.0) + ">" + f(0.3) + " 0.45 0.5 | &noise 700 0.4 0.25",
      };
      bool ok = true;
      for (int k = 0; k < 4 && ok; ++k) {
        std::string error;
        // All four recipes use the same wave name, so an unknown one already fails at k = 0,
        // before a file is added.
        const auto seg = ParseSoundRecipe(recipes[k], &error);
        if (!seg) {
          problems.Add(file, n, error);
          ok = false;
          break;
        }
        out.files.push_back({stem + "-" + std::to_string(k + 1) + ".wav", *seg, n});
      }
      if (ok) out.voices.push_back(stem);
      continue;
    }
    const size_t eq = line.find(" = ");
    if (eq == std::string::npos) {
      problems.Add(file, n, "expected: FILE = RECIPE");
      continue;
    }
    std::string name = line.substr(first, eq - first);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::string error;
    const auto seg = ParseSoundRecipe(line.substr(eq + 3), &error);
    if (!seg) {
      problems.Add(file, n, error);
      continue;
    }
    out.files.push_back({name, *seg, n});
  }
  return out;
}

}  // namespace worldgen
