// The look a downloaded picture gets before the game takes it: the size from the header
// against the limit first, then every row decoded.
#include "engine/PictureCheck.h"

#include "tests/engine/TestPictures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Works on its own copy, so the whole picture stays usable for the other cases.
std::string cut(std::string bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// One byte of the first IDAT chunk's data changed: its checksum no longer matches.
std::string withDamagedPngData(std::string png) {
    // The chunk's data starts 4 bytes after the start of its name, so this changes the third data
    // byte. An XOR with a value other than zero is sure to change it. The picture must hold an
    // IDAT chunk with at least that much data.
    const std::size_t idat = png.find("IDAT");
    png[idat + 6] = static_cast<char>(png[idat + 6] ^ 0x55);
    return png;
}

TEST(PictureCheck, RefusesOversizedPicturesFromTheHeaderAndDamagedOnesByDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
        std::string problem; // empty: any reason
    };
    const std::string png = test::pngPicture(40, 30);
    const std::string jpeg = test::jpegPicture(40, 30);
    // Follows the size in the expected message, as in "2049 x 2 pixels is over 2048 x 2048", and
    // so has to match the limit passed to checkPicture below.
    const std::string over = " pixels is over 2048 x 2048";
    // The limit counts per side and includes 2048 itself. Claims of 40 x 300 are within it, so
    // just the missing rows can give those pictures away. The 33 bytes kept of one PNG are its
    // 8-byte signature and the 25-byte IHDR chunk.
    const std::vector<Case> cases = {
        {"PNG", png, true, ""},
        {"JPEG", jpeg, true, ""},
        {"PNG as wide as the limit", test::pngPicture(2048, 2), true, ""},
        {"JPEG as high as the limit", test::jpegPicture(2, 2048), true, ""},
        {"PNG a pixel too wide", test::pngPicture(2049, 2), false, "2049 x 2" + over},
        {"JPEG a pixel too high", test::jpegPicture(2, 2049), false, "2 x 2049" + over},
        {"small JPEG claiming 65500 x 65500",
         test::withJpegSize(test::jpegPicture(8, 8), 65500, 65500), false, "65500 x 65500" + over},
        {"PNG whose IHDR claims 16000 x 16000", test::withPngSize(png, 16000, 16000), false,
         "16000 x 16000" + over},
        {"PNG whose IHDR claims more rows than it holds", test::withPngSize(png, 40, 300), false,
         ""},
        {"JPEG whose frame claims more rows than it holds", test::withJpegSize(jpeg, 40, 300),
         false, ""},
        {"PNG cut in half", cut(png), false, ""},
        {"JPEG cut in half", cut(jpeg), false, ""},
        {"PNG with damaged image data", withDamagedPngData(png), false, ""},
        {"PNG header alone", png.substr(0, 33), false, ""},
        {"JPEG up to its first scan alone", jpeg.substr(0, jpeg.find("\xff\xda")), false, ""},
        {"text", "<html>moved</html>", false, "not a PNG or JPEG picture with a size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PictureCheck check;
        bool answered = false;
        // The callback writes to locals of this turn of the loop by reference, which holds only
        // because the answer comes before checkPicture returns.
        eng::checkPicture(bytesOf(c.bytes), 2048,
                          [&](const eng::PictureCheck& verdict, std::vector<unsigned char>) {
                              check = verdict;
                              answered = true;
                          });
        ASSERT_TRUE(answered) << "the desktop's check answers before it returns";
        EXPECT_EQ(check.accepted, c.accepted) << check.problem;
        if (c.accepted) {
            EXPECT_EQ(check.problem, "");
        } else if (c.problem.empty()) {
            // Where the case names no reason, some explanation must still be given.
            EXPECT_NE(check.problem, "");
        } else {
            EXPECT_EQ(check.problem, c.problem);
        }
    }
}

} // namespace
