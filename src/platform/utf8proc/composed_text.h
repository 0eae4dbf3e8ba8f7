#pragma once

#include <vector>

namespace beam {

// The characters in Unicode's composed form (NFC): a letter typed with a combining accent
// after it ("e" and U+0301) becomes the one character that shows both ("é"), which a
// character table can then look up. Characters with no composed form stay as they are.
void composeCharacters(std::vector<char32_t>& characters);

}  // namespace beam
