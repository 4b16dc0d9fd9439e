// The all-contours contents report (F2 from the help entry) of a large generated library,
// next to the plain read of the same descriptors in the same run.
//
// VMU_BENCH_MODULES sets the library's size (default 10000 modules of 66 books each);
// VMU_BENCH_ROOT names a library written before (by an earlier run with VMU_BENCH_KEEP=1) to
// use instead of writing one.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "bench_support.h"
#include "events/open_window.h"
#include "listing/contour_listing.h"
#include "platform/forwarding_file_system.h"
#include "platform/path_join.h"
#include "platform/real_file_system.h"
#include "report/contour_section.h"
#include "report/report_driver.h"
#include "tools/sample_library.h"
#include "tools/unsynced_file_system.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/help.h"

namespace vmu {
namespace {

/// The generated library, written once for the whole run and removed at its end.
class Library {
public:
    static Library& instance()
    {
        static Library library;
        return library;
    }

    const std::string& root() const { return m_root; }
    /// Every module descriptor of the tree (installed or reserve), as a listing finds them.
    const std::vector<std::string>& descriptors() const { return m_descriptors; }
    bool ok() const { return m_ok; }

    ~Library()
    {
        if (m_remove) {
            std::error_code error;
            std::filesystem::remove_all(m_root, error);
        } else {
            std::fprintf(stderr, "library kept in %s\n", m_root.c_str());
        }
    }

private:
    Library()
    {
        RealFileSystem disk;
        if (const char* given = std::getenv("VMU_BENCH_ROOT"); given != nullptr && *given != 0) {
            m_root = given;
            m_remove = false;
            m_ok = disk.isDirectory(m_root);
        } else {
            const char* size = std::getenv("VMU_BENCH_MODULES");
            const int modules = size != nullptr ? std::atoi(size) : 10000;
            m_root = (std::filesystem::temp_directory_path() /
                      ("vmu-report-bench-" + std::to_string(std::random_device{}())))
                         .string();
            m_remove = std::getenv("VMU_BENCH_KEEP") == nullptr;
            SampleLibrary::Options options = SampleLibrary::Options::forModules(modules);
            options.booksPerModule = 66;
            UnsyncedFileSystem fs(disk);
            m_ok = SampleLibrary::write(fs, m_root, options);
#ifndef _WIN32
            // The tree is written without syncing; its write-back would otherwise run
            // during the timings.
            ::sync();
#endif
        }
        for (const std::string& base : {m_root, JoinPath(m_root, "Commentaries")}) {
            for (const std::string& name : disk.listSubfolders(base)) {
                const std::string folder = JoinPath(base, name);
                for (const char* file : {"velmora.ini", "velmora"}) {
                    if (disk.isFile(JoinPath(folder, file))) {
                        m_descriptors.push_back(JoinPath(folder, file));
                        break;
                    }
                }
            }
        }
        // Every timing starts from the same warm cache.
        for (const std::string& path : m_descriptors) {
            benchmark::DoNotOptimize(disk.readFile(path));
        }
    }

    std::string m_root;
    std::vector<std::string> m_descriptors;
    bool m_ok = false;
    bool m_remove = true;
};

/// Passes everything to the real file system and notes the path of every file read.
class ReadRecorder final : public ForwardingFileSystem {
public:
    std::vector<std::string> reads;

    std::optional<std::string> readFile(const std::string& path) override
    {
        reads.push_back(path);
        return ForwardingFileSystem::readFile(path);
    }
    std::optional<FilePrefix> readOrdinaryFilePrefix(const std::string& path,
                                                     std::size_t maxBytes) override
    {
        reads.push_back(path);
        return ForwardingFileSystem::readOrdinaryFilePrefix(path, maxBytes);
    }
};

/// A window on the library with the help entry selected, as F2 finds it.
template <typename FileSystem>
struct HelpWindow {
    bench::QuietServices<FileSystem> s;
    std::unique_ptr<frmMain> w;

