// Art lists: entries, comments and every kind of bad line, reported with file and line.
#include "ArtList.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace assetpack;

TEST(ArtList, ReadsEntriesAndSkipsCommentsAndBlankLines) {
    TempDir dir;
    const auto list = dir.write("atlas.txt", "# frames\n"
                                             "\n"
                                             "goldBig.png   atlas/goldBig.svg\n"
                                             "   # indented comment\r\n"
                                             "Image/bg.jpg\tpictures/bg.svg\r\n");
    const std::vector<ArtEntry> entries = readArtList(list);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "goldBig.png");
    EXPECT_EQ(entries[0].svg, "atlas/goldBig.svg");
    EXPECT_EQ(entries[0].where, list.string() + ":3");
    EXPECT_EQ(entries[1].name, "Image/bg.jpg");
    EXPECT_EQ(entries[1].svg, "pictures/bg.svg");
    EXPECT_EQ(entries[1].where, list.string() + ":5");
}

TEST(ArtList, BadLinesNameTheFileAndLine) {
    // The text is a whole list, line is the 1-based line that the error must name, and what is a
    // piece of its message.
    struct Case {
        const char* text;
        int line;
        const char* what;
    };
    const Case cases[] = {
        {"a.png atlas/a.svg\nlonely.png\n", 2, "expected"},
        {"# c\na.png atlas/a.svg extra\n", 2, "expected"},
        {"a.png /abs/a.svg\n", 1, "relative"},
        {"a.png ../outside.svg\n", 1, "relative"},
        {"../a.png atlas/a.svg\n", 1, "relative"},
        {"a.png atlas/a.svg\n\nb.png atlas/b.svg\na.png atlas/c.svg\n", 4, "listed twice"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto list = dir.write("list.txt", c.text);
        try {
            readArtList(list);
            // Reached only when nothing was thrown. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ArtError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind(list.string() + ":" + std::to_string(c.line) + ": ", 0), 0u)
                << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
    }
}

TEST(ArtList, MissingListIsAnError) {
    TempDir dir;
    EXPECT_THROW(readArtList(dir.path() / "none.txt"), ArtError);
}
