#pragma once
// Interned texts of one main map's layers: every distinct text is stored once, in one arena,
// and named by a small id. A loaded main map holds over a million layer fields; most repeat.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace realm {

class TextPool {
 public:
  TextPool();
  // Id of `text`, adding it when new. The empty text is always id 0.
  uint32_t Intern(std::string_view text);
  // The text of an id; empty for 0 and for ids never handed out.
  std::string_view Text(uint32_t id) const;
  // Distinct texts held, the empty one included.
  size_t Size() const { return ends_.size(); }
  // Forgets every text; ids handed out before become invalid.
  void Clear();
  // Bytes held by the pool (arena, index and table), for measuring.
  size_t MemoryBytes() const;

 private:
  void Grow();
  size_t FindSlot(std::string_view text, uint64_t hash) const;

  std::string chars_;            // every text back to back
  std::vector<uint32_t> ends_;   // end offset of text i in chars_; text 0 is empty
  std::vector<uint32_t> table_;  // open addressing: 0 = free slot, else a text id
};

}  // namespace realm
