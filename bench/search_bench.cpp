// The title mask against long titles, and the title search over every book contour of large
// sample libraries next to a plain read of the same descriptors.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "events/open_window.h"
#include "library/descriptor_reader.h"
#include "library/text_files.h"
#include "platform/path_join.h"
#include "platform/real_file_system.h"
#include "search/title_mask.h"
#include "search/title_search.h"
#include "tools/sample_library.h"
#include "tools/unsynced_file_system.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

// ---- (a) The mask matcher ----

// A title of the given length in characters, running through 28 Cyrillic letters.
std::string cyclingTitle(std::size_t length)
{
    static const std::string kLetters = "абвгдежзиклмнопрстуфхцчшщэюя";  // 2 bytes each
    std::string title;
    title.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        title += kLetters.substr((i * 11 % 28) * 2, 2);  // 11 is prime to 28: every letter
    }
    return title;
}

// 50 stars, each followed by a letter that the title holds again and again: a match.
std::string fiftyStars()
{
    std::string mask;
    for (int i = 0; i < 50; ++i) {
        mask += "*" + std::string("абвгде").substr((i % 6) * 2, 2);
    }
    return mask + "*";
}

void runMask(benchmark::State& state, const std::string& pattern, const std::string& title,
             bool expected)
{
    const TitleMask mask(pattern);
    if (mask.matches(title) != expected) {
        state.SkipWithError("the mask does not give the expected outcome");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(mask.matches(title));
    }
    state.SetComplexityN(state.range(0));
}

void BM_TitleMask_FiftyStarsMatch(benchmark::State& state)
{
    runMask(state, fiftyStars(), cyclingTitle(static_cast<std::size_t>(state.range(0))), true);
}
BENCHMARK(BM_TitleMask_FiftyStarsMatch)
    ->RangeMultiplier(2)
    ->Range(2500, 80000)
    ->Complexity(benchmark::oN);

// The same 50 stars, then a letter the title never holds: the last star is tried at every
// position to the end of the title.
void BM_TitleMask_FiftyStarsMiss(benchmark::State& state)
{
    runMask(state, fiftyStars() + "ё", cyclingTitle(static_cast<std::size_t>(state.range(0))),
            false);
}
BENCHMARK(BM_TitleMask_FiftyStarsMiss)
    ->RangeMultiplier(2)
    ->Range(2500, 80000)
    ->Complexity(benchmark::oN);

// The hardest case for the matcher: a star, 49 letters that match almost everywhere and one
// that never does, so every restart walks the whole run again. The cost stays at most the
// pattern length times the title length.
void BM_TitleMask_LongRunMiss(benchmark::State& state)
{
    std::string pattern = "*";
    for (int i = 0; i < 49; ++i) {
        pattern += "а";
    }
    pattern += "б*";
    std::string title;
    for (long i = 0; i < state.range(0); ++i) {
        title += "а";
    }
    runMask(state, pattern, title, false);
}
BENCHMARK(BM_TitleMask_LongRunMiss)
    ->RangeMultiplier(2)
    ->Range(2500, 80000)
    ->Complexity(benchmark::oN);

// ---- (b) The search over a sample library ----

/// Sample libraries written once per size into the temporary folder, removed at exit.
class SampleTrees {
public:
    ~SampleTrees()
    {
        for (const auto& [modules, root] : m_roots) {
            std::error_code error;
            std::filesystem::remove_all(root, error);
        }
    }

    const std::string& root(int modules)
    {
        auto it = m_roots.find(modules);
        if (it != m_roots.end()) {
            return it->second;
        }
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() /
            ("vmu_search_bench_" + std::to_string(::getpid()) + "_" + std::to_string(modules));
        RealFileSystem disk;
        UnsyncedFileSystem fs(disk);
        SampleLibrary::write(fs, root.string(), SampleLibrary::Options::forModules(modules));
        return m_roots.emplace(modules, root.string()).first->second;
    }

private:
    std::map<int, std::string> m_roots;
};

SampleTrees& trees()
{
    static SampleTrees instance;
    return instance;
}

struct BenchWindow {
    bench::QuietServices<> s;
    std::unique_ptr<frmMain> w;

    explicit BenchWindow(const std::string& root)
    {
        w = OpenMainWindow(s.services(), root, true);
        w->takeInjectedKeys();
    }
};

// The whole F11 command over every book contour: three listings, then the titles.
void searchAllContours(benchmark::State& state, const char* answer)
{
    BenchWindow b(trees().root(static_cast<int>(state.range(0))));
    b.s.dialogs.standingInputAnswer = answer;
    for (auto _ : state) {
        SearchTitles(*b.w);
        b.w->takeInjectedKeys();
        benchmark::DoNotOptimize(b.w->List1[0].count());
    }
    state.counters["found"] = b.w->List1[0].count() + b.w->List1[1].count();
    state.counters["warnings"] = static_cast<double>(b.s.dialogs.warnings.size());
}

void BM_SearchAllContours_Fragment(benchmark::State& state)
{
    searchAllContours(state, "библия%");
}
BENCHMARK(BM_SearchAllContours_Fragment)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SearchAllContours_Mask(benchmark::State& state)
{
    searchAllContours(state, "*[Бб]иблия*%");
}
BENCHMARK(BM_SearchAllContours_Mask)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor: every module folder of the three contours listed, and its descriptor read once
// as bytes ("velmora.ini", or "velmora" when that is missing), nothing decoded or matched.
void BM_RawReadOfTheDescriptors(benchmark::State& state)
{
    const std::string root = trees().root(static_cast<int>(state.range(0)));
    RealFileSystem fs;
    bench::RawRead read;
    for (auto _ : state) {
        read = bench::RawReadBookDescriptors(fs, root);
        benchmark::DoNotOptimize(read.bytes);
    }
    state.counters["descriptors"] = static_cast<double>(read.files);
}
BENCHMARK(BM_RawReadOfTheDescriptors)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same descriptors through the library's own read, which every listing uses: the
// directory search, the bytes, the code page conversion and the obsolete category check.
void BM_LibraryReadOfTheDescriptors(benchmark::State& state)
{
    const std::string root = trees().root(static_cast<int>(state.range(0)));
    RealFileSystem fs;
    const TextFiles files(fs);
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::string& folder : {root, JoinPath(root, "Commentaries")}) {
            for (const std::string& name : fs.listSubfolders(folder)) {
                const std::string module = JoinPath(folder, name);
                std::string text = ReadDescriptor(files, module, 0);
                if (text.empty()) {
                    text = ReadDescriptor(files, module, 1);
                }
                bytes += text.size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_LibraryReadOfTheDescriptors)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vmu
