/*
 * Stores each distinct text once and hands out small ids for it. The characters lie end to end in
 * chars_, ends_ marks where each text stops, and table_ is an open-addressing hash table of ids,
 * with 0 for a free place.
 */
#include "core/text_pool.h"

namespace realm {

namespace {
uint64_t HashText(std::string_view s) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}
constexpr size_t kInitialTable = 1024;  // power of two
}  // namespace

TextPool::TextPool() { Clear(); }

void TextPool::Clear() {
  chars_.clear();
  chars_.shrink_to_fit();
  // The leading 0 gives id 1 a start: after "ab" and "cde", ends_ is 0, 2, 5 and id 2 spans
  // characters 2 to 5.
  ends_.assign(1, 0);
  ends_.shrink_to_fit();
  table_.assign(kInitialTable, 0);
  table_.shrink_to_fit();
}

std::string_view TextPool::Text(uint32_t id) const {
  if (id == 0 || id >= ends_.size()) return {};
  uint32_t begin = ends_[id - 1];
  return std::string_view(chars_).substr(begin, ends_[id] - begin);
}

// Returns the place holding the text or the free one where it belongs; the probe ends because the
// table always keeps free places.
size_t TextPool::FindSlot(std::string_view text, uint64_t hash) const {
  size_t mask = table_.size() - 1;
  size_t i = static_cast<size_t>(hash) & mask;
  while (table_[i] != 0 && Text(table_[i]) != text) i = (i + 1) & mask;
  return i;
}

void TextPool::Grow() {
  std::vector<uint32_t> old;
  old.swap(table_);
  table_.assign(old.size() * 2, 0);
  size_t mask = table_.size() - 1;
  for (uint32_t id : old) {
    if (id == 0) continue;
    size_t i = static_cast<size_t>(HashText(Text(id))) & mask;
    while (table_[i] != 0) i = (i + 1) & mask;
    table_[i] = id;
  }
}

uint32_t TextPool::Intern(std::string_view text) {
  if (text.empty()) return 0;
  uint64_t hash = HashText(text);
  size_t slot = FindSlot(text, hash);
  if (table_[slot] != 0) return table_[slot];
  // Keep the table at most half full so probes stay short.
  if ((ends_.size() + 1) * 2 > table_.size()) {
    // With 1024 places, the 512th text doubles the table.
    Grow();
    // The mask has changed, so the earlier slot no longer applies.
    slot = FindSlot(text, hash);
  }
  chars_.append(text);
  ends_.push_back(static_cast<uint32_t>(chars_.size()));
  uint32_t id = static_cast<uint32_t>(ends_.size() - 1);
  table_[slot] = id;
  return id;
}

size_t TextPool::MemoryBytes() const {
  return chars_.capacity() + ends_.capacity() * sizeof(uint32_t) + table_.capacity() * sizeof(uint32_t);
}

}  // namespace realm
