// The window's start-up with a long categories.lst, and the ticks of a module in every one
// of its categories.
//
// The load reads the list into the contour list and the check list of the category editing.
// This measures the load (the list read and offered, the dictionaries listed) on libraries that
// hold a categories.lst of 1,000 up to 100,000 lines, and prints the time per line of the
// list, which stays level when the load is linear in the list's length (beyond the 10,000
// names offered the rest are only counted). The ticks (F3 while the category editing is
// shown) are measured for a book whose category line names every category of the list.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "bench_support.h"
#include "categories/category_ticks.h"
#include "events/open_window.h"
#include "library/code_page_1251.h"
#include "platform/path_join.h"
#include "platform/process_id.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/keys.h"

namespace vmu {
namespace {

// One root folder per list length, written on first use below a temporary folder that goes
// when the process ends.
class CategoryRoots {
public:
    ~CategoryRoots()
    {
        if (!m_base.empty()) {
            std::error_code error;
            std::filesystem::remove_all(m_base, error);
        }
    }

    const std::string& of(int lines)
    {
        std::string& root = m_roots[lines];
        if (root.empty()) {
            root = make(lines);
        }
        return root;
    }

private:
    std::string make(int lines)
    {
        if (m_base.empty()) {
            m_base = std::filesystem::temp_directory_path() /
                     ("vmu-category-bench-" + std::to_string(CurrentProcessId()));
        }
        const std::filesystem::path root = m_base / std::to_string(lines);
        std::filesystem::create_directories(root / "Dictionaries" / "Temp");
        std::filesystem::create_directories(root / "Book");
        std::string list;
        std::string line = "Categories = |";
        for (int i = 0; i < lines; ++i) {
            const std::string name = "Категория " + std::to_string(i);
            list += name + "\r\n";
            line += name + "|";
        }
        bench::QuietServices<> s;
        s.fs.writeFile(JoinPath(bench::Utf8Of(root), "categories.lst"), CodePage1251::encode(list));
        s.fs.writeFile(JoinPath(bench::Utf8Of(root / "Book"), "velmora.ini"),
                       CodePage1251::encode("BibleName = Book\r\nBible = N\r\n" + line +
                                            "\r\nBookQty = 1\r\n"));
        return bench::Utf8Of(root);
    }

    std::filesystem::path m_base;
    std::map<int, std::string> m_roots;
};

CategoryRoots& roots()
{
    static CategoryRoots instance;
    return instance;
}

void BM_StartUpWithCategoryList(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string& root = roots().of(lines);
    bench::QuietServices<> s;
    for (auto _ : state) {
        const std::unique_ptr<frmMain> w = OpenMainWindow(s.services(), root, true);
        benchmark::DoNotOptimize(w->Combo1.entries.data());
    }
    state.counters["lines"] = lines;
    state.counters["per_line"] =
        benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_StartUpWithCategoryList)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(25000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_TicksOfABookInEveryCategory(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string& root = roots().of(lines);
    bench::QuietServices<> s;
    const std::unique_ptr<frmMain> window = OpenMainWindow(s.services(), root, true);
    frmMain& w = *window;
    w.onComboUserChoice(contours::OtherBooks);
    w.onKeyDown(keys::F8);
    if (!w.lstCheck.visible) {
        state.SkipWithError("the category editing did not open");
        return;
    }
    for (auto _ : state) {
        TickCategories(w);
        benchmark::DoNotOptimize(w.lstCheck.items.data());
    }
    state.counters["names"] = lines;
    state.counters["per_name"] =
        benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TicksOfABookInEveryCategory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vmu
