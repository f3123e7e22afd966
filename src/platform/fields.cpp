/*
 * Parses and writes byte text split by commas or line breaks. Next does all the parsing: it moves
 * pos_ past one field and its delimiter, so the following call starts at the next field, and
 * NextNumber and ReadAllFields build on it. The reader only views its bytes, which must outlive
 * it.
 */
#include "platform/fields.h"

#include <algorithm>

#include "platform/text.h"

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Position after the delimiter at `pos` (CR LF counts as one); `pos` itself at the end.
size_t SkipDelimiter(std::string_view data, size_t pos) {
  if (pos >= data.size()) return data.size();
  if (data[pos] == '\r' && pos + 1 < data.size() && data[pos + 1] == '\n') return pos + 2;
  return pos + 1;
}

size_t FindDelimiter(std::string_view data, size_t from) {
  const size_t at = data.find_first_of(",\r\n", from);
  return at == std::string_view::npos ? data.size() : at;
}

}  // namespace

bool FieldReader::Next(std::string& out) {
  out.clear();
  // Tested before blanks are skipped, so blanks alone after a last comma still give one empty
  // field.
  if (AtEnd()) return false;
  while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
  if (pos_ < data_.size() && data_[pos_] == '"') {
    const size_t close = data_.find('"', pos_ + 1);
    if (close == std::string_view::npos) {
      out.assign(data_.substr(pos_ + 1));
      pos_ = data_.size();
      return true;
    }
    out.assign(data_.substr(pos_ + 1, close - pos_ - 1));
    // Searching from past the closing quote drops stray text: in "a"x,b the search runs from 3 to
    // the comma at 4, and pos_ becomes 5.
    pos_ = SkipDelimiter(data_, FindDelimiter(data_, close + 1));
    return true;
  }
  const size_t end = FindDelimiter(data_, pos_);
  size_t last = end;
  while (last > pos_ && IsBlank(data_[last - 1])) --last;
  out.assign(data_.substr(pos_, last - pos_));
  pos_ = SkipDelimiter(data_, end);
  return true;
}

double FieldReader::NextNumber() {
  std::string field;
  if (!Next(field)) return 0;
  return Val(field);
}

bool FieldReader::AtEnd() const { return pos_ >= data_.size(); }

void FieldReader::Seek(size_t offset) { pos_ = std::min(offset, data_.size()); }

int FieldReader::Line() const {
  int line = 1;
  for (size_t i = 0; i < pos_; ++i) {
    if (data_[i] == '\n') {
      ++line;
    } else if (data_[i] == '\r' && !(i + 1 < data_.size() && data_[i + 1] == '\n')) {
      ++line;
    }
  }
  return line;
}

std::vector<std::string> ReadAllFields(std::string_view bytes) {
  std::vector<std::string> fields;
  FieldReader reader(bytes);
  std::string field;
  while (reader.Next(field)) fields.push_back(field);
  return fields;
}

std::string WriteQuotedFields(const std::vector<std::string>& fields, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.append(sep);
    out.push_back('"');
    std::string field = fields[i];
    // Swaps byte for byte, so a"b goes out as "a'b" with its length kept.
    std::replace(field.begin(), field.end(), '"', '\'');
    out.append(field);
    out.push_back('"');
  }
  return out;
}

std::string WriteQuotedLine(const std::vector<std::string>& fields) { return WriteQuotedFields(fields, ",") + "\r\n"; }

}  // namespace platform
