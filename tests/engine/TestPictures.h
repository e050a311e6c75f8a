// Small pictures made in memory for the tests of downloaded pictures: real PNGs and JPEGs
// of any size (a colour gradient, so the data is not trivially compressible), and the
// patches that make them lie about their size in the header.
#pragma once

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <cstdint>
#include <stb/stb_image_write.h>
#include <string>
#include <vector>

namespace test {

namespace pictures {

inline void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

inline std::vector<unsigned char> gradient(int width, int height) {
    std::vector<unsigned char> rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgb.push_back(static_cast<unsigned char>(x * 7));
            rgb.push_back(static_cast<unsigned char>(y * 5));
            rgb.push_back(static_cast<unsigned char>((x + y) * 3));
        }
    }
    return rgb;
}

inline void putBigEndian(std::string& bytes, std::size_t at, unsigned value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<char>((value >> (8 * (count - 1 - i))) & 0xff);
    }
}

inline std::uint32_t crc32(const std::string& bytes, std::size_t at, std::size_t length) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = at; i < at + length; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

} // namespace pictures

inline std::string pngPicture(int width, int height) {
    std::string png;
    const std::vector<unsigned char> rgb = pictures::gradient(width, height);
    stbi_write_png_to_func(pictures::append, &png, width, height, 3, rgb.data(), width * 3);
    return png;
}

inline std::string jpegPicture(int width, int height) {
    std::string jpeg;
    const std::vector<unsigned char> rgb = pictures::gradient(width, height);
    stbi_write_jpg_to_func(pictures::append, &jpeg, width, height, 3, rgb.data(), 90);
    return jpeg;
}

// The PNG's IHDR claims `width` x `height`, its checksum made right for the new size.
inline std::string withPngSize(std::string png, unsigned width, unsigned height) {
    pictures::putBigEndian(png, 16, width, 4);
    pictures::putBigEndian(png, 20, height, 4);
    pictures::putBigEndian(png, 29, pictures::crc32(png, 12, 17), 4);
    return png;
}

// The JPEG's first frame header claims `width` x `height`.
inline std::string withJpegSize(std::string jpeg, unsigned width, unsigned height) {
    std::size_t at = 2;
    while (at + 9 <= jpeg.size() && static_cast<unsigned char>(jpeg[at + 1]) != 0xc0) {
        at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8) +
              static_cast<unsigned char>(jpeg[at + 3]);
    }
    pictures::putBigEndian(jpeg, at + 5, height, 2);
    pictures::putBigEndian(jpeg, at + 7, width, 2);
    return jpeg;
}

} // namespace test
