/*
 * Builds indented JSON in one string as calls arrive, keeping no tree. Values and keys first pass
 * through BeforeValue, which places commas and line breaks from a stack of one flag per open
 * container. The caller pairs begin and end calls and puts a Key before each object member.
 */
#include "platform/json_writer.h"

#include <cmath>
#include <cstdio>

namespace platform {

void JsonWriter::NewLine() {
  out_ += '\n';
  out_.append(has_value_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
  // The key already placed the comma and indent, so its value stays on the same line.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!has_value_.empty()) {
    if (has_value_.back()) out_ += ',';
    has_value_.back() = true;
    NewLine();
  }
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  has_value_.push_back(false);
}

void JsonWriter::EndObject() {
  // Read before the pop: an empty container closes as {} on one line, otherwise the brace lines up
  // with its parent's indent.
  bool had = !has_value_.empty() && has_value_.back();
  if (!has_value_.empty()) has_value_.pop_back();
  if (had) NewLine();
  out_ += '}';
  if (has_value_.empty()) out_ += '\n';
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  has_value_.push_back(false);
}

void JsonWriter::EndArray() {
  bool had = !has_value_.empty() && has_value_.back();
  if (!has_value_.empty()) has_value_.pop_back();
  if (had) NewLine();
  out_ += ']';
  if (has_value_.empty()) out_ += '\n';
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  WriteQuoted(name);
  out_ += ": ";
  after_key_ = true;
  return *this;
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  WriteQuoted(utf8);
}

void JsonWriter::WriteQuoted(std::string_view utf8) {
  out_ += '"';
  // Unsigned, so UTF-8 bytes from 0x80 up don't compare below 0x20 and pass unchanged.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out_ += buf;
        } else {
          out_ += static_cast<char>(c);
        }
    }
  }
  out_ += '"';
}

void JsonWriter::Number(long long value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void JsonWriter::Real(double value) {
  BeforeValue();
  // JSON has no NaN or infinity.
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  char buf[32];
  // Seventeen significant digits let a double read back exactly; 0.1 becomes 0.10000000000000001.
  std::snprintf(buf, sizeof buf, "%.17g", value);
  out_ += buf;
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

}  // namespace platform
