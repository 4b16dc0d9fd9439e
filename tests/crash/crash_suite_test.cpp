// Every writing command of the built vmu killed with SIGKILL at random moments of its run: each
// file must be left whole (its old bytes or its new ones), no item lost or in both states, and
// the next start (a listing, then the same command again) must leave no temporary file. Half
// the kills come after a delay drawn in [0, 1.2 x a whole run]; the other half 0 to 200 us
// after one of the changes a whole run makes to the tree, drawn at random (Linux, seen through
// inotify), so that the short moments between two file operations are hit as well.
//
// VMU_CRASH_RUNS (runs in all, default 360), VMU_CRASH_SEED (replays the kill moments drawn by
// an earlier run), VMU_CRASH_VERBOSE=1 (a line for every run).

#include <gtest/gtest.h>

#if defined(VMU_EXECUTABLE) && !defined(_WIN32)

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include "crash/crash_tools.h"
#include "support/temp_tree.h"
#include "support/zip_bytes.h"

namespace vmu::test::crash {
namespace {

// Unscoped on purpose of use: the values index kKindNames and the per-kind arrays of Tally
// directly. kKinds must stay last, since its value is the number of kinds and sizes those arrays.
enum Kind { MixedFile, ItemLost, ItemInBoth, TemporaryLeft, NextStartFailed, kKinds };

// Names in the order of Kind. A kind added without a name here still compiles and leaves a null
// pointer in its slot, so both lists must be changed together.
constexpr std::array<const char*, kKinds> kKindNames = {
    "file neither old nor new", "item lost", "item in both states",
    "temporary file after the next start", "next start failed"};

// One broken rule in one run. A single run can yield several, even several of the same kind, for
// instance one for each damaged file.
struct Finding {
    Kind kind;
    std::string text;
};

/// A writing command; "{T}" in an argument stands for the tree's root.
struct WritingCommand {
    std::vector<std::string> arguments;
    /// A command run whole on each copy first, whose change the command works on (an undo).
    std::vector<std::string> first = {};

