// Every writing operation, run once for each file operation it makes with that one
// operation failing: the tree must end as it was or as a run without faults leaves it,
// never in between, with no temporary file left, and the user warned where nothing changed.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "html_check.h"
#include "library/code_page_1251.h"
#include "operations/install_archive.h"
#include "platform/i_dialogs.h"
#include "platform/zip_reader.h"
#include "reliability_library.h"
#include "support/zip_bytes.h"
#include "window/contours.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;
using Tree = std::map<std::string, std::string>;

// The contour where F8 opens the category check list, which OpenCategoryEditing relies on.
constexpr int kOtherBooks = 2;

/// One writing operation: the tree it starts from, the steps that bring the window to it,
/// the operation itself.
struct Operation {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char* name;
    // Fills an empty tree. Like the two steps below, it is repeated in a new TestWindow for each
    // failure point and has to give the same result each time, or the numbered failure would hit
    // another file operation.
    std::function<void(TestWindow&)> build;
    // Runs before the failure is armed, so its own file operations are neither counted nor made to
    // fail.
    std::function<void(TestWindow&)> prepare;
    // The one step under test. It should hold a single command; a second one could succeed after
    // the first had failed and leave a tree that is neither the old nor the new.
    std::function<void(TestWindow&)> run;
    /// The user is told when the operation could not be carried out.
    bool warnsOnFailure;
    /// A page made from what the operation reads: a read that fails changes what it says,
    /// so under a failed read or listing it must only be a whole, well-formed page.
    const char* page = nullptr;
};

void StartOnContour(TestWindow& t, int contour, int list = 0, int index = 0)
{
    t.start();
    t.input().chooseContour(contour);
    // With a negative index, or one beyond the list, the contour is opened and nothing is clicked.
    if (index >= 0 && index < t.window().List1[list].count()) {
        t.input().clickListEntry(list, index);
    }
}

/// The help entry, whose contents page covers every contour.
void StartOnHelpEntry(TestWindow& t)
{
    t.start();
    t.input().chooseContour(t.window().Combo1.last());
}

// Leaves the window in the state where F8 edits the category list and Command1 saves the checks of
// the selected module.
void OpenCategoryEditing(TestWindow& t)
{
    StartOnContour(t, kOtherBooks);
    t.input().press(keys::F8);
}

/// An archive of a module (or a dictionary) put beside the library's items, outside any module.
void StoreArchive(TestWindow& t, const std::string& name, const std::vector<ZipBytesEntry>& entries)
{
    // InstallStored() builds the same path under "incoming/", so the two must be changed together.
    // The archive is stored by the build step and is therefore part of the snapshot taken before
    // the operation.
    t.tree.file("incoming/" + name, ZipBytes(entries));
}

/// Installs the archive stored by StoreArchive into the state of a pane.
void InstallStored(TestWindow& t, const std::string& name, std::uint8_t pane)
{
    // Pane 0 stands for the installed items and pane 1 for the reserve, the same numbering as the
    // lists of the window.
    InstallArchives(t.window(), {t.tree.path("incoming/" + name)}, pane);
}

