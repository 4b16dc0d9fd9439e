// The core's work on large libraries, each figure beside its floor measured in the same run:
// the listing of every kind of contour, the title search over all contours and the report of
// all contours in both forms, at every size asked for. The floors read the same descriptors
// whole, as bytes, and do nothing else.
//
//   core_scale_bench --libraries=DIR --sizes=1000,10000,50000 [benchmark options]
//
// The libraries are taken from DIR (bench/run writes them there once) and written there first
// when missing; without --libraries they go into a temporary folder removed at exit.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "library/text.h"
#include "listing/contour_listing.h"
#include "report/report_driver.h"
#include "scale/scale_support.h"
#include "search/search_texts.h"
#include "search/title_search.h"
#include "window/contours.h"

namespace vmu::scale {
namespace {

// The folder holding the libraries, set once in main before anything is registered. It is removed
// at exit only when main chose it itself.
std::string g_cache;
// Library root by number of modules. main fills it for every requested size before the benchmarks
// run; the benchmark bodies only read it.
std::map<int, std::string> g_roots;

// Throws std::out_of_range for a size main did not prepare, so a benchmark may be registered only
// for sizes already in g_roots.
const std::string& rootOf(int modules)
{
    return g_roots.at(modules);
}

// Files and bytes are those of one pass, not a sum over the iterations: the floors assign their
// RawRead afresh in each pass.
void setCounters(benchmark::State& state, int modules, std::size_t files, std::size_t bytes)
{
    state.counters["modules"] = modules;
    state.counters["files"] = static_cast<double>(files);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// ---- Floors ----

void Floor_RootDescriptors(benchmark::State& state, int modules)
{
    RealFileSystem fs;
    RawRead read;
    for (auto _ : state) {
        read = RawReadDescriptors(fs, rootOf(modules));
        // Marks the result as used, so that the optimizer cannot drop the read being timed.
        benchmark::DoNotOptimize(read.bytes);
    }
    setCounters(state, modules, read.files, read.bytes);
}

void Floor_CommentaryDescriptors(benchmark::State& state, int modules)
{
    RealFileSystem fs;
    RawRead read;
    for (auto _ : state) {
        read = RawReadDescriptors(fs, JoinPath(rootOf(modules), "Commentaries"));
        benchmark::DoNotOptimize(read.bytes);
    }
    setCounters(state, modules, read.files, read.bytes);
}

// A dictionary listing reads no file: its floor is the listing of the two folders.
void Floor_DictionaryFolders(benchmark::State& state, int modules)
{
    RealFileSystem fs;
    RawRead read;
    const std::string installed = JoinPath(rootOf(modules), "Dictionaries");
    for (auto _ : state) {
        read = RawReadDictionaries(fs, installed, false);
        // Adds to the pass begun by the assignment above, so both folders count once per
        // iteration.
        read += RawReadDictionaries(fs, JoinPath(installed, "Temp"), false);
        benchmark::DoNotOptimize(read.bytes);
    }
    setCounters(state, modules, read.files, read.bytes);
}

// The search reads every book module's descriptor: the root's and the commentaries'.
void Floor_AllDescriptors(benchmark::State& state, int modules)
{
    RealFileSystem fs;
    RawRead read;
    for (auto _ : state) {
        read = RawReadBookDescriptors(fs, rootOf(modules));
        benchmark::DoNotOptimize(read.bytes);
    }
    setCounters(state, modules, read.files, read.bytes);
}

// The report reads the same descriptors and the installed dictionaries' index files.
void Floor_AllDescriptorsAndIndexes(benchmark::State& state, int modules)
{
    RealFileSystem fs;
    RawRead read;
    for (auto _ : state) {
        read = RawReadBookDescriptors(fs, rootOf(modules));
        read += RawReadDictionaries(fs, JoinPath(rootOf(modules), "Dictionaries"), true);
        benchmark::DoNotOptimize(read.bytes);
    }
    setCounters(state, modules, read.files, read.bytes);
}

// ---- Listings ----

enum class Kind { Bibles, OtherBooks, Category, OutsideCategories, Commentaries, Dictionaries };

// Needs the window because the numbers of the later contours depend on what its Combo1 holds; the
// others are fixed. The Category number means a category only when the library has some, which
// List checks before it lists.
int contourOf(const frmMain& w, Kind kind)
{
    switch (kind) {
    case Kind::Bibles: return contours::Bibles;
    case Kind::OtherBooks: return contours::OtherBooks;
    case Kind::Category: return 3;
    case Kind::OutsideCategories: return contours::OutsideCategories(w.Combo1);
    case Kind::Commentaries: return contours::Commentaries(w.Combo1);
    case Kind::Dictionaries: return contours::Dictionaries;
    }
    return 0;
}

// again: the window has listed the contour before and lists it again with nothing changed on
// the disk (each descriptor's stamp looked at); else every listing reads as the first does.
void List(benchmark::State& state, int modules, Kind kind, bool again = false)
{
    // Built outside the timed loop, so the window's start-up is not part of the listing's figure.
    BenchWindow b(rootOf(modules));
    const int contour = contourOf(*b.w, kind);
    if (!contours::HasCategories(b.w->Combo1) &&
        (kind == Kind::Category || kind == Kind::OutsideCategories)) {
        // Returning before the loop keeps a contour that does not exist from being timed as if it
        // were a quick listing.
        state.SkipWithError("the library has no categories");
        return;
    }
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            // Emptying the descriptors forces the next listing to read them again. It is done with
            // the timer paused so that freeing them is not charged to the listing; with again they
            // are kept from one iteration to the next.
            b.w->Descriptors.clear();
            state.ResumeTiming();
        }
        if (kind == Kind::Dictionaries) {
            ListDictionaries(*b.w);
        } else {
            ListModules(*b.w, contour);
        }
        benchmark::DoNotOptimize(b.w->List1[0].count());
    }
    state.counters["modules"] = modules;
    // Taken from the lists as the last iteration left them, both columns together.
    state.counters["entries"] = b.w->List1[0].count() + b.w->List1[1].count();
}

// ---- Title search over all contours, from the help entry ----

void Search(benchmark::State& state, int modules, const char* query)
{
    BenchWindow b(rootOf(modules));
    // Answers the input dialog in advance, so every iteration searches for the same query without
    // waiting for a user.
    b.s.dialogs.standingInputAnswer = query;
    for (auto _ : state) {
        SearchTitles(*b.w);
        (void)b.w->takeInjectedKeys();
        benchmark::DoNotOptimize(b.w->List1[0].count());
    }
    // A search that worked leaves either a warning or a results entry at the end of Combo1. With
    // neither, the loop timed an empty call, and the figure is marked as an error instead of
    // passing for a very fast search.
    if (b.s.dialogs.warnings.empty() &&
        !text::startsWith(b.w->Combo1.entries.back(), search_texts::kResultsEntryPrefix)) {
        state.SkipWithError("the search did nothing (F11 is not in this build)");
    }
    state.counters["modules"] = modules;
    state.counters["found"] = b.w->List1[0].count() + b.w->List1[1].count();
}

// ---- The report of all contours ----

void Report(benchmark::State& state, int modules, bool allBooks)
{
    BenchWindow b(rootOf(modules));
    b.w->selectContour(contours::Help(b.w->Combo1));
    (void)b.w->takeInjectedKeys();
    // The answer to the report's question picks the form: Yes for all books, No for the archive.
    b.s.dialogs.standingQuestionAnswer = allBooks ? IDialogs::Answer::Yes : IDialogs::Answer::No;
    const std::string page = JoinPath(rootOf(modules), ReportPageName(allBooks));
    for (auto _ : state) {
        MakeReport(*b.w);
        (void)b.w->takeInjectedKeys();
    }
    std::error_code error;
    state.counters["modules"] = modules;
    // The error_code form does not throw when the page is missing; it returns the largest
    // uintmax_t instead, hence the zero put in its place below.
    const std::uintmax_t pageBytes = std::filesystem::file_size(page, error);
    state.counters["page_bytes"] = error ? 0.0 : static_cast<double>(pageBytes);
    // A flag rather than a count, since the number of pages opened would vary with the number of
    // iterations.
    state.counters["opened"] = b.s.shell.opened.empty() ? 0 : 1;
    if (error) {
        state.SkipWithError("no page was written (F2 is not in this build)");
    }
    // The library outlives this run, so a page left here would let a later run that writes nothing
    // pass the check above. The removal reuses error and must therefore follow that check.
    std::filesystem::remove(page, error);
}

void registerAll(const std::vector<int>& sizes)
{
    using Body = std::function<void(benchmark::State&, int)>;
    struct Row {
        const char* name;
        Body body;
    };
    // The lambdas bind the kind, query or form, so that every row has the same signature as a
    // floor.
    const std::vector<Row> rows = {
        {"Floor/RootDescriptors", Floor_RootDescriptors},
        {"Floor/CommentaryDescriptors", Floor_CommentaryDescriptors},
        {"Floor/DictionaryFolders", Floor_DictionaryFolders},
        {"Floor/AllDescriptors", Floor_AllDescriptors},
        {"Floor/AllDescriptorsAndIndexes", Floor_AllDescriptorsAndIndexes},
        {"List/Bibles", [](auto& s, int n) { List(s, n, Kind::Bibles); }},
        {"List/OtherBooks", [](auto& s, int n) { List(s, n, Kind::OtherBooks); }},
        {"List/Category", [](auto& s, int n) { List(s, n, Kind::Category); }},
        {"List/OutsideCategories", [](auto& s, int n) { List(s, n, Kind::OutsideCategories); }},
        {"List/Commentaries", [](auto& s, int n) { List(s, n, Kind::Commentaries); }},
        {"List/Dictionaries", [](auto& s, int n) { List(s, n, Kind::Dictionaries); }},
        {"ListAgain/Bibles", [](auto& s, int n) { List(s, n, Kind::Bibles, true); }},
        {"ListAgain/OtherBooks", [](auto& s, int n) { List(s, n, Kind::OtherBooks, true); }},
        {"Search/Fragment", [](auto& s, int n) { Search(s, n, "толкования%"); }},
        {"Search/Mask", [](auto& s, int n) { Search(s, n, "*[Бб]иблия*%"); }},
        {"Report/BookForm", [](auto& s, int n) { Report(s, n, true); }},
        {"Report/ArchiveForm", [](auto& s, int n) { Report(s, n, false); }},
    };
    for (const Row& row : rows) {
        for (int modules : sizes) {
            // Copied into the lambda by value: rows is gone by the time the benchmarks run, after
            // this function has returned.
            const Body body = row.body;
            // The name ends in the size, as in "List/Bibles/1000", so a filter can pick one size.
            // From 50000 modules on, the minimum time drops from 0.2 to 0.05 seconds, because one
            // iteration is already long.
            benchmark::RegisterBenchmark(
                (std::string(row.name) + "/" + std::to_string(modules)).c_str(),
                [body, modules](benchmark::State& s) { body(s, modules); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(modules >= 50000 ? 0.05 : 0.2);
        }
    }
}

// Empty pieces are skipped: "1000,,10000" gives 1000 from 0 to 4, nothing at 5, and 10000 from 6
// to 11. Empty text gives no sizes. std::stoi throws on a piece that does not start with a number.
std::vector<int> parseSizes(const std::string& text)
{
    std::vector<int> sizes;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma find returns npos, which min turns into the end of the text;
        // start then passes the size and the loop ends.
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start) {
            sizes.push_back(std::stoi(text.substr(start, end - start)));
        }
        start = end + 1;
    }
    return sizes;
}

}  // namespace
}  // namespace vmu::scale

