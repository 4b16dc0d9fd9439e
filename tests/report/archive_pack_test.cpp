/*
 * Presses F2 in a test window over a temporary library and checks the zip archives written beside
 * the contents page. A test builds its files first, then starts the window, queues the answers to
 * the coming questions and presses the key. Results are read back from the tree as a map of
 * archive paths to bytes, and from the fakes that record dialogs, progress and opened pages. Cases
 * cover contents, repeatability, failed writes and cancelling.
 */
#include "report/archive_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "library/code_page_1251.h"
#include "platform/zip_writer.h"
#include "report/report_texts.h"
#include "report_library.h"
#include "support/zip_contents.h"
#include "window/contours.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

using Answer = IDialogs::Answer;
using Op = FaultyFileSystem::Op;

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test itself. Both the writer and the reader are needed.
#define SKIP_WITHOUT_ZIP()                                  \
    if (!ZipWritingAvailable() || !CanReadZip()) {          \
        GTEST_SKIP() << "this build makes no zip archives"; \
    }

/// The archives the small library's page of every contour links.
const std::set<std::string> kAllArchives = {"hymns.zip", "lopukhin.zip", "matthew.zip",
                                            "names.zip", "rst.zip",      "strong.zip"};

/// The small library with some more files: books, a subfolder with Cyrillic names, the
/// dictionaries' pages.
void BuildLibrary(TestWindow& t)
{
    BuildSmallLibrary(t, true);
    t.tree.file("RST/01_gen.htm", "Бытие");
    t.tree.file("RST/02_exo.htm", std::string(20000, 'e'));
    t.tree.file("RST/Приложения/Карты.htm", "карты");
    // An empty folder, which can reach an archive only through an entry of its own.
    t.tree.dir("RST/Пустая");
    t.tree.file("Hymns/hymns.htm", "hymns");
    t.tree.file("Commentaries/Matthew/mt.htm", "MT");
    t.tree.file("Dictionaries/Names.htm", "names");
    t.tree.file("Dictionaries/Names.dat", "names data");
    // Begins like Names but has another stem, so it must stay out of names.zip.
    t.tree.file("Dictionaries/Names2.htm", "another dictionary's page");
    t.tree.file("Dictionaries/Strong.htm", "strong");
}

/// F2 from the help entry, No (the page for a file archive), then the answer to the offer.
void ReportEverything(TestWindow& t, Answer archives)
{
    // The help entry stays selected after a page of every contour.
    if (!t.window().HelpEntrySelected()) {
        t.input().chooseContour(contours::Help(t.window().Combo1));
    }
    // The first answer picks the form of the page, the second accepts or declines the archives.
    // Assigning replaces anything left in the queue, so a test can call this several times.
    t.dialogs.questionAnswers = {Answer::No, archives};
    t.input().press(keys::F2);
}

/// The zip files of the root folder and their bytes.
std::map<std::string, std::string> Archives(const TestWindow& t)
{
    std::map<std::string, std::string> archives;
    for (const auto& [path, bytes] : t.tree.snapshot()) {
        // The length test keeps size() - 4 from wrapping round on short paths. A zip in a
        // subfolder would be kept too, under its longer path, and would make the comparisons of
        // names fail.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".zip") == 0) {
            archives[path] = bytes;
        }
    }
    return archives;
}

// Drops the bytes, so that the names can be compared with an expected set in one step.
std::set<std::string> Names(const std::map<std::string, std::string>& archives)
{
    std::set<std::string> names;
    for (const auto& [name, bytes] : archives) {
        names.insert(name);
    }
    return names;
}

