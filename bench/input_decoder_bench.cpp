// The terminal's bytes decoded into keys: a 100 KB paste with its marks, and a stream of
// escape sequences (arrows, Home and End, mouse reports) as a busy terminal sends them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/curses/input_decoder.h"

namespace {

void decodeAll(benchmark::State& state, const std::string& bytes) {
  std::vector<beam::DecodedInput> out;
  out.reserve(bytes.size());
  for (auto _ : state) {
    beam::InputDecoder decoder;
    out.clear();
    for (char byte : bytes)
      decoder.take(static_cast<std::uint8_t>(byte), out);
    decoder.pause(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}

void BM_DecodeMarkedPaste(benchmark::State& state) {
  decodeAll(state, "\x1b[200~" + std::string(100'000, 'x') + "\x1b[201~");
}
BENCHMARK(BM_DecodeMarkedPaste);

void BM_DecodeSequences(benchmark::State& state) {
  std::string bytes;
  while (bytes.size() < 100'000)
    bytes += "\x1b[A\x1b[1;5D\x1b[1~\x1b[4~\x1bOM\x1b[<0;10;5M\x1b[M !!W1AW\xc3\xa9";
  decodeAll(state, bytes);
}
BENCHMARK(BM_DecodeSequences);

}  // namespace
