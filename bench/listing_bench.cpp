// Listing a contour against the raw cost of reading the same descriptors.
//
// A listing reads one descriptor per module folder, so its floor is reading those files whole.
// For generated libraries of 1,000 and 10,000 modules this measures ListModules for the Bibles
// and the other books next to a loop that only opens, reads and closes the descriptors the
// listing uses, and prints the ratio of the two (the aim is at most 1.5). Run with
// --benchmark_repetitions=N for medians over several runs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "events/open_window.h"
#include "listing/contour_listing.h"
#include "platform/path_join.h"
#include "platform/process_id.h"
#include "platform/real_file_system.h"
#include "tools/sample_library.h"
#include "tools/unsynced_file_system.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

// A generated library with a loaded window on it, and the descriptors a listing reads.
// The window needs every service; a listing uses only the file system.
struct Library {
    bench::QuietServices<> s;
    std::string root;
    std::unique_ptr<frmMain> window;
    std::vector<std::string> descriptors;
    long long descriptorBytes = 0;
};

// The libraries are generated once per process, on first use, below one temporary folder that
// goes when the process ends.
class Libraries {
public:
    ~Libraries()
    {
        if (!m_base.empty()) {
            std::error_code error;
            std::filesystem::remove_all(m_base, error);
        }
    }

    Library& of(int modules)
    {
        std::unique_ptr<Library>& library = m_libraries[modules];
        if (!library) {
            library = make(modules);
        }
        return *library;
    }

private:
    std::unique_ptr<Library> make(int modules)
    {
        if (m_base.empty()) {
            m_base = std::filesystem::temp_directory_path() /
                     ("vmu-listing-bench-" + std::to_string(CurrentProcessId()));
        }
        auto library = std::make_unique<Library>();
        library->root = bench::Utf8Of(m_base / std::to_string(modules));

        const auto started = std::chrono::steady_clock::now();
        UnsyncedFileSystem unsynced(library->s.fs);
        if (!SampleLibrary::write(unsynced, library->root,
                                  SampleLibrary::Options::forModules(modules))) {
            std::fprintf(stderr, "could not write the sample library in %s\n",
                         library->root.c_str());
            std::exit(1);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "generated %d modules in %s (%.1f s)\n", modules,
                     library->root.c_str(), seconds);

        library->window = OpenMainWindow(library->s.services(), library->root, true);
        // The first listing repairs the obsolete category lines; the runs measure the state after.
        ListModules(*library->window, contours::Bibles);

        // The descriptor each module folder is listed from: velmora.ini, or velmora when that is
        // empty or missing.
        for (const std::string& name : library->s.fs.listSubfolders(library->root)) {
            const std::string folder = JoinPath(library->root, name);
            for (const char* file : {"velmora.ini", "velmora"}) {
                const std::string path = JoinPath(folder, file);
                const std::optional<std::string> bytes = library->s.fs.readFile(path);
                if (bytes && !bytes->empty()) {
                    library->descriptors.push_back(path);
                    library->descriptorBytes += static_cast<long long>(bytes->size());
                    break;
                }
            }
        }
        return library;
    }

    std::filesystem::path m_base;
    std::map<int, std::unique_ptr<Library>> m_libraries;
};

Libraries& libraries()
{
    static Libraries instance;
    return instance;
}

// Opens, reads and closes every descriptor the listing reads; the bytes read.
std::size_t readDescriptorsRaw(Library& library)
{
    return bench::RawReadFiles(library.s.fs, library.descriptors).bytes;
}

void BM_ReadDescriptorsRaw(benchmark::State& state)
{
    Library& library = libraries().of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readDescriptorsRaw(library));
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<long long>(library.descriptors.size()));
    state.SetBytesProcessed(state.iterations() * library.descriptorBytes);
}

// The time reported is the listing's. Every iteration also reads the same descriptors raw,
// before or after the listing by turns, so that the ratio compares runs made under the same
// load of the machine and the same state of its caches.
void listContour(benchmark::State& state, int contour)
{
    using Clock = std::chrono::steady_clock;
    Library& library = libraries().of(static_cast<int>(state.range(0)));
    frmMain& w = *library.window;
    double listed = 0;
    double raw = 0;
    bool rawFirst = true;
    for (auto _ : state) {
        const auto timeRaw = [&] {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(readDescriptorsRaw(library));
            raw += std::chrono::duration<double>(Clock::now() - start).count();
        };
        if (rawFirst) {
            timeRaw();
        }
        const auto start = Clock::now();
        ListModules(w, contour);
        benchmark::DoNotOptimize(w.List1[0].count());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!rawFirst) {
            timeRaw();
        }
        rawFirst = !rawFirst;
        listed += seconds;
        state.SetIterationTime(seconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["installed"] = w.List1[0].count();
    state.counters["reserve"] = w.List1[1].count();
    state.counters["raw_ms"] = iterations > 0 ? raw / iterations * 1e3 : 0;
    state.counters["ratio"] = raw > 0 ? listed / raw : 0;
    state.SetItemsProcessed(state.iterations() *
                            static_cast<long long>(library.descriptors.size()));
}

void BM_ListBibles(benchmark::State& state)
{
    listContour(state, contours::Bibles);
}

void BM_ListOtherBooks(benchmark::State& state)
{
    listContour(state, contours::OtherBooks);
}

BENCHMARK(BM_ReadDescriptorsRaw)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ListBibles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ListOtherBooks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

// The console output, plus the ratio of every listing run kept for a closing summary.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto ratio = run.counters.find("ratio");
            // Single runs, and the medians of repeated ones.
            const bool kept = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
            if (kept && !run.error_occurred && ratio != run.counters.end()) {
                m_rows.push_back({run.benchmark_name(), ratio->second.value});
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        if (m_rows.empty()) {
            return;
        }
        std::printf(
            "\nlisting / raw read of the same descriptors, measured in turns (target <= 1.50)\n");
        for (const auto& [name, ratio] : m_rows) {
            std::printf("  %-44s %5.2f%s\n", name.c_str(), ratio,
                        ratio <= 1.5 ? "" : "  over the target");
        }
    }

private:
    std::vector<std::pair<std::string, double>> m_rows;
};

}  // namespace
}  // namespace vmu

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    vmu::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
