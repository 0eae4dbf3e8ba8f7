#pragma once

namespace beam {

// Whether the terminal (or other device) behind the descriptor has hung up, asked
// without waiting and without changing the signal mask.
bool hungUp(int descriptor);

}  // namespace beam