/// The installations from archives, where the build reads them.
std::vector<Operation> Installations()
{
    // Where archives cannot be read the rows are left out altogether, so no test is made for them.
    if (!ZipArchivesSupported()) {
        return {};
    }
    // Archive entries are raw bytes, so the text has to be put into the code page here. The
    // lambdas below capture the result by value, because they are called long after this function
    // has returned.
    const std::string descriptor = CodePage1251::encode(TestWindow::descriptor("Новый", true, 2));
    return {
        {"InstallAModule",
         [descriptor](TestWindow& t) {
             BuildReliabilityLibrary(t);
             StoreArchive(t, "new.zip",
                          {{"New/velmora.ini", descriptor}, {"New/books/a.htm", "a"}});
         },
         [](TestWindow& t) { StartOnContour(t, contours::Bibles); },
         [](TestWindow& t) { InstallStored(t, "new.zip", 0); }, true},
        {"InstallAModuleOverOneOfTheSameName",
         [descriptor](TestWindow& t) {
             BuildReliabilityLibrary(t);
             // A file that the archive does not have: the old module differs from the new one in
             // more than its descriptor, so a half-made replacement shows in the tree.
             t.tree.file("Rst/books/old.htm", "old");
             StoreArchive(t, "rst.zip",
                          {{"Rst/velmora.ini", descriptor}, {"Rst/books/a.htm", "a"}});
         },
         [](TestWindow& t) {
             StartOnContour(t, contours::Bibles);
             // Answers the question whether the module of the same name may be replaced.
             t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);
         },
         [](TestWindow& t) { InstallStored(t, "rst.zip", 1); }, true},
        {"InstallADictionaryToReserveOverOneOfTheSameName",
         [](TestWindow& t) {
             BuildReliabilityLibrary(t);
             // Gives the dictionary a second file with other content than in the archive, so that
             // mixing old and new files would be noticed.
             t.tree.file("Dictionaries/names.htm", "old page");
             StoreArchive(
                 t, "names.zip",
                 {{"names.idx", "Имена\r\n"}, {"names.htm", "new page"}, {"names.dat", "data"}});
         },
         [](TestWindow& t) {
             StartOnContour(t, contours::Dictionaries);
             t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);
         },
         [](TestWindow& t) { InstallStored(t, "names.zip", 1); }, true},
    };
}

/// The rows with the installations appended.
std::vector<Operation> WithInstallations(std::vector<Operation> rows)
{
    // The range-based loop keeps the returned vector alive until it ends, so its rows may be moved
    // from. They go to the end, which leaves the indexes of the other rows the same whether
    // archives are supported or not.
    for (Operation& row : Installations()) {
        rows.push_back(std::move(row));
    }
    return rows;
}

