#pragma once
// A small streaming JSON writer for state dumps: objects, arrays, strings (UTF-8 escaped),
// numbers and flags, indented so two dumps compare line by line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonWriter {
 public:
  // Containers; Key() names the next value inside an object.
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  JsonWriter& Key(std::string_view name);

  void String(std::string_view utf8);
  void Number(long long value);
  void Real(double value);
  void Bool(bool value);
  void Null();

  // Shorthands for a key and its value inside an object.
  void Field(std::string_view name, std::string_view value) { Key(name).String(value); }
  void Field(std::string_view name, const char* value) { Key(name).String(value); }
  void Field(std::string_view name, long long value) { Key(name).Number(value); }
  void Field(std::string_view name, int value) { Key(name).Number(value); }
  void Field(std::string_view name, unsigned value) { Key(name).Number(value); }
  void Field(std::string_view name, bool value) { Key(name).Bool(value); }
  void Field(std::string_view name, double value) { Key(name).Real(value); }
  // Two numbers as one text field, such as a range "3-7" or a cell "12,40".
  void Field(std::string_view name, long long first, char between, long long second) {
    Key(name).String(std::to_string(first) + between + std::to_string(second));
  }

  // The text written so far, ending with a line break once the top value is closed.
  const std::string& Text() const { return out_; }

 private:
  void BeforeValue();
  void WriteQuoted(std::string_view utf8);
  void NewLine();
  std::string out_;
  // Per open container: whether it holds a value yet.
  std::vector<bool> has_value_;
  bool after_key_ = false;
};

}  // namespace platform
