#pragma once

#include <cstdint>
#include <string>

namespace vmu {

class IFileSystem;

/// Writes a made-up but realistic Velmora tree (modules, reserve modules, dictionaries,
/// categories, a user folder) for demos, tests and benchmarks. The same seed and options
/// always give the same bytes, on every platform and standard library.
class SampleLibrary {
public:
    /// The defaults are those of forModules(60).
    struct Options {
        std::uint32_t seed = 1;
        int bibles = 9;
        int otherBooks = 42;
        int commentaries = 9;
        /// Percent of each kind of module, and of the dictionaries, that sits in reserve.
        int reserveShare = 20;
        int dictionaries = 12;
        /// Books in every module; 0 means 66 for Bibles and 1..30 at random for the rest.
        int booksPerModule = 0;
        /// Writes a page file for every book a descriptor lists; without them a tree of many
        /// thousand modules takes one file per module instead of dozens (the listing, the
        /// search and the report read descriptors only).
        bool bookPages = true;
        bool withCategories = true;
        /// When above 0, one more installed module whose descriptor has exactly this many
        /// bytes (or its smallest possible size, when that is larger).
        int largeDescriptorBytes = 0;
        std::string userName = "reader";
        /// Writes Velmora.exe into the root, a shell script that stands in for the host
        /// program and shows which module it was asked to open. Only where a script can be
        /// started under that name: not on Windows, where nothing is written for it.
        bool hostStandIn = false;

        /// About 15% Bibles, 70% other books and 15% commentaries, and a dictionary for
        /// every five modules (2000 at most).
        static Options forModules(int total);
    };

    /// What a write produced; the module counts include the large-descriptor module.
    struct Summary {
        int installedModules = 0;
        int reserveModules = 0;
        int installedDictionaries = 0;
        int reserveDictionaries = 0;
        long long files = 0;
        long long bytes = 0;
    };

    /// Writes the tree below root, creating root and its folders as needed. Existing files
    /// of the same names are replaced; nothing else is removed. False when any folder or
    /// file could not be written.
    static bool write(IFileSystem& fs, const std::string& root, const Options& options);
    static bool write(IFileSystem& fs, const std::string& root, const Options& options,
                      Summary& summary);

    /// How many of count items go to reserve at the given percent (rounded to nearest).
    static int reserveCount(int count, int reserveShare);
};

}  // namespace vmu