TEST(WriteArchives, NoThenYesWritesBesideThePageAZipForEveryItemThePageLinks)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    t.start();
    ReportEverything(t, Answer::Yes);

    // An ASSERT, because the next line indexes the second question.
    ASSERT_EQ(t.dialogs.questions.size(), 2U);
    EXPECT_EQ(t.dialogs.questions[1].text, report_texts::kArchivesQuestion);
    EXPECT_TRUE(t.dialogs.warnings.empty());
    const std::map<std::string, std::string> archives = Archives(t);
    EXPECT_EQ(Names(archives), kAllArchives);
    // Every link of the page names one of them, and every one is linked.
    const std::string page = CodePage1251::decode(t.tree.read("index.htm"));
    // href=" is six characters long, so the value starts at at + 6 and runs to the next quote:
    // with a match at 100 and the closing quote at 113, seven characters are taken, "rst.zip".
    std::set<std::string> linked;
    for (std::size_t at = page.find("href=\""); at != std::string::npos;
         at = page.find("href=\"", at + 1)) {
        linked.insert(page.substr(at + 6, page.find('"', at + 6) - at - 6));
    }
    // Equal sets fail both ways, on a link without an archive and on an archive without a link.
    EXPECT_EQ(linked, kAllArchives);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    // The page is opened after the archives, and the lists show the dictionaries.
    EXPECT_EQ(t.shell.opened.size(), 1U);
    EXPECT_EQ(t.window().Contour(), contours::Help(t.window().Combo1));
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"Names.idx", "Strong.idx"}));
}

TEST(WriteArchives, EachArchiveHoldsTheItemsFilesBelowTheRootFolder)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    t.start();
    ReportEverything(t, Answer::Yes);

    // Entry names in stored order. An archive that cannot be read gives an empty list, so the
    // comparison fails instead of the test crashing.
    auto namesIn = [&](const std::string& archive) {
        std::vector<std::string> names;
        const std::vector<ZipContent> entries =
            ReadZip(t.tree.read(archive)).value_or(std::vector<ZipContent>{});
        for (const ZipContent& entry : entries) {
            names.push_back(entry.name);
        }
        return names;
    };
    // The order counts as well: the folder itself, its files by name, then each subfolder followed
    // by its contents. Folder names end with a slash.
    EXPECT_EQ(
        namesIn("rst.zip"),
        (std::vector<std::string>{"RST/", "RST/01_gen.htm", "RST/02_exo.htm", "RST/velmora.ini",
                                  "RST/Приложения/", "RST/Приложения/Карты.htm", "RST/Пустая/"}));
    EXPECT_EQ(namesIn("matthew.zip"),
              (std::vector<std::string>{"Commentaries/Matthew/", "Commentaries/Matthew/mt.htm",
                                        "Commentaries/Matthew/velmora.ini"}));
    // A dictionary is a group of files with one stem, so it has no folder entry, and Names2.htm is
    // absent.
    EXPECT_EQ(namesIn("names.zip"),
              (std::vector<std::string>{"Dictionaries/Names.dat", "Dictionaries/Names.htm",
                                        "Dictionaries/Names.idx"}));
}

TEST(WriteArchives, ADictionaryNamedAsABookSharesItsArchiveWithTheBook)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    // Archive names are in lower case, so the folder NAMES and the dictionary Names.idx both lead
    // to names.zip. The module has to exist before the window starts.
    t.module("NAMES", DescriptorText(BookHeader("Имена", 1), {{"n.htm", "Имена", "Им"}}));
    t.tree.file("NAMES/n.htm", "n");
    t.start();
    ReportEverything(t, Answer::Yes);
    EXPECT_TRUE(t.dialogs.warnings.empty());
    std::vector<std::string> names;
    for (const ZipContent& entry :
         ReadZip(t.tree.read("names.zip")).value_or(std::vector<ZipContent>{})) {
        names.push_back(entry.name);
    }
    // Both items must be there in full: neither may replace the other's entries.
    EXPECT_EQ(names, (std::vector<std::string>{"Dictionaries/Names.dat", "Dictionaries/Names.htm",
                                               "Dictionaries/Names.idx", "NAMES/", "NAMES/n.htm",
                                               "NAMES/velmora.ini"}));
}