int main(int argc, char** argv)
{
    using namespace vmu::scale;
    std::string sizesText = "1000,10000";
    bool temporary = false;
    std::vector<char*> rest;
    // Starts at 0 so that the program name stays first in rest, where benchmark::Initialize
    // expects it.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--libraries=", 12) == 0) {
            g_cache = argv[i] + 12;
        } else if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
            sizesText = argv[i] + 8;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (g_cache.empty()) {
        // The process id keeps runs started at the same time out of each other's folder.
        g_cache = (std::filesystem::temp_directory_path() /
                   ("vmu-scale-bench-" + std::to_string(::getpid())))
                      .string();
        temporary = true;
    }
    const std::vector<int> sizes = parseSizes(sizesText);
    for (int modules : sizes) {
        const std::string root = EnsureLibrary(g_cache, modules);
        if (root.empty()) {
            std::fprintf(stderr, "core_scale_bench: cannot write the library of %d modules\n",
                         modules);
            return 1;
        }
        // Stored before registration and running, since the bodies look their root up here by
        // size.
        g_roots[modules] = root;
        WarmUp(root);
    }
    registerAll(sizes);
    int count = static_cast<int>(rest.size());
    // Sees only the arguments left after this program's own two options were taken out.
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the last benchmark, as the bodies still read the libraries until then. A folder
    // given by --libraries is kept for the next run.
    if (temporary) {
        std::error_code error;
        std::filesystem::remove_all(g_cache, error);
    }
    return 0;
}