// Failure points and clean runs refer to a row by its index here. Being a function's static, the
// table is built on first use, so it is ready even while the test parameters are being generated.
const std::vector<Operation>& Operations()
{
    static const std::vector<Operation> operations = WithInstallations({
        {"MoveADictionaryToReserve", BuildReliabilityLibrary,
         [](TestWindow& t) { StartOnContour(t, contours::Dictionaries); },
         [](TestWindow& t) { t.input().press(keys::F6); }, true},
        {"MoveADictionaryOverOneOfTheSameName",
         [](TestWindow& t) {
             BuildReliabilityLibrary(t);
             // Puts a file in the way of the move. If a step fails, either the old dictionary or
             // the moved one must stand there, and not a missing or half-written file.
             t.dictionary("places.idx", "Старые места", 1);
         },
         [](TestWindow& t) { StartOnContour(t, contours::Dictionaries, 1); },
         [](TestWindow& t) { t.input().press(keys::F6); }, true},
        {"MoveAModuleToReserve", BuildReliabilityLibrary,
         [](TestWindow& t) { StartOnContour(t, contours::Bibles); },
         [](TestWindow& t) { t.input().press(keys::F6); }, true},
        {"MoveAModuleToInstalled", BuildReliabilityLibrary,
         [](TestWindow& t) { StartOnContour(t, contours::Bibles, 1); },
         [](TestWindow& t) { t.input().press(keys::F6); }, true},
        {"MoveAModuleOverASecondDescriptor",
         [](TestWindow& t) {
             BuildReliabilityLibrary(t);
             // The last argument makes this the reserve descriptor, so Rst has both forms and the
             // move to reserve finds its target name taken.
             t.module("Rst", TestWindow::descriptor("Старый", true, 1), false);
         },
         [](TestWindow& t) { StartOnContour(t, contours::Bibles); },
         [](TestWindow& t) { t.input().press(keys::F6); }, true},
        // A move of marked items is the move of each: with one marked, it is all or nothing.
        {"MoveAMarkedDictionaryToReserve", BuildReliabilityLibrary,
         [](TestWindow& t) {
             StartOnContour(t, contours::Dictionaries);
             t.input().press(keys::Insert);
         },
         [](TestWindow& t) { t.input().press(keys::F6); }, true},
        {"MoveAMarkedModuleToInstalled", BuildReliabilityLibrary,
         [](TestWindow& t) {
             StartOnContour(t, contours::Bibles, 1);
             // Marks the whole reserve list, so this row depends on the reserve holding one Bible.
             // With two, a failure at the second would leave the first one moved, which is neither
             // the old nor the new tree.
             t.input().press(keys::CtrlA);
         },
         [](TestWindow& t) { t.input().press(keys::F6); }, true},
        {"ReportOfTheBiblesInBookForm", BuildReliabilityLibrary,
         [](TestWindow& t) {
             StartOnContour(t, contours::Bibles);
             // Yes stands for the book form, written to index.html, and No for the archive form,
             // written to index.htm. The page named at the end of the row has to agree with the
             // answer.
             t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);
         },
         [](TestWindow& t) { t.input().press(keys::F2); }, true, "index.html"},
        {"ReportOfTheBiblesInArchiveForm", BuildReliabilityLibrary,
         [](TestWindow& t) {
             StartOnContour(t, contours::Bibles);
             t.dialogs.questionAnswers.push_back(IDialogs::Answer::No);
         },
         [](TestWindow& t) { t.input().press(keys::F2); }, true, "index.htm"},
        {"ReportOfAllContoursInBookForm", BuildReliabilityLibrary,
         [](TestWindow& t) {
             StartOnHelpEntry(t);
             t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);
         },
         [](TestWindow& t) { t.input().press(keys::F2); }, true, "index.html"},
        {"ReportOfAllContoursInArchiveFormOverAnOldPage",
         [](TestWindow& t) {
             BuildReliabilityLibrary(t);
             // Stored under the very name the archive form writes, so a failed write must leave
             // this text whole.
             t.tree.text("index.htm", "<html><body>Старое оглавление</body></html>");
         },
         [](TestWindow& t) {
             StartOnHelpEntry(t);
             t.dialogs.questionAnswers.push_back(IDialogs::Answer::No);
         },
         [](TestWindow& t) { t.input().press(keys::F2); }, true, "index.htm"},
        {"LanguageOfABible", BuildReliabilityLibrary,
         [](TestWindow& t) {
             StartOnContour(t, contours::Bibles);
             t.dialogs.inputAnswers.push_back("Church Slavonic");
         },
         [](TestWindow& t) { t.input().press(keys::F8); }, true},
        {"LanguageOfAReserveBibleWithoutOne", BuildReliabilityLibrary,
         [](TestWindow& t) {
             // Taken from list 1, the reserve, where the descriptor has no language line yet: the
             // command has to add one rather than change it.
             StartOnContour(t, contours::Bibles, 1);
             t.dialogs.inputAnswers.push_back("English");
         },
         [](TestWindow& t) { t.input().press(keys::F8); }, true},
        {"ModuleCategoriesSave", BuildReliabilityLibrary,
         [](TestWindow& t) {
             OpenCategoryEditing(t);
             t.input().toggleCheck(2);
         },
         [](TestWindow& t) { t.input().clickCommand1(); }, true},
        {"CategoryListAdd", BuildReliabilityLibrary,
         [](TestWindow& t) {
             OpenCategoryEditing(t);
             // Makes row 1 current, so the new name goes into the middle of the list and not to
             // its start.
             t.window().onCheckCurrentChanged(1);
             t.dialogs.inputAnswers.push_back("Новая");
         },
         [](TestWindow& t) { t.input().press(keys::F8); }, true},
        {"CategoryListDelete", BuildReliabilityLibrary,
         [](TestWindow& t) {
             OpenCategoryEditing(t);
             // Row 0 is the category that the answer below deletes.
             t.window().onCheckCurrentChanged(0);
             t.dialogs.inputAnswers.push_back("!Delete!");
             // A book names the category: the deletion is confirmed.
             t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);
         },
         [](TestWindow& t) { t.input().press(keys::F8); }, true},
        {"ObsoleteCategoryLineRepair",
         [](TestWindow& t) {
             BuildReliabilityLibrary(t);
             // The obsolete spelling of the key is what triggers the repair. Listing the contour
             // rewrites the line, so a command that only shows something writes to the disk here.
             t.module("Delta", Book("Дельта", "Cathegories = :A|:B|\r\n"));
         },
         [](TestWindow& t) { t.start(); },
         [](TestWindow& t) { t.input().chooseContour(kOtherBooks); }, false},
        {"ObsoleteCategoryLineRepairInTitleSearch",
         [](TestWindow& t) {
             BuildReliabilityLibrary(t);
             t.module("Delta", Book("Дельта", "Cathegories = :A|\r\n"));
         },
         [](TestWindow& t) {
             // Only the start belongs to the preparation; a contour listed here might already
             // repair the line and leave the operation nothing to change.
             t.start();
             t.dialogs.inputAnswers.push_back("Дельт%");
         },
         [](TestWindow& t) { t.input().press(keys::F11); }, false},
        {"LaunchRecord",
         [](TestWindow& t) {
             BuildReliabilityLibrary(t);
             StoreHostName(t);
             // With a configuration and a tab list both present, the launch has two files to
             // change. A failure at the second must also undo the first.
             t.tree.text("users/reader/velmora.ini",
                         "[Main]\r\nFont = 12\r\nLastAddress = go Kjv\r\n");
             t.tree.file("users/reader/viewtabs.cfg", std::string("o\0l\0d\0", 6));
         },
         [](TestWindow& t) { StartOnContour(t, contours::Bibles); },
         [](TestWindow& t) { t.input().press(keys::F12); }, true},
        {"LaunchRecordOfANewUser",
         [](TestWindow& t) {
             // No configuration or tab list is written here, so a failed record has to remove what
             // it created instead of restoring old content.
             BuildReliabilityLibrary(t);
             StoreHostName(t);
         },
         [](TestWindow& t) { StartOnContour(t, contours::Bibles); },
         [](TestWindow& t) { t.input().press(keys::F12); }, true},
        {"UndoAMoveToReserve", BuildReliabilityLibrary,
         [](TestWindow& t) {
             // The move is made here, without faults, so that only the file operations of the undo
             // are counted and failed. The same holds for the other undo rows.
             StartOnContour(t, contours::Bibles);
             t.input().press(keys::F6);
         },
         [](TestWindow& t) { t.input().press(keys::CtrlZ); }, true},
        {"UndoADictionaryMove", BuildReliabilityLibrary,
         [](TestWindow& t) {
             StartOnContour(t, contours::Dictionaries);
             t.input().press(keys::F6);
         },
         [](TestWindow& t) { t.input().press(keys::CtrlZ); }, true},
        {"UndoAMoveOverASecondDescriptor",
         [](TestWindow& t) {
             BuildReliabilityLibrary(t);
             // The move replaces this descriptor, so its undo has to bring back two files: the
             // moved one under its old name and the one it covered.
             t.module("Rst", TestWindow::descriptor("Старый", true, 1), false);
         },
         [](TestWindow& t) {
             StartOnContour(t, contours::Bibles);
             t.input().press(keys::F6);
         },
         [](TestWindow& t) { t.input().press(keys::CtrlZ); }, true},
        {"RedoAMoveOverASecondDescriptor",
         [](TestWindow& t) {
             BuildReliabilityLibrary(t);
             t.module("Rst", TestWindow::descriptor("Старый", true, 1), false);
         },
         [](TestWindow& t) {
             StartOnContour(t, contours::Bibles);
             t.input().press(keys::F6);
             // The undo is part of the preparation as well, since there must be something undone
             // before it can be redone.
             t.input().press(keys::CtrlZ);
         },
         [](TestWindow& t) { t.input().press(keys::CtrlShiftZ); }, true},
        {"UndoALanguage", BuildReliabilityLibrary,
         [](TestWindow& t) {
             StartOnContour(t, contours::Bibles);
             t.dialogs.inputAnswers.push_back("Church Slavonic");
             t.input().press(keys::F8);
         },
         [](TestWindow& t) { t.input().press(keys::CtrlZ); }, true},
        {"UndoACategoryListAdd", BuildReliabilityLibrary,
         [](TestWindow& t) {
             OpenCategoryEditing(t);
             t.dialogs.inputAnswers.push_back("Новая");
             t.input().press(keys::F8);
             t.input().press(keys::F10);
         },
         [](TestWindow& t) { t.input().press(keys::CtrlZ); }, true},
        {"CategoryListMigration",
         [](TestWindow& t) {
             BuildReliabilityLibrary(t);
             // With the current list gone and only the one of the old spelling present, starting
             // the window carries the names over. That is why the preparation is empty and the
             // start itself is the operation.
             std::filesystem::remove(t.tree.path("categories.lst"));
             t.tree.text("cathegories.lst", "Old\r\nList\r\n");
         },
         [](TestWindow&) {}, [](TestWindow& t) { t.start(); }, false},
    });
    return operations;
}