TEST(WriteArchives, UnpackedIntoAnEmptyTreeTheyGiveTheSameFilesNamesAndListing)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    t.start();
    ReportEverything(t, Answer::Yes);

    // A second window over its own tree. It is started only after the files are compared, so that
    // the snapshot holds nothing but what was unpacked.
    TestWindow copy;
    for (const auto& [name, bytes] : Archives(t)) {
        ASSERT_TRUE(UnpackZip(bytes, copy.tree.root())) << name;
    }
    // What the archives hold: every installed item's files, none of the reserve ones.
    std::map<std::string, std::string> expected;
    for (const auto& [path, bytes] : t.tree.snapshot()) {
        for (const char* part : {"RST/", "Lopukhin/", "Hymns/", "Commentaries/",
                                 "Dictionaries/Names.", "Dictionaries/Strong.", "Dictionaries/"}) {
            // rfind with position 0 is a test for a prefix. The bare "Commentaries/" folder is
            // passed over here and added by hand below.
            if (path.rfind(part, 0) == 0 && path != "Commentaries/" &&
                path.find("Temp") == std::string::npos && path != "Dictionaries/Names2.htm") {
                expected[path] = bytes;
            }
        }
    }
    // The entries of matthew.zip begin at "Commentaries/Matthew/", so the parent folder appears
    // through unpacking, without an entry of its own.
    expected["Commentaries/"] = "";
    EXPECT_EQ(copy.tree.snapshot(), expected);

    // The listing of every contour is the original's installed list.
    copy.tree.text("categories.lst", t.tree.readText("categories.lst"));
    // The category list belongs to no item and so is in no archive; it is copied before the start
    // to give both windows the same contours.
    copy.start();
    for (const int contour : {contours::Dictionaries, contours::Bibles, contours::OtherBooks,
                              contours::Commentaries(t.window().Combo1)}) {
        t.input().chooseContour(contour);
        copy.input().chooseContour(contour);
        EXPECT_EQ(copy.entries(0), t.entries(0)) << contour;
        // The second list holds the reserve items, which are not archived, so it is empty in the
        // copy.
        EXPECT_TRUE(copy.entries(1).empty()) << contour;
    }
}

TEST(WriteArchives, NoToTheOfferLeavesThePageAloneAsBefore)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    t.start();
    // Taken after the start, so that the comparison covers just what the report itself does.
    const auto before = t.tree.snapshot();
    ReportEverything(t, Answer::No);
    auto after = t.tree.snapshot();
    ASSERT_EQ(after.count("index.htm"), 1U);
    // With the page taken out the trees must match exactly, which rules out archives, leftovers
    // and changed files at once.
    after.erase("index.htm");
    EXPECT_EQ(after, before);
    EXPECT_EQ(t.busy.cancellableBegins, 0);
    EXPECT_EQ(t.shell.opened.size(), 1U);
}

TEST(WriteArchives, TheBookFormAsksNothingMore)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    t.start();
    t.input().chooseContour(contours::Help(t.window().Combo1));
    // The second Yes is a spare: were the archives offered after the book form, it would accept
    // them and both checks below would fail.
    t.dialogs.questionAnswers = {Answer::Yes, Answer::Yes};
    t.input().press(keys::F2);
    EXPECT_EQ(t.dialogs.questions.size(), 1U);
    EXPECT_TRUE(Archives(t).empty());
}

TEST(WriteArchives, FromOneContourOnlyItsItemsAreWritten)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    t.start();
    t.input().chooseContour(contours::Bibles);
    t.dialogs.questionAnswers = {Answer::No, Answer::Yes};
    t.input().press(keys::F2);
    // The contour on screen limits the run, so the other five archives are not made.
    EXPECT_EQ(Names(Archives(t)), (std::set<std::string>{"rst.zip"}));
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"RST"}));
}

TEST(WriteArchives, TheProgressBoxNamesEachItemAndOffersACancel)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    t.start();
    ReportEverything(t, Answer::Yes);
    EXPECT_EQ(t.busy.cancellableBegins, 1);
    EXPECT_EQ(t.busy.works.back(), report_texts::kPacking);
    // Items go by their own names: a commentary without its parent folder, a dictionary with its
    // extension.
    for (const char* item : {"RST", "Hymns", "Matthew", "Names.idx"}) {
        EXPECT_NE(std::find(t.busy.items.begin(), t.busy.items.end(), item), t.busy.items.end())
            << item;
    }
    EXPECT_FALSE(t.busy.busy);
}

