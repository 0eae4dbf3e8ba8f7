#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/stream_writer.h"

namespace beam {

// One JSON document written as it goes, with no tree of it in memory: laid out as
// nlohmann-json's dump with an indent of two lays out the same document, each key and
// value escaped and formatted by nlohmann-json's own serializer. A text that is no UTF-8
// is written with replacement characters rather than refused.
class JsonStream {
 public:
  // A member's name as it is written, made once for one written many times.
  class Written {
   public:
    Written() = default;

   private:
    friend class JsonStream;
    std::string text_;
    // A name with the comma, line end and indent before it where it was last written,
    // so that a row's member goes in one append.
    mutable std::string placed_;
    mutable std::size_t placedDepth_ = 0;
  };

  explicit JsonStream(StreamWriter& writer);
  ~JsonStream();
  JsonStream(const JsonStream&) = delete;
  JsonStream& operator=(const JsonStream&) = delete;

  Written keyOf(std::string_view name);

  // An object or an array, as the document or as the next value. The writer is given
  // whole elements only, a few rows of a listing at a time.
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // The next member's name, inside an object.
  void key(const Written& name);
  void key(std::string_view name);
  // The next value, after a key or in an array.
  void value(std::string_view text);
  void value(long number);
  void value(double number);
  // A member: its name, then its value.
  template <typename Name, typename Value>
  void member(const Name& name, const Value& value) {
    key(name);
    this->value(value);
  }
  // After the document: its line end, and the rest of it to the writer.
  void end();

  // What has been written since the writer was last given a piece or since the last
  // take, taken out instead: members cut from one document for another.
  std::string take();
  // Members written before in an object at the same depth, the first of them with no
  // comma before it, put in whole as the object's first.
  void members(std::string_view written);

 private:
  struct Serializer;

  // Before a value or a key: after another one, the comma; then the indent of its place.
  void beforeItem();
  void open(char bracket);
  void close(char bracket);

  StreamWriter& writer_;
  std::string piece_;  // what goes to the writer next
  std::unique_ptr<Serializer> serializer_;
  std::string levelEmpty_;  // of each open object or array: 'e' while it is empty
  bool afterKey_ = false;
};

}  // namespace beam
