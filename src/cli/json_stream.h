#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/stream_writer.h"

namespace beam {

// One JSON document written as it goes, with no tree of it in memory: laid out as
// nlohmann-json's dump with an indent of two lays out the same document, and each key
// and value escaped and formatted by nlohmann-json itself. A text that is no UTF-8 is
// written with replacement characters rather than refused.
class JsonStream {
 public:
  explicit JsonStream(StreamWriter& writer) : writer_(writer) {}

  // An object or an array, as the document or as the next value.
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // The next member's name, inside an object.
  void key(std::string_view name);
  // The next value, after a key or in an array.
  void value(std::string_view text);
  void value(long number);
  void value(double number);
  // After the document: its line end, and everything written out.
  void end();

 private:
  struct Level {
    bool empty = true;
  };
  // Before a value: in an array, the comma and the indent of its place.
  void beforeValue();
  void open(char bracket);
  void close(char bracket);
  void newLine(std::size_t depth);
  template <typename Value>
  void serialized(const Value& value);

  StreamWriter& writer_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
  std::string piece_;  // what goes out in the next write
};

}  // namespace beam