/// The tree an operation leaves when nothing fails, and how many file operations of each
/// kind it makes on the way.
struct CleanRun {
    Tree before;
    Tree after;
    // Indexed by the numeric value of the kind; the entries say how many failure points each kind
    // gives.
    std::array<int, FaultyFileSystem::kOps> counts{};
};

CleanRun RunWithoutFaults(const Operation& operation)
{
    TestWindow t;
    operation.build(t);
    operation.prepare(t);
    CleanRun run;
    run.before = t.tree.snapshot();
    // The counters run from the creation of the TestWindow, so their state before the operation is
    // subtracted. If building and preparing made 5 reads and the counter ends at 8, the operation
    // made 3.
    std::array<int, FaultyFileSystem::kOps> start{};
    for (Op op : FaultyFileSystem::kAllOps) {
        start[static_cast<std::size_t>(op)] = t.fs.count(op);
    }
    operation.run(t);
    // The counters are read before the closing snapshot, so nothing the snapshot does can add to
    // them.
    for (Op op : FaultyFileSystem::kAllOps) {
        const auto i = static_cast<std::size_t>(op);
        run.counts[i] = t.fs.count(op) - start[i];
    }
    run.after = t.tree.snapshot();
    return run;
}

// Each row is run without faults once and the result is kept for all of its failure points. A map
// leaves its elements in place when others are added, so the references handed out stay valid.
const CleanRun& CleanRunOf(std::size_t operation)
{
    static std::map<std::size_t, CleanRun> runs;
    auto it = runs.find(operation);
    if (it == runs.end()) {
        it = runs.emplace(operation, RunWithoutFaults(Operations()[operation])).first;
    }
    return it->second;
}