TEST(WriteArchives, MadeTwiceOrAfterASourceWasTouchedTheArchivesAreTheSameBytes)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    t.start();
    ReportEverything(t, Answer::Yes);
    const auto first = Archives(t);
    // The second run writes over existing archives, so neither their presence nor the time of the
    // run may show in the bytes.
    ReportEverything(t, Answer::Yes);
    EXPECT_EQ(Archives(t), first);

    // A file's date is no part of its archive.
    std::filesystem::last_write_time(
        std::filesystem::path(t.tree.path("RST/01_gen.htm")),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1000));
    // 1000 hours is over 41 days, far more than the two-second steps of a zip entry's time, so a
    // stored file date would change the bytes.
    ReportEverything(t, Answer::Yes);
    EXPECT_EQ(Archives(t), first);
}

TEST(WriteArchives, AfterOneModuleChangedOnlyItsArchiveDiffers)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    t.start();
    ReportEverything(t, Answer::Yes);
    const auto first = Archives(t);
    t.tree.file("Hymns/hymns.htm", "hymns, second edition");
    ReportEverything(t, Answer::Yes);
    const auto second = Archives(t);
    ASSERT_EQ(Names(second), kAllArchives);
    for (const auto& [name, bytes] : second) {
        // One check for both cases: the bytes must differ for hymns.zip and be equal for every
        // other archive.
        EXPECT_EQ(bytes == first.at(name), name != "hymns.zip") << name;
    }
}

TEST(WriteArchives, AFailedWriteLeavesThePreviousArchiveWholeAndNoTemporaryFile)
{
    SKIP_WITHOUT_ZIP();
    // Each stage of replacing a file fails in turn, in a fresh window so that one fault does not
    // carry over to the next round.
    for (const Op op : {Op::Write, Op::Flush, Op::Rename}) {
        TestWindow t;
        BuildLibrary(t);
        t.start();
        ReportEverything(t, Answer::Yes);
        const auto first = Archives(t);
        t.tree.file("RST/01_gen.htm", "Бытие, второе издание");
        t.tree.file("Hymns/hymns.htm", "hymns, second edition");
        // Set after a good first run, so there is an earlier archive to keep. Both sources have
        // changed by now: an unchanged rst.zip shows that the old one survived, and a changed
        // hymns.zip that the run went on after the failure.
        t.fs.failPathsContaining(op, "rst.zip");
        ReportEverything(t, Answer::Yes);
        const auto second = Archives(t);
        EXPECT_EQ(second.at("rst.zip"), first.at("rst.zip")) << FaultyFileSystem::name(op);
        EXPECT_NE(second.at("hymns.zip"), first.at("hymns.zip")) << FaultyFileSystem::name(op);
        EXPECT_TRUE(t.tree.temporaryFiles().empty()) << FaultyFileSystem::name(op);
        // The count spans both runs, so the first one must have passed without a warning.
        ASSERT_EQ(t.dialogs.warnings.size(), 1U) << FaultyFileSystem::name(op);
        EXPECT_EQ(t.dialogs.warnings[0].text, std::string(report_texts::kArchivesFailed) + "RST");
    }
}

TEST(WriteArchives, CancelStopsBetweenArchivesAndKeepsTheWrittenOnesWhole)
{
    SKIP_WITHOUT_ZIP();
    TestWindow t;
    BuildLibrary(t);
    t.start();
    // The cancel comes with the third item and two archives exist afterwards, so that item's
    // archive is not written; the warning counts "2 / 6.".
    t.busy.cancelAfterItems = 3;
    ReportEverything(t, Answer::Yes);
    const auto archives = Archives(t);
    // The Bibles come first, then the other books in name order.
    EXPECT_EQ(Names(archives), (std::set<std::string>{"rst.zip", "hymns.zip"}));
    for (const auto& [name, bytes] : archives) {
        EXPECT_TRUE(ReadZip(bytes)) << name;
    }
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    ASSERT_EQ(t.dialogs.warnings.size(), 1U);
    EXPECT_EQ(t.dialogs.warnings[0].text, std::string(report_texts::kArchivesCancelled) + "2 / 6.");
    // A cancelled run still opens the page.
    EXPECT_EQ(t.shell.opened.size(), 1U);
}

}  // namespace
}  // namespace vmu::test