    /// The report's question is answered for the book form unless a run says otherwise; a
    /// warning is shown on the console.
    HelpWindow()
    {
        s.dialogs.standingQuestionAnswer = IDialogs::Answer::Yes;
        s.dialogs.echo = stderr;
        w = OpenMainWindow(s.services(), Library::instance().root(), true);
        ShowHelp(*w);
    }
};

/// The files that one all-contours report reads, in its order (every listing's descriptors,
/// then each reported module's and dictionary's file once more).
const std::vector<std::string>& ReadsOfOneReport()
{
    static const std::vector<std::string> reads = [] {
        HelpWindow<ReadRecorder> h;
        h.s.fs.reads.clear();
        MakeReport(*h.w);
        return h.s.fs.reads;
    }();
    return reads;
}

void ReadAll(benchmark::State& state, const std::vector<std::string>& paths)
{
    RealFileSystem fs;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += bench::RawReadFiles(fs, paths).bytes;
    }
    state.counters["files"] = static_cast<double>(paths.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

/// The plain read: every module's descriptor, once, as the file system gives its bytes.
void BM_RawReadOfDescriptors(benchmark::State& state)
{
    ReadAll(state, Library::instance().descriptors());
}
BENCHMARK(BM_RawReadOfDescriptors)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The plain read of the files an all-contours report reads, as often as it reads them:
/// with categories every listing reads every descriptor of its folder again.
void BM_RawReadOfTheReportsFiles(benchmark::State& state)
{
    ReadAll(state, ReadsOfOneReport());
}
BENCHMARK(BM_RawReadOfTheReportsFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

/// F2 from the help entry: every contour listed and reported, the page written and opened.
void BM_AllContoursReport(benchmark::State& state)
{
    if (!Library::instance().ok()) {
        state.SkipWithError("the sample library could not be written");
        return;
    }
    HelpWindow<RealFileSystem> h;
    h.s.dialogs.standingQuestionAnswer =
        state.range(0) != 0 ? IDialogs::Answer::Yes : IDialogs::Answer::No;
    for (auto _ : state) {
        MakeReport(*h.w);
    }
    const std::string page =
        JoinPath(Library::instance().root(), ReportPageName(state.range(0) != 0));
    state.counters["page_MB"] = static_cast<double>(std::filesystem::file_size(page)) / 1e6;
    state.counters["contours"] = h.w->Combo1.count() - 1;
    state.SetLabel(state.range(0) != 0 ? "book form" : "archive form");
}
BENCHMARK(BM_AllContoursReport)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The listings alone that the all-contours report makes: every contour in page order.
void BM_AllContoursListings(benchmark::State& state)
{
    HelpWindow<RealFileSystem> h;
    frmMain& w = *h.w;
    for (auto _ : state) {
        for (int contour = 1; contour <= w.Combo1.count() - 2; ++contour) {
            if (!(contours::HasCategories(w.Combo1) && contour == contours::OtherBooks)) {
                ListModules(w, contour);
            }
        }
        ListDictionaries(w);
    }
    state.counters["contours"] = w.Combo1.count() - 1;
}
BENCHMARK(BM_AllContoursListings)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The sections alone, in the book form, from installed lists listed beforehand: the
/// summaries, the book links and the page text, without the listings.
void BM_AllContoursSections(benchmark::State& state)
{
    HelpWindow<RealFileSystem> h;
    frmMain& w = *h.w;
    std::vector<std::pair<int, std::vector<std::string>>> lists;
    std::size_t items = 0;
    for (int contour = 1; contour <= w.Combo1.count() - 2; ++contour) {
        if (!(contours::HasCategories(w.Combo1) && contour == contours::OtherBooks)) {
            ListModules(w, contour);
            lists.emplace_back(contour, w.List1[0].entries());
            items += w.List1[0].entries().size();
        }
    }
    ListDictionaries(w);
    lists.emplace_back(contours::Dictionaries, w.List1[0].entries());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string page;
        for (const auto& [contour, entries] : lists) {
            w.List1[0].assign(entries);
            AppendContourSection(w, contour, state.range(0) != 0, page);
        }
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["page_MB"] = static_cast<double>(bytes) / 1e6;
    state.SetLabel(state.range(0) != 0 ? "book form" : "archive form");
}
BENCHMARK(BM_AllContoursSections)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vmu
