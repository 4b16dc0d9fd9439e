// Two processes of the built vmu moving the same item at the same moment: the item must end in
// exactly one place with its bytes, nothing else may change, and what each process says must
// be true (above all, "Файлы остались как были" of a refused move).
//
// VMU_CRASH_PAIRS (pairs of each of the two items, default 150), VMU_CRASH_SEED (the same
// start offsets again).

#include <gtest/gtest.h>

#if defined(VMU_EXECUTABLE) && !defined(_WIN32)

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "crash/crash_tools.h"
#include "support/temp_tree.h"

namespace vmu::test::crash {
namespace {

// Unscoped, so that a kind can index the arrays of counts and names directly. kKinds must stay
// last, as it is their size.
enum Kind {
    ItemLost,
    ItemInBoth,
    BytesChanged,
    OtherFileChanged,
    TemporaryLeft,
    FalseStatement,
    AbnormalEnd,
    kKinds
};

// In the order of Kind. A new kind needs a name at the same position: a missing one leaves a null
// pointer at the end.
constexpr std::array<const char*, kKinds> kKindNames = {
    "item lost",           "item in both states", "item's bytes changed", "another file changed",
    "temporary file left", "false statement",     "abnormal end"};

constexpr const char* kNothingChanged = "Файлы остались как были";

// Both processes get the same arguments. The item starts installed, and the checks accept a move
// in either direction, since the second process may find it already in reserve and bring it back.
struct RaceCase {
    std::vector<std::string> arguments;
    /// The name the lists show, as the move's output names it.
    std::string name;
    /// The item's file when installed (where it starts) and in reserve.
    std::string installed;
    std::string reserve;
};

enum class Place { Installed, Reserve, Lost, Both };

// These words are also part of the key by which outcomes are counted.
const char* PlaceName(Place place)
{
    switch (place) {
    case Place::Installed: return "installed";
    case Place::Reserve: return "in reserve";
    case Place::Lost: return "lost";
    case Place::Both: return "in both states";
    }
    return "";
}

/// What one process said, the tree's root shown as T.
std::string Said(const ProcessEnd& end, const std::string& root)
{
    // The description of a signal includes the elapsed time, so two such ends rarely count as the
    // same outcome; exits give just their status and words.
    std::string text = end.signal != 0 ? end.describe() : "exit " + std::to_string(end.status);
    for (const std::string* stream : {&end.out, &end.err}) {
        std::string line = WithoutRoot(*stream, root);
        while (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        if (!line.empty()) {
            text += " «" + line + "»";
        }
    }
    return text;
}

// The kind feeds the counts, the text goes into the report of the pair.
struct Finding {
    Kind kind;
    std::string text;
};

/// The checks of one pair, against the tree before.
std::vector<Finding> CheckPair(const RaceCase& race, const TreeState& before, const TreeState& now,
                               const std::vector<ProcessEnd>& ends, Place& place)
{
    std::vector<Finding> findings;
    // Throws when the tree before lacks the installed file, so each case must begin with its item
    // installed.
    const std::string& bytes = before.files.at(race.installed);
    const std::optional<std::string> installed = now.files.count(race.installed)
                                                     ? std::optional(now.files.at(race.installed))
                                                     : std::nullopt;
    const std::optional<std::string> reserve =
        now.files.count(race.reserve) ? std::optional(now.files.at(race.reserve)) : std::nullopt;
    // Judged by which of the two files exist, whatever they hold; the bytes are compared
    // separately below.
    place = installed && reserve ? Place::Both
            : installed          ? Place::Installed
            : reserve            ? Place::Reserve
                                 : Place::Lost;
    if (place == Place::Lost) {
        findings.push_back({ItemLost, "neither " + race.installed + " nor " + race.reserve});
    } else if (place == Place::Both) {
        findings.push_back({ItemInBoth, "both " + race.installed + " and " + race.reserve});
    }
    // The address tells which of the two files is being looked at. Both are checked when both
    // exist, so a good copy beside a damaged one still gives a finding.
    for (const std::optional<std::string>* file : {&installed, &reserve}) {
        if (*file && **file != bytes) {
            findings.push_back(
                {BytesChanged, std::string(file == &installed ? race.installed : race.reserve) +
                                   " has " + std::to_string((*file)->size()) + " bytes, not its " +
                                   std::to_string(bytes.size())});
        }
    }
    // The tree before shows files that vanished, the tree now shows new ones. A file changed in
    // place is in both and is listed twice, which does not raise the counts, as they take each
    // kind once for a pair.
    for (const auto* files : {&before.files, &now.files}) {
        for (const auto& [path, content] : *files) {
            if (path == race.installed || path == race.reserve) {
                continue;
            }
            const auto was = before.files.find(path);
            const auto is = now.files.find(path);
            if (was == before.files.end() || is == now.files.end() || was->second != is->second) {
                findings.push_back({OtherFileChanged, path});
            }
        }
    }
    // Both processes have ended by now, so no temporary file can still be in use.
    for (const auto& [path, content] : now.temporaries) {
        findings.push_back(
            {TemporaryLeft, path + " (" + std::to_string(content.size()) + " bytes)"});
    }

    // What the two said, against where the item is.
    std::array<std::optional<Place>, 2> moved;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const ProcessEnd& end = ends[i];
        // A move may end with 0 or 1. Anything else lands here, such as 127 when the program could
        // not be executed or -1 when it was not started.
        if (end.signal != 0 || (end.status != 0 && end.status != 1)) {
            findings.push_back({AbnormalEnd, end.describe()});
        } else if (end.status == 0) {
            // The whole output must be this one line, so extra words after a true statement count
            // as false too. moved stays empty for a process that did not report a move.
            if (end.out == "В резерв: " + race.name + "\n") {
                moved[i] = Place::Reserve;
            } else if (end.out == "В установленные: " + race.name + "\n") {
                moved[i] = Place::Installed;
            } else {
                findings.push_back({FalseStatement, "exit 0 with the output «" + end.out + "»"});
            }
        } else if (end.err.rfind("vmu: move: ", 0) != 0 ||
                   end.err.find('\n') != end.err.size() - 1) {
            // The first line break must also be the last character: "vmu: move: a\nb\n" fails
            // because its first break comes before the end. Empty error output fails on the
            // prefix.
            findings.push_back(
                {FalseStatement, "exit 1 without one line «vmu: move: ...»: «" + end.err + "»"});
        }
    }
    // An item lost or in both places already has its finding, and no statement could match it.
    if (place == Place::Installed || place == Place::Reserve) {
        if (!moved[0] && !moved[1] && place != Place::Installed) {
            findings.push_back(
                {FalseStatement, "neither said it moved the item, yet it is in reserve"});
        }
        // Two true reports may disagree, as the moves can follow each other: with "to reserve"
        // from one and "to installed" from the other, either place agrees with one of them. An
        // empty moved equals no place.
        if ((moved[0] || moved[1]) && moved[0] != place && moved[1] != place) {
            findings.push_back(
                {FalseStatement,
                 std::string("a move was reported, yet the item is ") + PlaceName(place)});
        }
    }
    // A refusal that says the files stayed as they were leaves the tree as the other process
    // alone would have: moved where it says, or as before when it refused the same way.
    const auto unchangedClaim = [](const ProcessEnd& end) {
        return end.signal == 0 && end.status == 1 &&
               end.err.find(kNothingChanged) != std::string::npos;
    };
    // Needs exactly two results, since the other one is found as 1 - i. When both make the claim,
    // each is checked and each can give a finding.
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (!unchangedClaim(ends[i])) {
            continue;
        }
        const std::size_t other = 1 - i;
        // Stays empty when the other process neither reported a move nor made the same claim. The
        // tree it should have left is then unknown, and the test below asks just that the item is
        // in one place.
        std::optional<TreeState> expected;
        if (moved[other]) {
            expected = before;
            // For WEB, the expected tree gains WEB/velmora with the old bytes and loses
            // WEB/velmora.ini. A move back needs no edit, because the item was installed in the
            // tree before.
            if (*moved[other] == Place::Reserve) {
                expected->files[race.reserve] = bytes;
                expected->files.erase(race.installed);
            }
        } else if (unchangedClaim(ends[other])) {
            expected = before;
        }
        // Compares whole trees, temporary files included, so a leftover makes the claim false even
        // when the item is where it should be.
        if (expected ? now != *expected : place == Place::Lost || place == Place::Both) {
            std::string what = std::string(i == 0 ? "the first" : "the second") + " said «" +
                               kNothingChanged + "», yet the item is " + PlaceName(place);
            if (expected) {
                what += moved[other] ? std::string(" and the other said it moved the item ") +
                                           (*moved[other] == Place::Reserve ? "to reserve" : "back")
                                     : ", and the other refused the same way";
            }
            findings.push_back({FalseStatement, what});
        }
    }
    return findings;
}

// Each pair runs on a fresh copy of one library, and violations are gathered and not asserted on
// the spot, so one bad pair does not hide how often the others fail. The single failure at the end
// carries the totals and the reports.
TEST(RaceSuite, TwoMovesOfOneItemAtOnceLeaveItWholeInOnePlaceAndSayTheTruth)
{
    const std::uint64_t seed = SuiteSeed();
    const std::uint64_t pairsEach = EnvNumber("VMU_CRASH_PAIRS", 150);
    const std::vector<RaceCase> races = {
        {{"move", "Библии", "WEB"}, "WEB", "WEB/velmora.ini", "WEB/velmora"},
        {{"move", "0", "names.idx"},
         "names.idx",
         "Dictionaries/names.idx",
         "Dictionaries/Temp/names.idx"},
    };
    std::cout << "race suite: seed " << seed << " (VMU_CRASH_SEED=" << seed
              << " for the same start offsets), " << pairsEach << " pairs of each of "
              << races.size() << " moves" << std::endl;

    // Written and read once. All pairs start from copies of it, so this one state serves as the
    // tree before for every check.
    TempTree library;
    WriteLibrary(library.root());
    const TreeState before = ReadTree(library.root());
    TempTree work;
    const std::string root = work.path("T");

    int totalPairs = 0;
    int totalViolations = 0;
    std::array<int, kKinds> totalByKind{};
    std::vector<std::string> reports;
    for (std::size_t r = 0; r < races.size(); ++r) {
        const RaceCase& race = races[r];
        int violations = 0;
        std::array<int, kKinds> byKind{};
        std::map<std::string, int> outcomes;
        for (std::uint64_t pair = 0; pair < pairsEach; ++pair) {
            // Depends on the seed, the item and the pair number alone, so a run with more pairs
            // repeats the offsets of a shorter one with the same seed.
            Random random = Random::forCase(seed, 100 + r, pair);
            // Half start together; the others with the second up to 1 ms later.
            const double offset = random.below(2) == 0 ? 0 : random.unit() * 1e-3;

            CopyTree(library.root(), root);
            const std::vector<ProcessEnd> ends =
                RunVmuPair(root, race.arguments, race.arguments, offset);
            // Must be read before the removal, which in turn must come before the next copy, as
            // all pairs use the same root.
            const TreeState now = ReadTree(root);
            RemoveTree(root);
            // The result is empty when the pipe could not be made; the code below indexes both
            // ends, so the test stops here.
            ASSERT_EQ(ends.size(), 2u);

            Place place = Place::Lost;
            const std::vector<Finding> findings = CheckPair(race, before, now, ends, place);
            // Sorted, so that the same two answers count as one outcome whichever process gave
            // them. This order is for the key; the report below names the first and the second as
            // they were started.
            std::array<std::string, 2> said = {Said(ends[0], root), Said(ends[1], root)};
            std::sort(said.begin(), said.end());
            const std::string outcome = said[0] + " + " + said[1] + " -> " + PlaceName(place);
            const bool newOutcome = ++outcomes[outcome] == 1;
            if (findings.empty()) {
                continue;
            }
            ++violations;
            // A kind counts once for a pair: three changed files add 1, not 3. A pair with two
            // kinds adds to both, so the counts by kind can sum to more than the violations.
            std::array<bool, kKinds> seen{};
            for (const Finding& finding : findings) {
                seen[finding.kind] = true;
            }
            for (int k = 0; k < kKinds; ++k) {
                byKind[k] += seen[k] ? 1 : 0;
            }
            // The first pair of every outcome that broke a rule.
            if (newOutcome) {
                std::ostringstream report;
                char start[64];
                std::snprintf(start, sizeof start, "the second %.0f us after the first",
                              offset * 1e6);
                // An offset of exactly 0 is the drawn half that starts together, and the report
                // says so instead of "0 us after".
                if (offset == 0) {
                    std::snprintf(start, sizeof start, "both at once");
                }
                report << "pair " << pair << " of " << CommandLine(race.arguments) << " (" << start
                       << "): first " << Said(ends[0], root) << ", second " << Said(ends[1], root)
                       << "; the item is " << PlaceName(place);
                for (const Finding& finding : findings) {
                    report << "\n    " << kKindNames[finding.kind] << ": " << finding.text;
                }
                reports.push_back(report.str());
            }
        }

        std::ostringstream line;
        line << "race suite: " << CommandLine(race.arguments) << " twice at once: " << pairsEach
             << " pairs, " << violations << " violations";
        // listed counts the kinds already printed, which puts a colon before the first and commas
        // before the rest; kinds that did not occur are left out.
        for (int k = 0, listed = 0; k < kKinds; ++k) {
            if (byKind[k] > 0) {
                line << (listed++ == 0 ? ": " : ", ") << kKindNames[k] << " " << byKind[k];
            }
        }
        line << "\n  outcomes (the two processes' exit and words, then where the item is):";
        // With the count in front, the pairs sort by it, and the reverse iterators put the most
        // frequent outcome first.
        std::vector<std::pair<int, std::string>> sorted;
        for (const auto& [outcome, count] : outcomes) {
            sorted.emplace_back(count, outcome);
        }
        std::sort(sorted.rbegin(), sorted.rend());
        for (const auto& [count, outcome] : sorted) {
            line << "\n  " << count << " x " << outcome;
        }
        std::cout << line.str() << std::endl;

        totalPairs += static_cast<int>(pairsEach);
        totalViolations += violations;
        for (int k = 0; k < kKinds; ++k) {
            totalByKind[k] += byKind[k];
        }
    }

    std::ostringstream summary;
    summary << "race suite: " << totalPairs << " pairs, " << totalViolations << " violations";
    // Here every kind is named, zeros too, so the summaries of two runs can be compared word for
    // word.
    for (int k = 0; k < kKinds; ++k) {
        summary << (k == 0 ? " (" : ", ") << kKindNames[k] << " " << totalByKind[k];
    }
    summary << "), seed " << seed;
    std::cout << summary.str() << std::endl;
    if (totalViolations > 0) {
        std::string text;
        for (const std::string& report : reports) {
            text += "\n" + report;
        }
        ADD_FAILURE() << summary.str() << "\nThe first pair of each outcome that broke a rule "
                      << "(T is the library's root):" << text;
    }
}

}  // namespace
}  // namespace vmu::test::crash

#else

// Stands in where the suite cannot run, so that it shows as skipped and does not silently vanish
// from the results.
TEST(RaceSuite, NeedsTheProgramOnPosix)
{
    GTEST_SKIP() << "the race suite runs the built vmu program on a POSIX system";
}

#endif
