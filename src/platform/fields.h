#pragma once
// The delimited-field syntax of the game's text files: fields separated by commas or line
// breaks (CR, LF or CR LF), optionally enclosed in double quotes (removed; a quoted field may
// hold commas), empty fields give empty texts. Works on bytes: callers convert GBK themselves.
//
// The exact reading rules (those of the classic BASIC sequential-file input):
// - Blanks (spaces, tabs) before a field are skipped.
// - An unquoted field runs to the next comma or line break; blanks at its end are dropped.
// - A field that starts with '"' runs to the next '"' and keeps everything inside, commas and
//   line breaks included. Text after the closing quote up to the next comma or line break is
//   ignored, so a quote cannot be doubled to escape it ("a""b" reads as a). A missing closing
//   quote takes the rest of the data.
// - The comma or line break that ends a field is consumed with it; CR LF is one break.
// - A line break right after a comma, and an empty line, each give one empty field.
// - The data ends when nothing is left to read: a trailing line break does not add an empty
//   field, and neither does a trailing comma at the very end of the data (as a reader that
//   stops at end of file would see it).
// - No byte value is special beyond comma, '"', CR, LF, space and tab, so GBK text (whose
//   second bytes are never any of these) can be read without converting first.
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
  // True when no further field can be read (the position is at the end of the data).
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

// All fields of a text, in order.
std::vector<std::string> ReadAllFields(std::string_view bytes);

// Writes fields in the syntax: each quoted, separated by `sep` (use "," or "\r\n"); nothing
// follows the last field. A '"' inside a field cannot be read back, so it is written as '\''.
std::string WriteQuotedFields(const std::vector<std::string>& fields, std::string_view sep = ",");
// One line of quoted fields as the file writer's statement makes it: comma-separated, then CR LF.
std::string WriteQuotedLine(const std::vector<std::string>& fields);

}  // namespace platform