/// One row of the table: an operation and the one file operation of it that fails.
struct FailurePoint {
    // An index into Operations(), which keeps the parameter small and cheap to copy.
    std::size_t operation;
    Op op;
    // Counted from 1 within the operation itself, and separately for each kind.
    int nth;
};

// googletest finds this by its name and argument type and uses it when it shows the parameter;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const FailurePoint& point, std::ostream* out)
{
    *out << Operations()[point.operation].name << " with " << FaultyFileSystem::name(point.op)
         << " #" << point.nth << " failing";
}

// Called while the tests are being registered, so every row has had its clean run before the first
// test starts.
std::vector<FailurePoint> AllFailurePoints()
{
    std::vector<FailurePoint> points;
    for (std::size_t i = 0; i < Operations().size(); ++i) {
        const CleanRun& run = CleanRunOf(i);
        for (Op op : FaultyFileSystem::kAllOps) {
            // With 2 reads and 1 listing an operation gives three points: read 1, read 2 and
            // listing 1. A kind it does not use gives none.
            for (int n = 1; n <= run.counts[static_cast<std::size_t>(op)]; ++n) {
                points.push_back({i, op, n});
            }
        }
    }
    return points;
}

// Names the paths only, not their content, and returns an empty string for equal trees.
std::string Differences(const Tree& expected, const Tree& actual)
{
    std::string text;
    for (const auto& [path, bytes] : expected) {
        const auto it = actual.find(path);
        if (it == actual.end()) {
            text += "  missing: " + path + "\n";
        } else if (it->second != bytes) {
            text += "  changed: " + path + "\n";
        }
    }
    // The first pass has dealt with the paths both trees share, so only those unknown to the
    // expected tree are reported here.
    for (const auto& [path, bytes] : actual) {
        if (expected.find(path) == expected.end()) {
            text += "  added: " + path + "\n";
        }
    }
    return text;
}

