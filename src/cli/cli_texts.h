/*
 * Builds the command line's own Russian texts: refusals, results, usage errors and the help. The
 * functions only join strings; they print nothing, keep no state and leave the exit status to
 * their callers. The texts come without a closing line break, except for the help, which is a
 * whole block. Fixed texts are constants, and those that need a name or a path are functions.
 * CommandsOfTheHelp cuts its block out of Help, so the layout of that text matters to it.
 */
#pragma once

#include <string>
#include <string_view>

#include "window/captions.h"

/// Every text the command line writes of its own; the window's texts (titles, warnings,
/// the info line) are passed on as the window shows them.
namespace vmu::cli::cli_texts {

// The quotes show where a name starts and ends, which matters for names with blanks and for an
// empty one, shown as «».
inline std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

/// A root folder that is not there, for a command and for the window's own start alike.
inline std::string NoRoot(std::string_view root)
{
    return "нет такой папки: " + std::string(root);
}
/// Started without --root where neither the program's folder is a Velmora tree nor a library
/// was chosen in the window before.
inline constexpr const char* NoLibrary =
    "не найдена библиотека Velmora: укажите её папку: --root DIR";
/// The same when the library chosen before is no longer there.
inline std::string RememberedLibraryGone(std::string_view folder)
{
    return "библиотеки, выбранной в прошлый раз, больше нет: " + std::string(folder) +
           "; укажите папку Velmora: --root DIR";
}
inline std::string NoContour(std::string_view name)
{
    // The hint about numbers helps with names made of digits: with twelve contours "12" is looked
    // up as a number and refused, even if an entry is called 12.
    return "нет контура " + Quoted(name) +
           " (контур называют его текстом в списке контуров или номером от 0)";
}
inline std::string NoCategoryContour(std::string_view name)
{
    return "нет категории " + Quoted(name) + " в списке контуров";
}
// Arises in FindContour when two entries differ only in letter case and neither matches as typed;
// a number then picks one.
inline std::string AmbiguousContour(std::string_view name)
{
    return Quoted(name) + " называет несколько контуров; укажите номер контура";
}
// FindContour finds the help entry like any other; ChooseListedContour refuses it with this text,
// knowing it by its place at the end of the list.
inline constexpr const char* HelpHasNoList = "у справки нет списков модулей";
// The sentence names the contour first, the parameters the item first. Both are string_view, so
// swapped arguments would compile and only the message would be wrong. CategoriesRefused has the
// same order.
inline std::string NoItem(std::string_view name, std::string_view contour)
{
    return "в контуре " + Quoted(contour) + " нет " + Quoted(name);
}

// move
inline std::string InBothLists(std::string_view name)
{
    return Quoted(name) + " есть и в установленных, и в резерве; укажите, куда переносить: --to";
}
inline std::string AlreadyInstalled(std::string_view name)
{
    return Quoted(name) + " уже в установленных";
}
inline std::string AlreadyInReserve(std::string_view name)
{
    return Quoted(name) + " уже в резерве";
}
inline std::string MoveRefused(std::string_view name)
{
    return "перенос " + Quoted(name) + " отклонён";
}
inline std::string NotMoved(std::string_view name)
{
    return Quoted(name) + " не перенесён";
}
inline std::string Installed(std::string_view name, bool toReserve)
{
    // The brackets keep the choice together: without them "+" would bind first and the text for
    // the reserve would lose its name. The same holds for Moved.
    return (toReserve ? "Установлено в резерв: " : "Установлено: ") + std::string(name);
}
inline std::string InstallNotDone(std::string_view archive, std::string_view reason)
{
    return std::string(archive) + ": " + std::string(reason);
}
inline constexpr const char* InstallExists =
    "модуль или словарь этого имени уже есть (заменить: --replace)";
inline std::string Moved(std::string_view name, bool toReserve)
{
    return (toReserve ? "В резерв: " : "В установленные: ") + std::string(name);
}

// search
inline constexpr const char* QueryTooShort = "запрос должен быть не короче двух знаков";
inline constexpr const char* NothingSearched =
    "в словарях поиск не ведётся; для поиска по всем контурам поставьте в конце запроса %";
inline constexpr const char* SearchNotRun = "поиск не выполнен";

// report
inline std::string ReportNotWritten(std::string_view path)
{
    return "оглавление не записано: " + std::string(path);
}
// The text promises that the file is unchanged, so it fits only a failure that left the old
// content in place.
inline std::string OutputNotWritten(std::string_view path)
{
    return "не удалось записать файл, он не изменён: " + std::string(path);
}

// pack
inline constexpr const char* OutputFolderRequired = "нужна папка --output DIR";
inline constexpr const char* ArchivesUnsupported = "Архивы в этой сборке не поддерживаются";
// The items come as one ready-made string; joining several archive names is left to the caller. As
// in OutputNotWritten, the text vouches that the earlier files are whole.
inline std::string ArchivesNotWritten(std::string_view items)
{
    return "не записаны архивы (прежние файлы целы): " + std::string(items);
}

// categories and language
inline std::string UnknownCategory(std::string_view name)
{
    return "в categories.lst нет категории " + Quoted(name);
}
// AttemptSetCategories uses this only when the window refused without a warning; otherwise the
// warning is shown instead. LanguageRefused is used in the same way.
inline std::string CategoriesRefused(std::string_view name, std::string_view contour)
{
    return "в контуре " + Quoted(contour) + " категории " + Quoted(name) + " не правятся";
}
inline std::string LanguageRefused(std::string_view name)
{
    return "язык " + Quoted(name) + " не изменён";
}
// The value is printed as it is passed, bars included: "Name: Categories = |a|b|". With no
// category ticked the line ends after the equals sign and a blank.
inline std::string CategoriesSet(std::string_view name, std::string_view value)
{
    return std::string(name) + ": Categories = " + std::string(value);
}
inline std::string LanguageSet(std::string_view name, std::string_view value)
{
    return std::string(name) + ": // Language = " + std::string(value);
}
inline constexpr const char* NotDone = "не выполнено";

// usage
/// An unknown command, the commands there are, and the closest of them when one is near.
inline std::string UnknownCommand(std::string_view name, std::string_view commands,
                                  std::string_view closest)
{
    std::string text =
        "нет такой команды: " + std::string(name) + " (команды: " + std::string(commands) + ")";
    // An empty closest means that no command is near, and the question is left out. With "lst" and
    // "list" the text ends in "; может быть, list?".
    if (!closest.empty()) {
        text += "; может быть, " + std::string(closest) + "?";
    }
    return text;
}
inline std::string Usage(std::string_view usage)
{
    // The program and --root stand here for all commands, so usage starts with the command's own
    // name.
    return "вызов: vmu [--root DIR] " + std::string(usage);
}
inline std::string OptionNotTaken(std::string_view option)
{
    return "у этой команды нет параметра " + std::string(option);
}
inline constexpr const char* ToValues = "--to: installed или reserve";
inline constexpr const char* FormValues = "--form: book или archive";
inline constexpr const char* FormRequired = "нужен параметр --form book|archive";
// "--output=" parses as an empty value, unlike "--output" at the end of the line, which gives
// MissingValue. The same goes for --root.
inline constexpr const char* EmptyOutput = "--output: нужно имя файла";
inline constexpr const char* EmptyRoot = "--root: нужно имя папки";
inline constexpr const char* CategoryAndIn = "--category и --in называют контур оба; укажите одно";
// Gets the bare name: "--foo=1" is shown as «foo» and "-hx" as «x». The parser passes MissingValue
// and UnexpectedValue theirs with the dashes.
inline std::string UnknownOption(std::string_view name)
{
    return "Неизвестный параметр " + Quoted(name) + ".";
}
inline std::string MissingValue(std::string_view option)
{
    return "Отсутствует значение после " + Quoted(option) + ".";
}
inline std::string UnexpectedValue(std::string_view option)
{
    return "Неожиданное значение после " + Quoted(option) + ".";
}

/// The text of --help; the program as it was started.
inline std::string Help(std::string_view program)
{
    // The list entry for Bibles is put in from its constant, so the example follows when the
    // entry's text changes. The heading "Команды:" and the empty line after the commands are marks
    // for CommandsOfTheHelp; an empty line inside the block would cut its copy short.
    return "Использование: " + std::string(program) +
           " [параметры] COMMAND [ARGUMENT...]\n"
           "Менеджер модулей Velmora: команды без окна.\n"
           "\n"
           "Параметры:\n"
           "  --root <DIR>              Корневая папка Velmora. Без неё: папка программы,\n"
           "                            если в ней Velmora, иначе библиотека, выбранная\n"
           "                            в окне в прошлый раз.\n"
           "  --json                    Вывод в JSON (list, info, search, categories).\n"
           "  --to <installed|reserve>  move: куда переносить; перенос в другую сторону\n"
           "                            отклоняется.\n"
           "  --in <CONTOUR>            search: контур, в котором искать.\n"
           "  --category <NAME>         Категория по имени вместо CONTOUR (у search -\n"
           "                            вместо --in).\n"
           "  --form <book|archive>     report: ссылки на все книги или на zip-архивы.\n"
           "  --output <FILE>           report: записать оглавление в FILE, а не в корневую\n"
           "                            папку (- : на стандартный вывод).\n"
           "                            pack: папка DIR для оглавления и архивов.\n"
           "  --replace                 install: заменить модуль или словарь того же имени.\n"
           "  -h, --help                Эта справка.\n"
           "  --version                 Версия программы.\n"
           "\n"
           "Аргументы:\n"
           "  command                   Команда (см. ниже).\n"
           "\n"
           "Команды:\n"
           "  list [CONTOUR]                  установленные и резервные модули контура\n"
           "  info CONTOUR NAME               строка сведений о модуле или словаре\n"
           "  move CONTOUR NAME... [--to installed|reserve]\n"
           "                                  перенос, как по F6, каждого названного\n"
           "  search QUERY [--in CONTOUR]     поиск в заголовках, как по F11 (без --in по всем\n"
           "                                  контурам книг)\n"
           "  report [CONTOUR|all] --form book|archive [--output FILE]\n"
           "                                  оглавление, как по F2 (без контура - всех контуров)\n"
           "  pack [CONTOUR|all] --output DIR оглавление для архива и zip-архив каждого модуля\n"
           "                                  и словаря рядом с ним, в папке DIR\n"
           "  categories                      список категорий из categories.lst\n"
           "  set-categories CONTOUR NAME \"|a|b|\"\n"
           "                                  категории книги, как по F8\n"
           "  set-language NAME TEXT          язык Библии, как по F8\n"
           "  install FILE.zip... [--to installed|reserve] [--replace]\n"
           "                                  установка модулей и словарей из архивов, как Ctrl+I\n"
           "  undo | redo                     отменить последнее изменение или повторить\n"
           "                                  отменённое, как Ctrl+Z и Ctrl+Shift+Z\n"
           "\n"
           "Контур называют его текстом в списке контуров (\"" +
           std::string(contour_entries::Bibles) +
           "\", имя категории) или номером\n"
           "от 0 (0 - словари); аргумент из цифр - всегда номер. Категорию называют и так:\n"
           "--category NAME вместо CONTOUR (только по имени). Код выхода: 0 - выполнено;\n"
           "1 - нет такого контура или модуля, либо действие отклонено; 2 - ошибка вызова.\n"
           "Аргумент, начинающийся с -, ставят после --.\n";
}

/// The commands of the help, as the window's --help names them after its own options.
inline std::string CommandsOfTheHelp()
{
    const std::string help = Help("vmu");
    constexpr std::string_view kHeading = "Команды:\n";
    const std::size_t start = help.find(kHeading);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t first = start + kHeading.size();
    // Everything up to the empty line is kept with one line break: end is the first of the two,
    // and the + 1 takes it in. If no empty line follows, the text runs to the end of the help.
    const std::size_t end = help.find("\n\n", first);
    return "\nКоманды без окна (vmu help: их параметры):\n" +
           help.substr(first, end == std::string::npos ? std::string::npos : end + 1 - first);
}

}  // namespace vmu::cli::cli_texts
