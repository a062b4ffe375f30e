#pragma once

// The oversampled path works through a block of any length in chunks of at
// most this many samples of the base rate: every buffer is sized for one, and
// every output sample is computed in the same way wherever the blocks begin.
constexpr int chunkLength = 64;
