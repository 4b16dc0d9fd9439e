/*
 * Installs small zip archives into a temporary library and checks the exit status, the printed
 * lines and the files that appear. SetUp writes the archives into a tree of their own; install()
 * turns their names into paths there and builds a command on the library tree. A test adds its
 * options to that command before it calls run(). The expected status is 0 when the archives went
 * in, 1 after a refusal and 2 for wrong usage.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli_runner.h"
#include "library/code_page_1251.h"
#include "platform/zip_reader.h"
#include "support/temp_tree.h"
#include "support/test_window.h"
#include "support/zip_bytes.h"

namespace vmu::test {
namespace {

class InstallCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test meets archives that
        // were never written.
        if (!ZipArchivesSupported()) {
            GTEST_SKIP() << "this build reads no zip archives";
        }
        archives.file("rst.zip",
                      ZipBytes({{"RST/velmora.ini", CodePage1251::encode(TestWindow::descriptor(
                                                        "Синодальный", true, 1))}}));
        // Two folders with a descriptor each make this the archive that is refused for holding
        // more than one module.
        archives.file("two.zip", ZipBytes({{"A/velmora.ini", "d"}, {"B/velmora.ini", "d"}}));
        archives.file("dict.zip", ZipBytes({{"Brock.idx", "Title\r\n"}, {"Brock.htm", "p"}}));
    }

    // The names are a copy and can be rewritten in place.
    Cli install(std::vector<std::string> names) const
    {
        for (std::string& name : names) {
            name = archives.path(name);
        }
        return Cli(library.root(), "install", std::move(names));
    }

    // Kept apart from the archives, so that a snapshot of the library holds only what was
    // installed.
    TempTree library;
    TempTree archives;
};

TEST_F(InstallCommand, InstallsEveryArchiveAndSaysWhere)
{
    const CliResult result = install({"rst.zip", "dict.zip"}).to("reserve").run();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Установлено в резерв: RST\nУстановлено в резерв: Brock.idx\n");
    // In reserve a module's descriptor is called velmora without .ini, and a dictionary lies in
    // Dictionaries/Temp.
    EXPECT_TRUE(library.exists("RST/velmora"));
    EXPECT_TRUE(library.exists("Dictionaries/Temp/Brock.idx"));
}

TEST_F(InstallCommand, RefusesABadArchiveWithALineOfItsOwnAndInstallsTheRest)
{
    const CliResult result = install({"two.zip", "rst.zip", "two.zip"}).run();
    // A refusal sets the status but does not end the run: rst.zip between the two bad ones is
    // still installed. The archive named twice is reported twice, hence two lines.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "Установлено: RST\n");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
    EXPECT_NE(result.err.find("two.zip: в архиве больше одного модуля"), std::string::npos);
    EXPECT_FALSE(library.exists("A"));
}

// The zip of Linux writes the system's UTF-8 names without marking them so.
TEST_F(InstallCommand, AnArchiveOfTheZipProgramInstallsWithItsCyrillicNames)
{
    if (std::system("zip -v >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no zip program here";
    }
    archives.text("src/Новый модуль/velmora.ini", TestWindow::descriptor("Новый", true, 1));
    archives.file("src/Новый модуль/01_Бытие.htm", "<p>1</p>");
    // The shell changes into src first, so the names in the archive begin with the module's
    // folder, and ../new.zip lands where install() looks for it.
    const std::string command =
        "cd '" + archives.path("src") + "' && LC_ALL=C.UTF-8 zip -qr ../new.zip 'Новый модуль'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const CliResult result = install({"new.zip"}).run();

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Установлено: Новый модуль\n");
    EXPECT_EQ(library.read("Новый модуль/velmora.ini"),
              archives.read("src/Новый модуль/velmora.ini"));
    EXPECT_EQ(library.read("Новый модуль/01_Бытие.htm"), "<p>1</p>");
}

TEST_F(InstallCommand, ReplacesOnlyWithReplace)
{
    // A module in reserve already occupies the name RST. When it is replaced, its old descriptor
    // has to go, or the folder would hold both velmora and velmora.ini.
    library.file("RST/velmora", "old");
    const auto before = library.snapshot();
    EXPECT_EQ(install({"rst.zip"}).run().status, 1);
    EXPECT_EQ(library.snapshot(), before);
    Cli replacing = install({"rst.zip"});
    // Cli has no chained method for this option, so the field is set directly.
    replacing.request.replace = true;
    EXPECT_EQ(replacing.run().status, 0);
    EXPECT_TRUE(library.exists("RST/velmora.ini"));
    EXPECT_FALSE(library.exists("RST/velmora"));
}

TEST_F(InstallCommand, WithoutAnArchiveIsAUsageError)
{
    EXPECT_EQ(Cli(library.root(), "install").run().status, 2);
    // An option that the command does not take is wrong usage as well.
    Cli listing(library.root(), "list");
    listing.request.replace = true;
    EXPECT_EQ(listing.run().status, 2);
}

}  // namespace
}  // namespace vmu::test