class FaultTable : public ::testing::TestWithParam<FailurePoint> {};

TEST_P(FaultTable, LeavesTheOldOrTheNewTreeAndWarnsWhenNothingChanged)
{
    const FailurePoint& point = GetParam();
    const Operation& operation = Operations()[point.operation];
    const CleanRun& clean = CleanRunOf(point.operation);
    // If both trees were the same, any outcome would match one of them and the row would prove
    // nothing.
    ASSERT_NE(clean.before, clean.after) << "the operation changes nothing even without faults";

    TestWindow t;
    operation.build(t);
    operation.prepare(t);
    // The repeated preparation has to arrive at the tree of the clean run; otherwise neither the
    // numbering of the failures nor the comparison would hold.
    ASSERT_EQ(t.tree.snapshot(), clean.before);
    // Drops what the preparation may have said, so that the warnings judged below come from the
    // operation.
    t.dialogs.warnings.clear();
    t.fs.failNth(point.op, point.nth);
    operation.run(t);

    // Zero would mean that the operation took another path than in the clean run and the test
    // checked nothing.
    ASSERT_EQ(t.fs.failures(), 1) << "the failure point was not reached";
    Tree after = t.tree.snapshot();
    // Copies, because the page may be erased from them below while the clean run is shared with
    // other tests.
    Tree oldTree = clean.before;
    Tree newTree = clean.after;
    // The comparison is relaxed only for a failed read or listing, and only when the page differs
    // from the clean one. at() on the new tree requires that the clean run really leaves the page
    // named in the row.
    if (operation.page != nullptr && (point.op == Op::Read || point.op == Op::List) &&
        after.count(operation.page) != 0 &&
        after.at(operation.page) != newTree.at(operation.page)) {
        // What could not be read is missing from the page; the page itself is whole.
        const std::string page = after.at(operation.page);
        // The page is stored in the code page, so it is decoded before it is checked. The other
        // files are still compared byte by byte once the page has been taken out of all three
        // trees.
        EXPECT_EQ(MalformedHtml(CodePage1251::decode(page)), "");
        after.erase(operation.page);
        oldTree.erase(operation.page);
        newTree.erase(operation.page);
    }
    // Both can be true: when the page was the only change, the old and the new tree are equal
    // without it. Neither rule about warnings below applies then, because the tree no longer shows
    // whether the operation succeeded.
    const bool old = after == oldTree;
    const bool changed = after == newTree;
    EXPECT_TRUE(old || changed) << "failed: " << t.fs.failureLog() << "against the new tree:\n"
                                << Differences(newTree, after) << "against the old tree:\n"
                                << Differences(oldTree, after);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(t.tree.temporaryFiles().empty()) << t.tree.temporaryFiles().front();
    // Rows that do not warn, such as the repairs of obsolete lines, are still held to the old or
    // the new tree above.
    if (old && !changed && operation.warnsOnFailure) {
        EXPECT_FALSE(t.dialogs.warnings.empty()) << "nothing changed and nothing was said";
    }
    if (changed && !old) {
        EXPECT_TRUE(t.dialogs.warnings.empty())
            << "the change was made, yet the user was warned: " << t.dialogs.warnings.front().text;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWritingOperation, FaultTable, ::testing::ValuesIn(AllFailurePoints()),
                         [](const ::testing::TestParamInfo<FailurePoint>& info) {
                             // Converted to std::string first, since two C strings cannot be
                             // joined with +. Row name, kind and number together make the name
                             // unique.
                             return std::string(Operations()[info.param.operation].name) + "_" +
                                    FaultyFileSystem::name(info.param.op) +
                                    std::to_string(info.param.nth);
                         });

}  // namespace
}  // namespace vmu::test
