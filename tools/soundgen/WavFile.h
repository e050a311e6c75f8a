// WavFile: the RIFF/WAVE container for soundgen's output. Used by soundgen's main.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace soundgen {

// A canonical 44-byte-header PCM WAV: one channel, 16-bit little-endian samples.
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate);

} // namespace soundgen
