#include "cli/json_stream.h"

#include <nlohmann/json.hpp>

namespace beam {
namespace {

constexpr std::size_t kIndent = 2;

}  // namespace

template <typename Value>
void JsonStream::serialized(const Value& value) {
  piece_ += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonStream::newLine(std::size_t depth) {
  piece_ += '\n';
  piece_.append(depth * kIndent, ' ');
}

void JsonStream::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;  // the document itself
  Level& level = levels_.back();
  if (!level.empty) piece_ += ',';
  level.empty = false;
  newLine(levels_.size());
}

void JsonStream::open(char bracket) {
  beforeValue();
  piece_ += bracket;
  levels_.push_back(Level{});
}

void JsonStream::close(char bracket) {
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty) newLine(levels_.size());
  piece_ += bracket;
  // Each closed element goes out whole: an array's element is a row of the listing.
  writer_.write(piece_);
  piece_.clear();
}

void JsonStream::beginObject() {
  open('{');
}

void JsonStream::endObject() {
  close('}');
}

void JsonStream::beginArray() {
  open('[');
}

void JsonStream::endArray() {
  close(']');
}

void JsonStream::key(std::string_view name) {
  beforeValue();
  serialized(name);
  piece_ += ": ";
  afterKey_ = true;
}

void JsonStream::value(std::string_view text) {
  beforeValue();
  serialized(text);
}

void JsonStream::value(long number) {
  beforeValue();
  serialized(number);
}

void JsonStream::value(double number) {
  beforeValue();
  serialized(number);
}

void JsonStream::end() {
  piece_ += '\n';
  writer_.write(piece_);
  piece_.clear();
}

}  // namespace beam