    // Fills in the root of the working copy. Only the first "{T}" of an argument is replaced, so
    // "{T}/contents.html" becomes root + "/contents.html". The change is made on a copy because
    // the command list is shared by all runs.
    std::vector<std::string> on(const std::string& root) const
    {
        std::vector<std::string> args = arguments;
        for (std::string& arg : args) {
            if (const std::size_t at = arg.find("{T}"); at != std::string::npos) {
                arg.replace(at, 3, root);
            }
        }
        return args;
    }
    // A label for messages, with "T" in place of the real root so that it doesn't depend on the
    // temporary folder's path. The arguments of the preparing command are shown as they stand,
    // without substitution.
    std::string shown() const
    {
        return (first.empty() ? "" : CommandLine(first) + " then ") + CommandLine(on("T"));
    }
};

// A command listed here must exit with 0, change the tree and leave the same files each time it
// runs from the same start, since the test asserts all three before killing anything. Its position
// also feeds the random draws, so inserting or reordering entries changes which kills a given seed
// produces.
const std::vector<WritingCommand>& WritingCommands()
{
    static const std::vector<WritingCommand> commands = {
        {{"move", "Библии", "WEB", "--to", "reserve"}},
        {{"move", "Библии", "Кул", "--to", "installed"}},
        {{"move", "0", "names.idx", "--to", "reserve"}},
        {{"move", "0", "places.idx", "--to", "installed"}},
        {{"set-categories", "Другие книги", "История", "|История|Проповеди|"}},
        {{"set-language", "WEB", "Deutsch"}},
        {{"undo"}, {"move", "Библии", "WEB", "--to", "reserve"}},
        {{"undo"}, {"move", "0", "places.idx", "--to", "installed"}},
        {{"undo"}, {"set-categories", "Другие книги", "История", "|История|Проповеди|"}},
        {{"report", "all", "--form", "book"}},
        {{"report", "all", "--form", "archive"}},
        {{"report", "Библии", "--form", "book", "--output", "{T}/contents.html"}},
        {{"install", "{T}/incoming/new.zip"}},
    };
    return commands;
}

// Tells a missing file from an empty one: "absent" against "0 bytes".
std::string Size(const std::optional<std::string>& bytes)
{
    return bytes ? std::to_string(bytes->size()) + " bytes" : "absent";
}

// Absence comes back as nullopt, which compares unequal to an empty string. The checks can
// therefore treat "not there" as a state of its own, such as the old state of a file that the
// command creates.
std::optional<std::string> Lookup(const std::map<std::string, std::string>& files,
                                  const std::string& path)
{
    const auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
}

/// What a file of the tree is: its old bytes, its new ones, or neither.
std::string StateOf(const std::string& path, const TreeState& now, const TreeState& before,
                    const TreeState& after)
{
    const std::optional<std::string> bytes = Lookup(now.files, path);
    const std::optional<std::string> old = Lookup(before.files, path);
    const std::optional<std::string> done = Lookup(after.files, path);
    // Tested first because a file the command doesn't touch matches both sides, and the next test
    // would call it "old bytes".
    if (bytes == old && bytes == done) {
        return "unchanged";
    }
    // Two absences compare equal too: a file that a whole run creates but the killed one hadn't
    // yet reached is "absent as before".
    if (bytes == old) {
        return bytes ? "old bytes" : "absent as before";
    }
    if (bytes == done) {
        return bytes ? "new bytes" : "absent as after a whole run";
    }
    return Size(bytes) + ", neither old (" + Size(old) + ") nor new (" + Size(done) + ")";
}

/// The files that differ from before, and the temporary files, for the report of a run.
std::string Differences(const TreeState& now, const TreeState& before, const TreeState& after)
{
    // Both maps are walked so that created files (only in now) and removed ones (only in before)
    // are found. A file changed in place turns up in both walks, and the set lists it once.
    std::set<std::string> paths;
    for (const auto* files : {&now.files, &before.files}) {
        for (const auto& [path, bytes] : *files) {
            if (Lookup(now.files, path) != Lookup(before.files, path)) {
                paths.insert(path);
            }
        }
    }
    std::string text;
    for (const std::string& path : paths) {
        text += "\n      " + path + ": " + StateOf(path, now, before, after);
    }
    for (const auto& [path, bytes] : now.temporaries) {
        text += "\n      " + path + ": temporary, " + std::to_string(bytes.size()) + " bytes";
        // The target's path is what precedes the mark in the temporary's name. Comparing the
        // contents with the target's new and old bytes shows whether the temporary was already
        // complete when the kill came.
        const std::string target = path.substr(0, path.find(kTemporaryMark));
        if (Lookup(after.files, target) == bytes) {
            text += ", the whole new " + target;
        } else if (Lookup(before.files, target) == bytes) {
            text += ", the whole old " + target;
        }
    }
    return text.empty() ? "\n      nothing" : text;
}

// Judges each file on its own, so one file with old bytes beside another with new ones passes.
// Absence counts as a state: a file that a whole run removes may be missing, while a file known to
// neither before nor after is reported as mixed. Temporary files are kept in a separate map and
// aren't looked at here.
void CheckFiles(const TreeState& now, const TreeState& before, const TreeState& after,
                const std::string& stage, std::vector<Finding>& findings)
{
    std::set<std::string> paths;
    for (const auto* files : {&now.files, &before.files, &after.files}) {
        for (const auto& [path, bytes] : *files) {
            paths.insert(path);
        }
    }
    for (const std::string& path : paths) {
        const std::optional<std::string> bytes = Lookup(now.files, path);
        if (bytes != Lookup(before.files, path) && bytes != Lookup(after.files, path)) {
            findings.push_back(
                {MixedFile, stage + path + ": " + StateOf(path, now, before, after)});
        }
    }
}

// Presence of two paths decides an item's state, and exactly one of them must exist. For a module
// the file is velmora.ini when installed and velmora in reserve; a dictionary keeps its name and
// changes folder. Contents are left to CheckFiles.
void CheckItems(const TreeState& now, const Library& library, const std::string& stage,
                std::vector<Finding>& findings)
{
    const auto check = [&](const std::string& item, const std::string& installed,
                           const std::string& reserve) {
        const bool inInstalled = now.files.count(installed) > 0;
        const bool inReserve = now.files.count(reserve) > 0;
        if (inInstalled && inReserve) {
            findings.push_back(
                {ItemInBoth, stage + item + ": both " + installed + " and " + reserve});
        } else if (!inInstalled && !inReserve) {
            findings.push_back(
                {ItemLost, stage + item + ": neither " + installed + " nor " + reserve});
        }
    };
    for (const std::string& module : library.modules) {
        check("module " + module, module + "/velmora.ini", module + "/velmora");
    }
    for (const std::string& name : library.dictionaries) {
        check("dictionary " + name, "Dictionaries/" + name, "Dictionaries/Temp/" + name);
    }
}

// Appends the error output to the way the process ended, with the root taken out and trailing
// newlines dropped so that the text fits inside a report line.
std::string Ending(const std::string& what, const ProcessEnd& end, const std::string& root)
{
    std::string text = what + " " + end.describe();
    std::string err = WithoutRoot(end.err, root);
    while (!err.empty() && err.back() == '\n') {
        err.pop_back();
    }
    return err.empty() ? text : text + ": " + err;
}

/// One command's runs, counted.
struct Tally {
    // Every run is counted once in either timed or afterChange, so those two add up to runs. The
    // same struct also holds the totals over the commands.
    int runs = 0;
    int killed = 0;
    // Counts only runs that were really killed and whose tree then differed from the start, so it
    // is never above killed.
    int changedTree = 0;
    int timed = 0;
    int afterChange = 0;
    // Runs that showed each kind, not findings: three mixed files in one run add 1. A run with two
    // kinds adds to both, so the sum can exceed violatingRuns.
    std::array<int, kKinds> byKind{};
    int violatingRuns = 0;
    // Kinds that already have a report for this command; used only to choose which runs to report.
    std::array<bool, kKinds> reported{};
    std::vector<std::string> reports;
};

std::string Milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    return text;
}

// Takes the values by copy to sort them. The list must not be empty; an even count gives the upper
// of the two middle values.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

TEST(CrashSuite, KilledCommandsLeaveWholeFilesAndNoTemporaryFileAfterTheNextStart)
{
    const std::uint64_t seed = SuiteSeed();
    const std::uint64_t totalRuns = EnvNumber("VMU_CRASH_RUNS", 360);
    const bool verbose = EnvNumber("VMU_CRASH_VERBOSE", 0) != 0;
    const std::vector<WritingCommand>& commands = WritingCommands();
    // Rounded up so that each command gets the same number of runs: 360 over 13 commands gives
    // (360 + 12) / 13 = 28 each, 364 in all. A total of 0 leaves only the whole runs.
    const std::uint64_t runsEach = (totalRuns + commands.size() - 1) / commands.size();
    std::cout << "crash suite: seed " << seed << " (VMU_CRASH_SEED=" << seed
              << " to draw the same kills again), " << runsEach << " runs of each of "
              << commands.size() << " commands"
              << (CanWatchChanges() ? "" : "; no change watch here, kills after a delay only")
              << std::endl;

    // The library stays as the pristine source. The program runs only on copies of it under work,
    // so no run can affect the next.
    TempTree library;
    const Library items = WriteLibrary(library.root());
    // The archive that install unpacks, kept in a folder that is no module.
    library.file("incoming/new.zip",
                 ZipBytes({{"New/velmora.ini", "BibleName = New\r\nBible = Y\r\nBookQty = 2\r\n"},
                           {"New/a.htm", std::string(300000, 'a')},
                           {"New/b.htm", std::string(300000, 'b')}}));
    const TreeState before = ReadTree(library.root());
    TempTree work;
    const std::string root = work.path("T");

    Tally total;
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const WritingCommand& command = commands[c];
        // Names the command in the assertions inside this loop. The final failure is raised
        // outside it, which is why each report carries the command's text itself.
        SCOPED_TRACE(command.shown());
        // The copy of the library the command starts from, and the files as they are then.
        const auto copy = [&] {
            CopyTree(library.root(), root);
            if (!command.first.empty()) {
                RunVmu(root, command.first);
            }
        };
        copy();
        // Read after the preparing command, so for an undo the "old" files are those left by the
        // move or the category change, not those of the library as written.
        const TreeState start = ReadTree(root);
        RemoveTree(root);

        // A few whole runs: the new files, the normal duration and how many changes it makes.
        TreeState after;
        std::vector<double> durations;
        std::size_t changes = 0;
        // These runs give the reference that every killed run is compared with. A failed assertion
        // here ends the whole test, including the commands still to come.
        for (int i = 0; i < 3; ++i) {
            copy();
            const ProcessEnd end = RunVmu(root, command.on(root), {}, true);
            ASSERT_EQ(end.status, 0) << Ending(command.shown(), end, root);
            const TreeState done = ReadTree(root);
            RemoveTree(root);
            // The first pass has nothing to compare with. Without identical results, CheckFiles
            // would take harmless differences between two runs for damaged files.
            ASSERT_TRUE(i == 0 || done == after) << "two whole runs left different files";
            // A command that changes nothing would have equal old and new states, and the kills
            // would prove nothing about its writing.
            ASSERT_NE(done, start) << "the command changed nothing";
            ASSERT_TRUE(done.temporaries.empty()) << "a whole run left a temporary file";
            after = done;
            durations.push_back(end.seconds);
            // The largest count is kept, so that the late changes of the longest run can be drawn
            // too.
            changes = std::max(changes, end.changes.size());
        }
        // The median keeps one slow run from stretching the delays: 40, 42 and 90 ms give 42, and
        // so delays up to 50.4 ms.
        const double duration = Median(durations);

        Tally tally;
        for (std::uint64_t run = 0; run < runsEach; ++run) {
            // Each run has its own generator made from the seed, the command's index and the run's
            // number, so its draws don't depend on the runs before it. All three values are drawn
            // before the mode is chosen, whichever of them is then used.
            Random random = Random::forCase(seed, c, run);
            const bool afterChange = random.below(2) == 1;
            const double fraction = random.unit();
            // The lower bound of 1 avoids drawing from an empty range when no change was seen; the
            // value is then unused, because the plan falls back to a delay.
            const std::uint64_t change = random.below(std::max<std::size_t>(changes, 1));
            KillPlan plan;
            if (afterChange && changes > 0 && CanWatchChanges()) {
                plan.mode = KillPlan::Mode::AfterChange;
                // Changes are counted from 1 in the plan: with 5 changes the draw gives 0 to 4 and
                // the plan 1 to 5. A fraction of 0.5 then waits 100 us after that change.
                plan.change = static_cast<int>(change) + 1;
                plan.delay = fraction * 200e-6;
            } else {
                plan.mode = KillPlan::Mode::AfterDelay;
                // With a whole run of 40 ms, a fraction of 0.5 kills after 24 ms. Fractions above
                // about 0.83 exceed the normal duration, so the command may end before the kill.
                // The seed fixes the fraction, while the delay follows the duration measured in
                // this session.
                plan.delay = fraction * 1.2 * duration;
            }

            copy();
            const ProcessEnd killed = RunVmu(root, command.on(root), plan);
            // Must be read before the listing, because the next start may remove or repair what
            // the kill left. The second reading comes after both commands, when no temporary file
            // may remain.
            const TreeState afterKill = ReadTree(root);
            const ProcessEnd list = RunVmu(root, {"list"});
            const ProcessEnd again = RunVmu(root, command.on(root));
            const TreeState afterNext = ReadTree(root);
            RemoveTree(root);

            std::vector<Finding> findings;
            CheckFiles(afterKill, start, after, "after the kill: ", findings);
            CheckItems(afterKill, items, "after the kill: ", findings);
            // A temporary file right after the kill is no finding; only one that outlives the next
            // start is. The path is looked up in the earlier reading to tell whether the killed
            // run or the later commands left it.
            for (const auto& [path, bytes] : afterNext.temporaries) {
                findings.push_back(
                    {TemporaryLeft,
                     path + " (" + std::to_string(bytes.size()) + " bytes, " +
                         (afterKill.temporaries.count(path) ? "left by the killed run"
                                                            : "made by the next start") +
                         ")"});
            }
            CheckFiles(afterNext, start, after, "after the next start: ", findings);
            CheckItems(afterNext, items, "after the next start: ", findings);
            if (list.signal != 0 || list.status != 0) {
                findings.push_back({NextStartFailed, Ending("list", list, root)});
            }
            // Unlike the listing, the repeated command may also exit with 1, as it can start from
            // a tree that the killed run had already changed. Ending by a signal or with another
            // status is a failure.
            if (again.signal != 0 || (again.status != 0 && again.status != 1)) {
                findings.push_back({NextStartFailed, Ending("the command again", again, root)});
            }

            if (verbose) {
                std::cout << "  run " << run << ": " << plan.describe() << ", " << killed.describe()
                          << ", " << findings.size() << " findings" << std::endl;
            }
            ++tally.runs;
            // Counts the mode really used, so a run that drew a change but fell back to a delay
            // goes under timed.
            ++(plan.mode == KillPlan::Mode::AfterChange ? tally.afterChange : tally.timed);
            tally.killed += killed.killed ? 1 : 0;
            tally.changedTree += killed.killed && afterKill != start ? 1 : 0;
            if (findings.empty()) {
                continue;
            }
            ++tally.violatingRuns;
            // Reduces the findings to one flag per kind, for counting runs and for choosing the
            // reports.
            std::array<bool, kKinds> seen{};
            for (const Finding& finding : findings) {
                seen[finding.kind] = true;
            }
            for (int k = 0; k < kKinds; ++k) {
                tally.byKind[k] += seen[k] ? 1 : 0;
            }
            // The first two runs that broke a rule, and the first of every other kind.
            bool newKind = false;
            for (int k = 0; k < kKinds; ++k) {
                // The old flag must be read before the next line sets it, or no kind would ever
                // look new. If runs 1 and 2 show only mixed files, run 5 with the same kind gets
                // no report, but run 9 that adds a lost item does. Five kinds thus give at most
                // six reports per command.
                newKind = newKind || (seen[k] && !tally.reported[k]);
                tally.reported[k] = tally.reported[k] || seen[k];
            }
            if (tally.reports.size() < 2 || newKind) {
                std::ostringstream report;
                report << "run " << run << " of " << command.shown() << ": " << plan.describe()
                       << ", " << killed.describe() << " (a whole run: " << Milliseconds(duration)
                       << ", " << changes << " changes)";
                for (const Finding& finding : findings) {
                    report << "\n    " << kKindNames[finding.kind] << ": " << finding.text;
                }
                report << "\n    the tree after the kill, against the start:"
                       << Differences(afterKill, start, after);
                report << "\n    next start: " << Ending("list", list, root) << "; "
                       << Ending("the command again", again, root);
                tally.reports.push_back(report.str());
            }
        }

        std::ostringstream line;
        line << "crash suite: " << command.shown() << ": " << tally.runs << " runs, "
             << tally.killed << " killed mid-run, " << tally.changedTree
             << " of them after changing the tree (a whole run " << Milliseconds(duration) << ", "
             << changes << " changes), " << tally.violatingRuns << " violations";
        // The count of kinds already listed picks the separator: a colon before the first, commas
        // after it. Kinds with no run are left out here, while the final summary prints them all,
        // zeros included.
        for (int k = 0, listed = 0; k < kKinds; ++k) {
            if (tally.byKind[k] > 0) {
                line << (listed++ == 0 ? ": " : ", ") << kKindNames[k] << " " << tally.byKind[k];
            }
        }
        std::cout << line.str() << std::endl;

        total.runs += tally.runs;
        total.killed += tally.killed;
        total.changedTree += tally.changedTree;
        total.timed += tally.timed;
        total.afterChange += tally.afterChange;
        total.violatingRuns += tally.violatingRuns;
        for (int k = 0; k < kKinds; ++k) {
            total.byKind[k] += tally.byKind[k];
        }
        total.reports.insert(total.reports.end(), tally.reports.begin(), tally.reports.end());
    }

