#include "cli/json_stream.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace beam {
namespace {

constexpr std::size_t kIndent = 2;
constexpr std::size_t kWriteFrom = 2048;
// A comma, a line end and the indents of the places a listing's document has, and more.
constexpr std::string_view kSeparator = ",\n                                ";

// A comma when asked, a line end and the indent of a place `depth` levels in, in one
// append: a listing's rows are made of little else.
void newLine(std::string& piece, std::size_t depth, bool comma = false) {
  const std::size_t length = 2 + depth * kIndent;
  if (length <= kSeparator.size()) {
    piece += comma ? kSeparator.substr(0, length) : kSeparator.substr(1, length - 1);
  } else {
    piece += comma ? ",\n" : "\n";
    piece.append(depth * kIndent, ' ');
  }
}

}  // namespace

// The library's serializer, held for the whole document: made for each value it would
// cost more than the value (its buffers, a look at the locale), and one reused text
// value keeps its storage from one string to the next.
struct JsonStream::Serializer {
  explicit Serializer(std::string& into)
      : serializer(nlohmann::detail::output_adapter<char, std::string>(into), ' ',
                   nlohmann::json::error_handler_t::replace) {}

  void write(const nlohmann::json& value) { serializer.dump(value, false, false, 0); }
  void write(std::string_view text) {
    textValue.get_ref<std::string&>().assign(text);
    write(textValue);
  }

  nlohmann::detail::serializer<nlohmann::json> serializer;
  nlohmann::json textValue = nlohmann::json::string_t();
};

JsonStream::JsonStream(StreamWriter& writer)
    : writer_(writer), serializer_(std::make_unique<Serializer>(piece_)) {}

JsonStream::~JsonStream() = default;

JsonStream::Written JsonStream::keyOf(std::string_view name) {
  std::string held = std::exchange(piece_, {});
  serializer_->write(name);
  piece_ += ": ";
  Written written;
  written.text_ = std::exchange(piece_, std::move(held));
  return written;
}

void JsonStream::beforeItem() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levelEmpty_.empty()) return;  // the document itself
  const bool comma = levelEmpty_.back() != 'e';
  levelEmpty_.back() = 'f';
  newLine(piece_, levelEmpty_.size(), comma);
}

void JsonStream::open(char bracket) {
  beforeItem();
  piece_ += bracket;
  levelEmpty_.push_back('e');
}

void JsonStream::close(char bracket) {
  const bool empty = levelEmpty_.back() == 'e';
  levelEmpty_.pop_back();
  if (!empty) newLine(piece_, levelEmpty_.size());
  piece_ += bracket;
  // Whole elements go out, a few rows of a listing at a time.
  if (piece_.size() >= kWriteFrom) {
    writer_.write(piece_);
    piece_.clear();
  }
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

void JsonStream::key(const Written& name) {
  // A name stands in an object, never right after another name.
  const std::size_t depth = levelEmpty_.size();
  if (name.placedDepth_ != depth) {
    name.placed_ = ",";
    newLine(name.placed_, depth);
    name.placed_ += name.text_;
    name.placedDepth_ = depth;
  }
  const bool comma = levelEmpty_.back() != 'e';
  levelEmpty_.back() = 'f';
  piece_.append(name.placed_, comma ? 0 : 1);
  afterKey_ = true;
}

void JsonStream::key(std::string_view name) {
  key(keyOf(name));
}

void JsonStream::value(std::string_view text) {
  beforeItem();
  serializer_->write(text);
}

void JsonStream::value(long number) {
  beforeItem();
  serializer_->write(nlohmann::json(number));
}

void JsonStream::value(double number) {
  beforeItem();
  serializer_->write(nlohmann::json(number));
}

std::string JsonStream::take() {
  return std::exchange(piece_, {});
}

void JsonStream::members(std::string_view written) {
  levelEmpty_.back() = 'f';
  piece_ += written;
}

void JsonStream::end() {
  piece_ += '\n';
  writer_.write(piece_);
  piece_.clear();
}

}  // namespace beam
