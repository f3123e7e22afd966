#pragma once
// The delimited-field syntax of the game's text files: fields separated by commas or line
// breaks (CR, LF or CR LF), optionally enclosed in double quotes (removed; a quoted field may
// hold commas), empty fields give empty texts. Works on bytes: callers convert GBK themselves.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : data_(bytes) {}
  // Reads the next field into `out`; false at the end of the data (out is then empty).
  bool Next(std::string& out);
  // Next field as a number by Val (0 when missing or not a number).
  double NextNumber();
  bool AtEnd() const;
  // Byte offset of the next unread character.
  size_t Position() const { return pos_; }
  // Moves to a byte offset (clamped to the data), as a file seek would.
  void Seek(size_t offset);
  // 1-based line number of the next unread character, for error reports.
  int Line() const;

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

// All fields of a text.
std::vector<std::string> ReadAllFields(std::string_view bytes);

// Writes fields in the syntax: each quoted, separated by `sep` (use "," or "\r\n").
std::string WriteQuotedFields(const std::vector<std::string>& fields, std::string_view sep = ",");

}  // namespace platform
