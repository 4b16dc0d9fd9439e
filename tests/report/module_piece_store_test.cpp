#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "library/code_page_1251.h"
#include "listing/contour_listing.h"
#include "report/module_piece_store.h"
#include "report_library.h"
#include "window/contours.h"

namespace vmu::test {
namespace {

// A listing that answers from elsewhere (a cache) gives the store no bytes for some modules:
// those are read at their first use, once for every section that lists them, and let go
// after the last.
TEST(ModulePieceStore, AModuleTheListingDidNotGiveIsReadOnceForAllItsSections)
{
    TestWindow t;
    t.module("Both", DescriptorText(BookHeader("Обе", 1, {}, "|A|B|"), {{"b.htm", "Бэ", "Б"}}));
    t.module("Given", DescriptorText(BookHeader("Дана", 1, {}, "|A|"), {{"g.htm", "Гэ", "Г"}}));
    frmMain& w = t.start();
    std::map<std::string, int> reads;
    t.fs.meanwhile = [&](FaultyFileSystem::Op op, const std::string& path) {
        if (op == FaultyFileSystem::Op::Read) {
            ++reads[path];
        }
    };
    ModulePieceStore store(w, contours::OtherBooks, true);
    // Of the listing's two descriptors, only "Given" comes to the store.
    const std::string given = CodePage1251::encode(
        DescriptorText(BookHeader("Дана", 1, {}, "|A|"), {{"g.htm", "Гэ", "Г"}}));
    store.take("Given", 0, given);
    store.countUses({ContourEntries{{"Both", "Given"}, {}}, ContourEntries{{"Both"}, {}}});

    for (int use = 0; use < 2; ++use) {
        const ModulePiece& piece = store.pieceOf("Both");
        EXPECT_NE(CodePage1251::decode(piece.text).find("<a href=\"Both\\b.htm\">Бэ</a> | "),
                  std::string::npos);
        store.used("Both");
    }
    EXPECT_NE(CodePage1251::decode(store.pieceOf("Given").text).find("Гэ"), std::string::npos);
    store.used("Given");

    EXPECT_EQ(reads[t.tree.path("Both/velmora.ini")], 1);
    EXPECT_EQ(reads[t.tree.path("Given/velmora.ini")], 0);
    EXPECT_EQ(store.heldBytes(), 0u);
}

}  // namespace
}  // namespace vmu::test
