// The contents page as a browser shows it: headless Chromium loads the page that F2 wrote and
// dumps the DOM it built, which must hold the titles and the Cyrillic text as written.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "library/code_page_1251.h"
#include "report/html_escape.h"
#include "report_library.h"
#include "window/contours.h"
#include "window/keys.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace vmu::test {
namespace {

#ifdef _WIN32
// Chromium is driven here through POSIX process calls; on Windows the page goes unchecked.
std::optional<std::string> FindChromium()
{
    return std::nullopt;
}
std::string DumpDom(const std::string&, const std::string&, bool)
{
    return {};
}
#else

/// The chromium executable on PATH, or nothing.
std::optional<std::string> FindChromium()
{
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return std::nullopt;
    }
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/chromium";
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

/// Runs headless Chromium on a page with a fixed argument list and gives what it printed
/// (the serialised DOM); empty text when it failed or took longer than a minute.
std::string DumpDom(const std::string& chromium, const std::string& pagePath, bool allowFileAccess)
{
    TempTree profile;  // a fresh profile for every run
    std::vector<std::string> args = {chromium,
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile.root()};
    if (::geteuid() == 0) {
        args.push_back("--no-sandbox");  // Chromium refuses to run as root with its sandbox
    }
    if (allowFileAccess) {
        args.push_back("--allow-file-access-from-files");
    }
    args.push_back("--dump-dom");
    args.push_back("file://" + UrlPath(pagePath, true));

    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // Its own process group, so that a run that hangs can be ended with all its helpers.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, chromium.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {};
    }

    std::string dom;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd ready{out[0], POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[65536];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        dom.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    if (timedOut) {
        ::kill(-pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return timedOut ? std::string{} : dom;
}
#endif

class ChromiumRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<std::string> found = FindChromium();
        if (!found) {
#ifdef _WIN32
            GTEST_SKIP() << "the page is rendered with chromium on Linux only";
#else
            GTEST_SKIP()
                << "chromium is not on PATH: install Debian's chromium package to check how the "
                   "contents page renders";
#endif
        }
        m_chromium = *found;
    }

    /// Makes the page with F2 (from the help entry when contour is -1) in the given form.
    static void MakePage(TestWindow& t, int contour, IDialogs::Answer form)
    {
        t.start();
        if (contour < 0) {
            t.input().press(keys::F1);
        } else {
            t.input().chooseContour(contour);
        }
        t.dialogs.questionAnswers.push_back(form);
        t.input().press(keys::F2);
    }

    std::string m_chromium;
};

TEST_F(ChromiumRender, AllContoursPage_ShowsTheTitlesAndTheCyrillicTextAsWritten)
{
    TestWindow t;
    BuildSmallLibrary(t, true);
    t.module("Evil", DescriptorText(BookHeader("<script>alert('x')</script> & Co", 1),
                                    {{"e.htm", "<b>Злой</b>", ""}}));
    MakePage(t, -1, IDialogs::Answer::Yes);
    ASSERT_TRUE(t.tree.exists("index.html"));

    const std::string dom = DumpDom(m_chromium, t.tree.path("index.html"), false);

    ASSERT_FALSE(dom.empty()) << "chromium printed nothing";
    for (const char* text :
         {"<h2>Библии</h2>", "Синодальный перевод <i>(ВЗ, НЗ, 2 книги, Русский)</i>",
          "<h2>    Толкования</h2>", "Толковая Библия", "<h2>    Вне категорий</h2>",
          "Сборник гимнов", "<h2>Комментарии</h2>", "Комментарий на Матфея <i>(Русский)</i>",
          "<h2>Словари</h2>", ">Bible names</a> <i>(3 слова)</i>", ">Стронг</a> <i>(1 слово)</i>",
          ">Быт</a>", ">Исх</a>"}) {
        EXPECT_NE(dom.find(text), std::string::npos) << text << "\n" << dom;
    }
    // The injected markup stays text: escaped in the DOM, no script element, no bold element.
    EXPECT_NE(dom.find("&lt;script&gt;alert('x')&lt;/script&gt; &amp; Co"), std::string::npos)
        << dom;
    EXPECT_NE(dom.find("&lt;b&gt;Злой&lt;/b&gt;"), std::string::npos) << dom;
    EXPECT_EQ(dom.find("<script"), std::string::npos) << dom;
    EXPECT_EQ(dom.find("<b>"), std::string::npos) << dom;
}

TEST_F(ChromiumRender, PageOfLatinBooksWithLittleCyrillic_IsNotGarbled)
{
    // Among many Latin book names the few Cyrillic words are too sparse for the browser to
    // guess the code page; the page has to declare it.
    TestWindow t;
    t.tree.text("categories.lst", "Study\r\n");
    for (int m = 0; m < 10; ++m) {
        std::vector<Book> books;
        for (int b = 1; b <= 66; ++b) {
            books.push_back(
                {"b" + std::to_string(b) + ".htm", "Book number " + std::to_string(b), ""});
        }
        t.module("Mod" + std::to_string(m),
                 DescriptorText(BookHeader("Mod" + std::to_string(m), 66, {}, "|Study|"), books));
    }
    MakePage(t, 3, IDialogs::Answer::Yes);

    const std::string dom = DumpDom(m_chromium, t.tree.path("index.html"), false);

    ASSERT_FALSE(dom.empty()) << "chromium printed nothing";
    EXPECT_NE(dom.find("Mod0 <i>(66 книг)</i>"), std::string::npos) << dom.substr(0, 400);
    EXPECT_NE(dom.find("Mod9 <i>(66 книг)</i>"), std::string::npos);
}

TEST_F(ChromiumRender, BookLinksOpenTheFilesOnDisk)
{
    // The book links join folder and file with a backslash and carry names percent-encoded;
    // the browser resolves each to the book's file. A copy of the page with a probe script
    // beside it fetches every link and writes what it got into the DOM.
    TestWindow t;
    BuildSmallLibrary(t, false);
    t.module("Книга мудрости",
             DescriptorText(BookHeader("Мудрость", 1), {{"глава 1#a.htm", "Глава", ""}}));
    t.tree.file("RST/01_gen.htm", "GEN");
    t.tree.file("RST/02_exo.htm", "EXO");
    t.tree.file("Commentaries/Matthew/mt.htm", "MT");
    t.tree.file("Книга мудрости/глава 1#a.htm", "WISDOM");
    t.tree.file("Dictionaries/Names.htm", "NAMES");
    MakePage(t, -1, IDialogs::Answer::Yes);
    std::string page = t.tree.read("index.html");
    const std::string probe =
        "<script>for (const a of document.links) { let got = 'missing'; try { const r = new "
        "XMLHttpRequest(); "
        "r.open('GET', a.href, false); r.send(); got = r.responseText; } catch (e) {} "
        "document.body.append('@@' + a.textContent + '=' + got + '@@'); }</script>";
    page.insert(page.rfind("</body>"), probe);
    t.tree.file("probe.html", page);

    const std::string dom = DumpDom(m_chromium, t.tree.path("probe.html"), true);

    ASSERT_FALSE(dom.empty()) << "chromium printed nothing";
    for (const char* seen : {"@@Быт=GEN@@", "@@Исх=EXO@@", "@@Матфей=MT@@", "@@Глава=WISDOM@@",
                             "@@Bible names=NAMES@@"}) {
        EXPECT_NE(dom.find(seen), std::string::npos) << seen << "\n" << dom;
    }
}

}  // namespace
}  // namespace vmu::test
