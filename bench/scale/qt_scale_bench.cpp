// What the user waits for in the window itself, on large libraries (offscreen): start-up to
// the first paint of the largest contour next to an empty window's start-up, choosing the
// shown contour again, selecting an entry (the info pane), a move with F6 in the full
// contour, the title search over all contours (F11 from the help entry) to its results in the
// list, and quick view (F3) of a 5 MB descriptor.
//
//   qt_scale_bench --libraries=DIR --sizes=1000,10000,50000 [benchmark options]
//
// The libraries must be in DIR already (bench/run writes them; core_scale_bench does too).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "events/open_window.h"
#include "qt/qt_main_window.h"
#include "scale/scale_support.h"
#include "search/search_texts.h"
#include "window/contours.h"

extern char** environ;

namespace vmu::scale {
namespace {

std::string g_cache;
std::string g_probe;

/// The fragment F11 looks for: the same as the command line's search row of bench/run.
constexpr const char* kSearchFragment = "толкования";

std::string rootOf(int modules)
{
    return (std::filesystem::path(g_cache) / LibraryName(modules)).string();
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

/// The Qt window over the core on a library, shown and active, with a contour chosen.
struct ShownWindow {
    BenchServices s;
    std::unique_ptr<frmMain> core;
    std::unique_ptr<QtMainWindow> window;

    ShownWindow(const std::string& root, int contour)
    {
        core = OpenMainWindow(s.services(), root, true);
        window = std::make_unique<QtMainWindow>(*core);
        window->placeAsCreated();
        window->show();
        (void)QTest::qWaitForWindowActive(window.get());
        settle();
        choose(contour);
        window->list(0)->setFocus();
        settle();
    }
    ~ShownWindow()
    {
        window.reset();
        core.reset();
    }

    void choose(int contour)
    {
        window->combo()->setCurrentIndex(contour);
        emit window->combo()->activated(contour);
        settle();
    }

    void press(Qt::Key key)
    {
        QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window.get();
        QTest::keyClick(target, key);
        settle();
    }
};

void ChooseContourAgain(benchmark::State& state, int modules)
{
    ShownWindow shown(rootOf(modules), LargestContour());
    for (auto _ : state) {
        shown.choose(LargestContour());
    }
    state.counters["modules"] = modules;
    state.counters["entries"] = shown.window->list(0)->count() + shown.window->list(1)->count();
}

void SelectEntry(benchmark::State& state, int modules)
{
    ShownWindow shown(rootOf(modules), LargestContour());
    QListWidget* list = shown.window->list(0);
    int row = 0;
    for (auto _ : state) {
        row = row == 1 ? 2 : 1;
        list->setCurrentRow(row);
        settle();
    }
    if (shown.core->Text1.text().empty() || shown.core->List1[0].selected != row) {
        state.SkipWithError("the selection did not reach the info pane");
    }
    state.counters["modules"] = modules;
}

void MoveEntry(benchmark::State& state, int modules)
{
    ShownWindow shown(rootOf(modules), LargestContour());
    QListWidget* list = shown.window->list(0);
    list->setCurrentRow(list->count() / 2);
    settle();
    const int installed = shown.core->List1[0].count();
    for (auto _ : state) {
        shown.press(Qt::Key_F6);  // to the reserve
        shown.press(Qt::Key_F6);  // and back
    }
    if (shown.core->List1[0].count() != installed || shown.s.beeper.beeps != 0 ||
        list->count() != installed) {
        state.SkipWithError("a move was refused");
    }
    state.counters["modules"] = modules;
    state.SetLabel("two moves per iteration");
}

// F11 as the user presses it in the help entry, which searches every book contour: the
// dialog answers the query, the results fill the installed and reserve lists and are painted.
void SearchAllContours(benchmark::State& state, int modules, const char* query)
{
    ShownWindow shown(rootOf(modules), LargestContour());
    shown.choose(contours::Help(shown.core->Combo1));
    shown.s.dialogs.standingInputAnswer = query;
    for (auto _ : state) {
        shown.press(Qt::Key_F11);
        shown.window->list(0)->viewport()->repaint();
    }
    const std::string& entry = shown.core->Combo1.entries.back();
    if (shown.window->list(0)->count() == 0 ||
        entry.rfind(search_texts::kResultsEntryPrefix, 0) != 0) {
        state.SkipWithError("F11 listed no results");
    }
    state.counters["modules"] = modules;
    state.counters["found"] = shown.window->list(0)->count() + shown.window->list(1)->count();
}

void QuickViewLarge(benchmark::State& state)
{
    const std::string root = rootOf(0);
    ShownWindow shown(root, LargestContour());
    // The large descriptor's module is the one whose installed descriptor is largest.
    RealFileSystem fs;
    int row = -1;
    std::uintmax_t largest = 0;
    for (int i = 0; i < shown.core->List1[0].count(); ++i) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(
            JoinPath(JoinPath(root, shown.core->List1[0].entry(i)), "velmora.ini"), error);
        if (!error && size > largest) {
            largest = size;
            row = i;
        }
    }
    shown.window->list(0)->setCurrentRow(row);
    settle();
    for (auto _ : state) {
        shown.press(Qt::Key_F3);
        // Up to the first paint of the text, whether or not the event loop has painted it.
        shown.window->textPane()->viewport()->repaint();
        state.PauseTiming();
        const bool shownText = shown.window->textPane()->isVisible() &&
                               shown.window->textPane()->document()->characterCount() > 1000000;
        shown.press(Qt::Key_F10);
        state.ResumeTiming();
        if (!shownText) {
            state.SkipWithError("quick view did not show the descriptor");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(largest);
}

// The floor of quick view: the same file read whole.
void Floor_LargeDescriptor(benchmark::State& state)
{
    RealFileSystem fs;
    std::string path;
    std::uintmax_t largest = 0;
    for (const std::string& name : fs.listSubfolders(rootOf(0))) {
        std::error_code error;
        const std::string candidate = JoinPath(JoinPath(rootOf(0), name), "velmora.ini");
        const std::uintmax_t size = std::filesystem::file_size(candidate, error);
        if (!error && size > largest) {
            largest = size;
            path = candidate;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fs.readFile(path));
    }
    state.counters["bytes"] = static_cast<double>(largest);
}

// ---- Start-up: a fresh process to its first paint ----

double runProbe(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(g_probe.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, g_probe.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double>(end - start).count();
}

void StartUp(benchmark::State& state, const std::vector<std::string>& arguments)
{
    for (auto _ : state) {
        const double seconds = runProbe(arguments);
        if (seconds < 0) {
            state.SkipWithError("the start-up probe failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void registerAll(const std::vector<int>& sizes)
{
    auto timed = [](benchmark::internal::Benchmark* b) {
        return b->Unit(benchmark::kMillisecond)->MinTime(0.2);
    };
    // The rows bench/run gives a verdict: the median of repetitions, each in a window of its
    // own, as one iteration of a large library is all that 0.2 s holds.
    auto repeated = [&timed](benchmark::internal::Benchmark* b, int repetitions = 3) {
        return timed(b)->Repetitions(repetitions)->ReportAggregatesOnly(true);
    };
    benchmark::RegisterBenchmark("StartUp/EmptyWindow",
                                 [](benchmark::State& s) { StartUp(s, {"--empty"}); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(7);
    for (int modules : sizes) {
        benchmark::RegisterBenchmark(("StartUp/Window/" + std::to_string(modules)).c_str(),
                                     [modules](benchmark::State& s) {
                                         StartUp(s, {"--root", rootOf(modules), "--contour",
                                                     std::to_string(LargestContour())});
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(modules >= 50000 ? 3 : 7);
    }
    for (int modules : sizes) {
        std::string n = "/";
        n += std::to_string(modules);
        repeated(benchmark::RegisterBenchmark(
            ("Window/ChooseContourAgain" + n).c_str(),
            [modules](benchmark::State& s) { ChooseContourAgain(s, modules); }));
        timed(benchmark::RegisterBenchmark(
            ("Window/SelectEntry" + n).c_str(),
            [modules](benchmark::State& s) { SelectEntry(s, modules); }));
        timed(benchmark::RegisterBenchmark(
            ("Window/MoveEntry" + n).c_str(),
            [modules](benchmark::State& s) { MoveEntry(s, modules); }));
        repeated(benchmark::RegisterBenchmark(("Window/SearchAllContours" + n).c_str(),
                                              [modules](benchmark::State& s) {
                                                  SearchAllContours(s, modules, kSearchFragment);
                                              }),
                 5);
    }
    timed(benchmark::RegisterBenchmark("Floor/LargeDescriptor", Floor_LargeDescriptor));
    repeated(benchmark::RegisterBenchmark("Window/QuickViewLarge", QuickViewLarge), 7);
}

std::vector<int> parseSizes(const std::string& text)
{
    std::vector<int> sizes;
    std::size_t start = 0;
    while (start <= text.size()) {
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::string sizesText = "1000,10000";
    std::vector<char*> rest;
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
        std::fprintf(stderr, "qt_scale_bench: --libraries=DIR is needed\n");
        return 2;
    }
    const std::vector<int> sizes = parseSizes(sizesText);
    for (int modules : sizes) {
        const std::string root = EnsureLibrary(g_cache, modules);
        if (root.empty()) {
            std::fprintf(stderr, "qt_scale_bench: cannot write the library of %d modules\n",
                         modules);
            return 1;
        }
        WarmUp(root);
    }
    if (EnsureLibrary(g_cache, 0).empty()) {
        std::fprintf(stderr, "qt_scale_bench: cannot write the large-descriptor library\n");
        return 1;
    }
    g_probe =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "startup_probe").string();

    int count = static_cast<int>(rest.size());
    QApplication app(count, rest.data());
    registerAll(sizes);
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
