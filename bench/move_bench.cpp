// Moving one module back and forth in a contour of 1,000 and of 10,000 modules. A move costs
// its few file operations and a sorted insert and removal in the lists, never a new listing,
// so the figures must not grow with the contour. The listing of the same contour is measured
// beside it for scale.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bench_support.h"
#include "events/open_window.h"
#include "listing/contour_listing.h"
#include "platform/forwarding_file_system.h"
#include "platform/services.h"
#include "window/frm_main.h"
#include "window/keys.h"

namespace fs = std::filesystem;

namespace vmu {
namespace {

/// The real file system, counting reads and listings; the disk flush can be left out to
/// see the list work alone.
class BenchFileSystem final : public ForwardingFileSystem {
public:
    bool flushToDisk = true;
    long reads = 0;
    long listings = 0;

    std::vector<std::string> listFiles(const std::string& f, const std::string& s) override
    {
        ++listings;
        return ForwardingFileSystem::listFiles(f, s);
    }
    std::vector<std::string> listSubfolders(const std::string& f) override
    {
        ++listings;
        return ForwardingFileSystem::listSubfolders(f);
    }
    std::optional<std::string> readFile(const std::string& p) override
    {
        ++reads;
        return ForwardingFileSystem::readFile(p);
    }
    std::optional<FilePrefix> readOrdinaryFilePrefix(const std::string& p,
                                                     std::size_t maxBytes) override
    {
        ++reads;
        return ForwardingFileSystem::readOrdinaryFilePrefix(p, maxBytes);
    }
    bool flushFile(const std::string& p) override
    {
        return !flushToDisk || ForwardingFileSystem::flushFile(p);
    }
};

/// A Velmora root with the given number of Bible modules, made once per size and removed
/// at exit.
class BenchLibrary {
public:
    explicit BenchLibrary(int modules)
    {
        m_root = fs::temp_directory_path() / ("vmu-move-bench-" + std::to_string(modules));
        fs::remove_all(m_root);
        for (int i = 0; i < modules; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Module%05d", i);
            const fs::path folder = m_root / name;
            fs::create_directories(folder);
            std::FILE* file = std::fopen((folder / "velmora.ini").string().c_str(), "wb");
            const std::string text = std::string("BibleName = Bible ") + name +
                                     "\r\nBible = Y\r\nOldTestament = Y\r\nNewTestament = Y\r\n"
                                     "Apocrypha = N\r\nBookQty = 66\r\n";
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        fs::create_directories(m_root / "Dictionaries" / "Temp");
    }
    ~BenchLibrary()
    {
        std::error_code error;
        fs::remove_all(m_root, error);
    }
    std::string root() const { return m_root.string(); }

    static BenchLibrary& of(int modules)
    {
        static std::map<int, std::unique_ptr<BenchLibrary>> libraries;
        auto& library = libraries[modules];
        if (!library) {
            library = std::make_unique<BenchLibrary>(modules);
        }
        return *library;
    }

private:
    fs::path m_root;
};

/// The window on a library, showing the Bibles with the middle module selected.
struct BenchWindow {
    bench::QuietServices<BenchFileSystem> s;
    std::unique_ptr<frmMain> w;

    explicit BenchWindow(const std::string& root)
    {
        w = OpenMainWindow(s.services(), root, true);
        ShowWithoutScreen(*w);
        w->onComboUserChoice(1);
        w->takeInjectedKeys();
        w->setFocus(Control::List0);
        w->onListUserSelect(0, w->List1[0].count() / 2);
    }
};

void BM_MoveBackAndForth(benchmark::State& state, bool flushToDisk)
{
    const int modules = static_cast<int>(state.range(0));
    BenchWindow b(BenchLibrary::of(modules).root());
    b.s.fs.flushToDisk = flushToDisk;
    const long readsBefore = b.s.fs.reads;
    const long listingsBefore = b.s.fs.listings;
    for (auto _ : state) {
        b.w->onKeyDown(keys::F6);  // to the reserve
        b.w->onKeyDown(keys::F6);  // and back
    }
    if (b.s.beeper.beeps != 0 || !b.s.dialogs.warnings.empty() ||
        b.w->List1[0].count() != modules) {
        state.SkipWithError("a move was refused");
    }
    state.counters["reads_per_move"] = static_cast<double>(b.s.fs.reads - readsBefore) /
                                       (2.0 * static_cast<double>(state.iterations()));
    state.counters["listings"] = static_cast<double>(b.s.fs.listings - listingsBefore);
    state.SetLabel(std::to_string(modules) + " modules, two moves per iteration");
}

void BM_ListContourForScale(benchmark::State& state)
{
    const int modules = static_cast<int>(state.range(0));
    BenchWindow b(BenchLibrary::of(modules).root());
    for (auto _ : state) {
        ListModules(*b.w, 1);
    }
    state.SetLabel(std::to_string(modules) + " modules, one listing per iteration");
}

BENCHMARK_CAPTURE(BM_MoveBackAndForth, WithDiskFlush, true)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MoveBackAndForth, WithoutDiskFlush, false)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListContourForScale)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vmu
