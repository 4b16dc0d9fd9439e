// Random bytes taken as a zip archive and installed into an empty library: whatever the
// archive holds, nothing is written outside the library, nothing there is a link, no
// temporary file or folder stays, and a refused archive leaves the library empty.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "fuzz_check.h"
#include "operations/install_archive.h"
#include "platform/real_file_system.h"
#include "platform/temporary_names.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path base;
    fs::path library;
    fs::path archive;

    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "vmu-fuzz-install-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        base = pattern;
        library = base / "library";
        archive = base / "archive.zip";
        // The lock and the journal stay in the scratch folder too.
        fs::create_directories(base / "state");
        fs::create_directories(base / "data");
        ::setenv("VMU_STATE_DIR", (base / "state").c_str(), 1);
        ::setenv("VMU_DATA_DIR", (base / "data").c_str(), 1);
    }
};

const Scratch& scratch()
{
    static const Scratch instance;
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Scratch& s = scratch();
    std::error_code error;
    fs::remove_all(s.library, error);
    fs::create_directories(s.library);
    {
        std::ofstream out(s.archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vmu::RealFileSystem files;
    const bool toReserve = size > 0 && (data[size - 1] & 1) != 0;
    const vmu::InstallOutcome done =
        vmu::InstallArchive(files, s.library.string(), s.archive.string(), toReserve,
                            [](const std::string&) { return true; });

    // The scratch folder holds what it held: the archive, the library, the state and data.
    const std::set<std::string> expected{"archive.zip", "data", "library", "state"};
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(s.base)) {
        found.insert(entry.path().filename().string());
    }
    FUZZ_CHECK(found == expected);
    std::size_t items = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(s.library)) {
        FUZZ_CHECK(!entry.is_symlink());
        FUZZ_CHECK(!vmu::IsTemporaryName(entry.path().filename().string()));
        ++items;
    }
    if (!done.installed()) {
        FUZZ_CHECK(items == 0);
    }
    return 0;
}
