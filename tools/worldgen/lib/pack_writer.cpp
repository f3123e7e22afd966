// Image packs with their 11-byte-record index, and offset files.
#include "pack_writer.h"

#include <cstdlib>

namespace worldgen {
namespace {

// Splits the field syntax: fields end at a comma or a line break; quotes are dropped.
class Fields {
 public:
  // Starts reading at byte `at`, which lets ReadPackSpan jump straight to a record.
  explicit Fields(std::string_view s, size_t at = 0) : s_(s), at_(at) {}
  // Reads one field into `out` and moves past its separator. False means the text was already used
  // up; a last field without a separator still counts, and so does an empty field between two
  // separators.
  bool Next(std::string& out) {
    out.clear();
    if (at_ >= s_.size()) return false;
    bool quoted = false;
    while (at_ < s_.size()) {
      const char ch = s_[at_];
      if (ch == '"') {
        quoted = !quoted;
        ++at_;
        continue;
      }
      // Inside quotes, commas and line breaks are ordinary text.
      if (!quoted && (ch == ',' || ch == '\n' || ch == '\r')) {
        ++at_;
        // CR LF ends one field, not two; otherwise an empty field would follow each line.
        if (ch == '\r' && at_ < s_.size() && s_[at_] == '\n') ++at_;
        return true;
      }
      out.push_back(ch);
      ++at_;
    }
    return true;
  }

 private:
  std::string_view s_;
  size_t at_;
};

// A whole number with optional blanks around it; nothing for anything else.
std::optional<long long> WholeNumber(const std::string& field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  size_t j = field.size();
  while (j > i && field[j - 1] == ' ') --j;
  if (i == j) return std::nullopt;
  bool negative = false;
  if (field[i] == '-' || field[i] == '+') {
    negative = field[i] == '-';
    ++i;
  }
  // A sign alone is refused. At most 12 digits are taken, so v cannot overflow.
  if (i == j || j - i > 12) return std::nullopt;
  long long v = 0;
  for (size_t k = i; k < j; ++k) {
    if (field[k] < '0' || field[k] > '9') return std::nullopt;
    v = v * 10 + (field[k] - '0');
  }
  return negative ? -v : v;
}

}  // namespace

void PackBuilder::Set(int record, std::string bytes) {
  if (record < 1) return;
  // Setting record 5 in a pack of two also creates records 3 and 4 as empty images, so the
  // position in images_ stays record - 1.
  if (static_cast<int>(images_.size()) < record) images_.resize(record);
  images_[record - 1] = std::move(bytes);
}

std::string PackBuilder::DatBytes() const {
  std::string out;
  for (const std::string& image : images_) out += image;
  return out;
}

std::string PackBuilder::IndexBytes() const {
  std::string out;
  long long offset = 0;
  // The leading 0 is the start of record 1; each later line is both the end of one record and the
  // start of the next. Images of 3 and 5 bytes give 0, 3, 8.
  out += FormatIndexLine(offset);
  for (const std::string& image : images_) {
    offset += static_cast<long long>(image.size());
    out += FormatIndexLine(offset);
  }
  return out;
}

std::string FormatIndexLine(long long offset) {
  std::string line = std::to_string(offset);
  // ReadPackSpan and PackRecordCount rely on 11-byte lines: offset 120 takes 3 digits, 6 blanks
  // and CR LF.
  if (line.size() < 9) line.append(9 - line.size(), ' ');
  line += "\r\n";
  return line;
}

std::optional<PackSpan> ReadPackSpan(std::string_view index, int record) {
  if (record < 1) return std::nullopt;
  // Record 2 starts at byte 11, and the two fields read from there are its start and end. The last
  // line of an index has no second number after it, so asking for it as a record gives nothing.
  const size_t at = static_cast<size_t>(record - 1) * 11;
  if (at >= index.size()) return std::nullopt;
  Fields fields(index, at);
  std::string a, b;
  if (!fields.Next(a) || !fields.Next(b)) return std::nullopt;
  const auto start = WholeNumber(a);
  const auto end = WholeNumber(b);
  if (!start || !end) return std::nullopt;
  return PackSpan{*start, *end};
}

int PackRecordCount(std::string_view index) {
  // 33 bytes are 3 lines and therefore 2 records, since the last line only closes the record
  // before it.
  const int lines = static_cast<int>(index.size() / 11);
  return lines > 0 ? lines - 1 : 0;
}

std::string FormatOffsets(const std::vector<Offset>& offsets) {
  std::string out;
  for (const Offset& o : offsets) out += std::to_string(o.x) + "," + std::to_string(o.y) + "\r\n";
  return out;
}

std::optional<std::vector<Offset>> ParseOffsets(std::string_view text, int count, std::string* error) {
  Fields fields(text);
  std::vector<Offset> out;
  std::string a, b;
  for (int i = 1; i <= count; ++i) {
    // The pair is read as two fields in a row, so a line break separates x from y as well as a
    // comma does. Text beyond `count` pairs is not looked at.
    if (!fields.Next(a) || !fields.Next(b)) {
      if (error) *error = "only " + std::to_string(i - 1) + " of " + std::to_string(count) + " offset pairs";
      return std::nullopt;
    }
    const auto x = WholeNumber(a);
    const auto y = WholeNumber(b);
    if (!x || !y) {
      if (error) *error = "offset pair " + std::to_string(i) + " is not two whole numbers";
      return std::nullopt;
    }
    out.push_back(Offset{static_cast<int>(*x), static_cast<int>(*y)});
  }
  return out;
}

}  // namespace worldgen
