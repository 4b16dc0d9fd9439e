// Writes the libraries of the scale benchmarks, and runs one piece of work once for a
// profiler (valgrind --tool=callgrind counts its instructions):
//
//   bench_tool generate CACHE SIZE...        SIZE modules each, 0 for the 5 MB descriptor one
//   bench_tool listing ROOT [CONTOUR...]     start-up, then each contour listed once (the
//                                            other books by default)
//   bench_tool search ROOT QUERY             the title search of QUERY from the help entry
//   bench_tool report ROOT [book|archive]    the report of all contours, both forms by default
//   bench_tool floor ROOT                    the raw read of every descriptor once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "listing/contour_listing.h"
#include "report/report_driver.h"
#include "scale/scale_support.h"
#include "search/title_search.h"
#include "window/contours.h"

namespace {

using namespace vmu;
using namespace vmu::scale;

int usage()
{
    std::fputs(
        "usage: bench_tool generate CACHE SIZE... | listing ROOT | search ROOT QUERY |\n"
        "       report ROOT [book|archive] | floor ROOT\n",
        stderr);
    return 2;
}

int generate(const std::string& cache, int count, char** sizes)
{
    for (int i = 0; i < count; ++i) {
        const int modules = std::atoi(sizes[i]);
        const std::string root = EnsureLibrary(cache, modules);
        if (root.empty()) {
            std::fprintf(stderr, "bench_tool: cannot write %s\n", LibraryName(modules).c_str());
            return 1;
        }
        std::printf("%s\n", root.c_str());
    }
    return 0;
}

// The contours given, or the other books (the largest contour) when none is.
int listing(const std::string& root, int count, char** contourArgs)
{
    BenchWindow b(root);
    long entries = 0;
    std::vector<int> chosen;
    for (int i = 0; i < count; ++i) {
        chosen.push_back(std::atoi(contourArgs[i]));
    }
    if (chosen.empty()) {
        chosen.push_back(LargestContour());
    }
    for (int contour : chosen) {
        if (contour == contours::Dictionaries) {
            ListDictionaries(*b.w);
        } else {
            ListModules(*b.w, contour);
        }
        entries += b.w->List1[0].count() + b.w->List1[1].count();
    }
    std::printf("entries listed: %ld\n", entries);
    return 0;
}

int search(const std::string& root, const std::string& query)
{
    BenchWindow b(root);
    b.w->selectContour(contours::Help(b.w->Combo1));
    b.s.dialogs.standingInputAnswer = query;
    SearchTitles(*b.w);
    std::printf("found: %d\n", b.w->List1[0].count() + b.w->List1[1].count());
    return 0;
}

int report(const std::string& root, const std::string& form)
{
    BenchWindow b(root);
    b.w->selectContour(contours::Help(b.w->Combo1));
    for (const bool allBooks : {true, false}) {
        if ((allBooks && form == "archive") || (!allBooks && form == "book")) {
            continue;
        }
        b.s.dialogs.standingQuestionAnswer =
            allBooks ? IDialogs::Answer::Yes : IDialogs::Answer::No;
        MakeReport(*b.w);
        std::remove(JoinPath(root, ReportPageName(allBooks)).c_str());
    }
    std::printf("pages opened: %zu\n", b.s.shell.opened.size());
    return 0;
}

int floor(const std::string& root)
{
    RealFileSystem fs;
    const RawRead read = RawReadBookDescriptors(fs, root);
    std::printf("descriptors: %zu, bytes: %zu\n", read.files, read.bytes);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return usage();
    }
    const std::string command = argv[1];
    const std::string path = argv[2];
    if (command == "generate") {
        return generate(path, argc - 3, argv + 3);
    }
    if (command == "listing") {
        return listing(path, argc - 3, argv + 3);
    }
    if (command == "search" && argc >= 4) {
        return search(path, argv[3]);
    }
    if (command == "report") {
        return report(path, argc >= 4 ? argv[3] : "both");
    }
    if (command == "floor") {
        return floor(path);
    }
    return usage();
}
