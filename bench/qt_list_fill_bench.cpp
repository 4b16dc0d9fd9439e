// Filling the list widgets as the window does: in one go from the core's sorted entries, and
// following a move row by row. The per-entry cost must stay flat from 1,000 to 50,000 entries.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include <string>
#include <vector>

#include "qt/list_filling.h"
#include "window/controls.h"

namespace {

std::vector<std::string> names(int count)
{
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        entries.push_back("Модуль " + std::to_string(1000000 + i));
    }
    return entries;
}

void BM_FillList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> entries = names(count);
    QListWidget view;
    view.setUniformItemSizes(true);
    view.resize(200, 400);
    view.show();
    for (auto _ : state) {
        vmu::FillList(&view, entries);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view.count());
    }
    state.SetComplexityN(count);
    state.counters["entries_per_s"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FillList)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One entry leaves the list and comes back, as a move and its undo do: two rows of work.
void BM_MoveOneEntry(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    vmu::SortedListBox model;
    model.assign(names(count));
    QListWidget view;
    view.setUniformItemSizes(true);
    vmu::FillList(&view, model.entries());
    (void)model.takeChanges();
    const int middle = count / 2;
    for (auto _ : state) {
        const std::string entry = model.entry(middle);
        model.removeAt(middle);
        vmu::ApplyListChanges(&view, model, model.takeChanges());
        model.add(entry);
        vmu::ApplyListChanges(&view, model, model.takeChanges());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_MoveOneEntry)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