    std::ostringstream summary;
    summary << "crash suite: " << total.runs << " runs, " << total.killed << " killed mid-run ("
            << total.changedTree << " after changing the tree; " << total.timed
            << " kills drawn in [0, 1.2 x a whole run], " << total.afterChange
            << " right after a change to the tree), " << total.violatingRuns << " violations";
    for (int k = 0; k < kKinds; ++k) {
        summary << (k == 0 ? " (" : ", ") << kKindNames[k] << " " << total.byKind[k];
    }
    summary << "), seed " << seed;
    std::cout << summary.str() << std::endl;

    // Broken rules are gathered and raised as a single failure at the end, so one bad command
    // doesn't stop the others from being tried.
    if (total.violatingRuns > 0) {
        std::string reports;
        for (const std::string& report : total.reports) {
            reports += "\n" + report;
        }
        ADD_FAILURE()
            << summary.str()
            << "\nThe first runs of each command that broke a rule, and the first of each kind "
            << "(T is the library's root; VMU_CRASH_SEED=" << seed
            << " draws the same kills):" << reports;
    }
}

}  // namespace
}  // namespace vmu::test::crash

#else

// Stands in when the program's path isn't defined or on Windows, so that the suite shows up as
// skipped instead of vanishing from the results.
TEST(CrashSuite, NeedsTheProgramOnPosix)
{
    GTEST_SKIP() << "the crash suite runs the built vmu program on a POSIX system";
}

#endif
