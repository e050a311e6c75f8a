// WavFile: header fields written byte by byte, so the file is little-endian on any host.
#include "WavFile.h"

#include <string_view>

namespace soundgen {
namespace {

void put(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// Takes the lowest byte first by shifting 0, 8, 16, then 24 bits: 44100 (0xAC44) is appended as 44
// AC 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

} // namespace

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    // The RIFF size leaves out the tag and this field itself, so it is the 44 header bytes minus
    // 8, plus the samples.
    put32(out, 36 + dataBytes);
    put(out, "WAVE");
    // The trailing space matters: put appends only the characters given, and a chunk tag must fill
    // four bytes.
    put(out, "fmt ");
    // Byte count of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, kChannels);
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * kChannels * kBytesPerSample);
    put16(out, kChannels * kBytesPerSample);
    put16(out, 8 * kBytesPerSample);
    put(out, "data");
    put32(out, dataBytes);
    for (const std::int16_t s : samples) {
        // The cast wraps modulo 65536, keeping the two's complement bits: -2 becomes 0xFFFE,
        // stored as FE FF.
        put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

} // namespace soundgen
