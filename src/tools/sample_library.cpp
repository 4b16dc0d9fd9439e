/*
 * Writes a made-up library tree to disk: module folders with descriptors and pages, dictionaries,
 * a category list, a user's settings and a fonts folder. Everything is planned first on one
 * thread, where one seeded generator decides kinds, titles and unique names and gives each module
 * and dictionary a seed of its own. The plans become tasks, which several threads then turn into
 * bytes and write. Text stays in UTF-8 until a file is complete and is then encoded, apart from
 * the tab list, in code page 1251. Changing the order of the planning draws changes the tree that
 * a seed gives.
 */
#include "tools/sample_library.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <random>
#include <span>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "library/atomic_replace.h"
#include "library/code_page_1251.h"
#include "library/descriptor_reader.h"
#include "platform/path_join.h"
#include "library/text.h"
#include "library/utf8.h"
#include "platform/i_file_system.h"

namespace vmu {
namespace {

using Names = std::span<const std::string_view>;

// ---- Word stock. Only letters of the basic Cyrillic range and ASCII appear here: the bytes
// 0x80..0xBF of the code page (Ё, Ukrainian letters, typographic quotes) could pair with a
// preceding letter into something that also reads as UTF-8, and the trees are meant to be
// unmistakably code page 1251.

struct BibleBook {
    // Becomes part of the page's file name after the book number, so it is plain ASCII: "ruth" as
    // the eighth book gives 08_ruth.htm.
    std::string_view stem;
    std::string_view russian;
    std::string_view english;
    // Several abbreviations in one string, parted by blanks; the descriptor gets the whole string
    // as the book's ShortName.
    std::string_view shortNames;
};

// Tables keep their own layout.
// clang-format off
constexpr int kOldTestamentBooks = 39;

// The order carries meaning. The first 39 rows, Genesis to Malachi, are the Old Testament, and
// index 39, Matthew, begins the New. A row's index is stored in Book::bibleIndex and compared with
// kOldTestamentBooks, so a row added to or moved across that border changes the testament flags of
// the descriptors.
constexpr BibleBook kBibleBooks[] = {
    {"genesis", "Бытие", "Genesis", "Быт. Gen Ge"},
    {"exodus", "Исход", "Exodus", "Исх. Ex Exo"},
    {"leviticus", "Левит", "Leviticus", "Лев. Lev Le"},
    {"numbers", "Числа", "Numbers", "Чис. Num Nu"},
    {"deuteronomy", "Второзаконие", "Deuteronomy", "Втор. Deut De"},
    {"joshua", "Иисус Навин", "Joshua", "Нав. Josh Jos"},
    {"judges", "Судьи", "Judges", "Суд. Judg Jdg"},
    {"ruth", "Руфь", "Ruth", "Руф. Ruth Ru"},
    {"1samuel", "1-я Царств", "1 Samuel", "1Цар. 1Sam 1Sa"},
    {"2samuel", "2-я Царств", "2 Samuel", "2Цар. 2Sam 2Sa"},
    {"1kings", "3-я Царств", "1 Kings", "3Цар. 1Kin 1Ki"},
    {"2kings", "4-я Царств", "2 Kings", "4Цар. 2Kin 2Ki"},
    {"1chronicles", "1-я Паралипоменон", "1 Chronicles", "1Пар. 1Chr 1Ch"},
    {"2chronicles", "2-я Паралипоменон", "2 Chronicles", "2Пар. 2Chr 2Ch"},
    {"ezra", "Ездра", "Ezra", "Езд. Ezra Ezr"},
    {"nehemiah", "Неемия", "Nehemiah", "Неем. Neh Ne"},
    {"esther", "Есфирь", "Esther", "Есф. Esth Es"},
    {"job", "Иов", "Job", "Иов. Job Jb"},
    {"psalms", "Псалтирь", "Psalms", "Пс. Ps Psa"},
    {"proverbs", "Притчи", "Proverbs", "Прит. Prov Pr"},
    {"ecclesiastes", "Екклесиаст", "Ecclesiastes", "Еккл. Eccl Ec"},
    {"songofsongs", "Песнь песней", "Song of Songs", "Песн. Song So"},
    {"isaiah", "Исаия", "Isaiah", "Ис. Isa Is"},
    {"jeremiah", "Иеремия", "Jeremiah", "Иер. Jer Je"},
    {"lamentations", "Плач Иеремии", "Lamentations", "Плач. Lam La"},
    {"ezekiel", "Иезекииль", "Ezekiel", "Иез. Ezek Eze"},
    {"daniel", "Даниил", "Daniel", "Дан. Dan Da"},
    {"hosea", "Осия", "Hosea", "Ос. Hos Ho"},
    {"joel", "Иоиль", "Joel", "Иоил. Joel Joe"},
    {"amos", "Амос", "Amos", "Ам. Amos Am"},
    {"obadiah", "Авдий", "Obadiah", "Авд. Obad Ob"},
    {"jonah", "Иона", "Jonah", "Ион. Jonah Jon"},
    {"micah", "Михей", "Micah", "Мих. Mic Mi"},
    {"nahum", "Наум", "Nahum", "Наум. Nah Na"},
    {"habakkuk", "Аввакум", "Habakkuk", "Авв. Hab Hb"},
    {"zephaniah", "Софония", "Zephaniah", "Соф. Zeph Zep"},
    {"haggai", "Аггей", "Haggai", "Агг. Hag Hg"},
    {"zechariah", "Захария", "Zechariah", "Зах. Zech Zec"},
    {"malachi", "Малахия", "Malachi", "Мал. Mal Ml"},
    {"matthew", "От Матфея", "Matthew", "Мф. Matt Mt"},
    {"mark", "От Марка", "Mark", "Мк. Mark Mk"},
    {"luke", "От Луки", "Luke", "Лк. Luke Lk"},
    {"john", "От Иоанна", "John", "Ин. John Jn"},
    {"acts", "Деяния", "Acts", "Деян. Acts Ac"},
    {"james", "Иакова", "James", "Иак. Jas Jam"},
    {"1peter", "1-е Петра", "1 Peter", "1Пет. 1Pet 1Pe"},
    {"2peter", "2-е Петра", "2 Peter", "2Пет. 2Pet 2Pe"},
    {"1john", "1-е Иоанна", "1 John", "1Ин. 1John 1Jn"},
    {"2john", "2-е Иоанна", "2 John", "2Ин. 2John 2Jn"},
    {"3john", "3-е Иоанна", "3 John", "3Ин. 3John 3Jn"},
    {"jude", "Иуды", "Jude", "Иуд. Jude Jud"},
    {"romans", "К Римлянам", "Romans", "Рим. Rom Ro"},
    {"1corinthians", "1-е Коринфянам", "1 Corinthians", "1Кор. 1Cor 1Co"},
    {"2corinthians", "2-е Коринфянам", "2 Corinthians", "2Кор. 2Cor 2Co"},
    {"galatians", "К Галатам", "Galatians", "Гал. Gal Ga"},
    {"ephesians", "К Ефесянам", "Ephesians", "Еф. Eph Ep"},
    {"philippians", "К Филиппийцам", "Philippians", "Флп. Phil Php"},
    {"colossians", "К Колоссянам", "Colossians", "Кол. Col Cl"},
    {"1thessalonians", "1-е Фессалоникийцам", "1 Thessalonians", "1Фес. 1Thess 1Th"},
    {"2thessalonians", "2-е Фессалоникийцам", "2 Thessalonians", "2Фес. 2Thess 2Th"},
    {"1timothy", "1-е Тимофею", "1 Timothy", "1Тим. 1Tim 1Ti"},
    {"2timothy", "2-е Тимофею", "2 Timothy", "2Тим. 2Tim 2Ti"},
    {"titus", "К Титу", "Titus", "Тит. Titus Tit"},
    {"philemon", "К Филимону", "Philemon", "Флм. Phlm Phm"},
    {"hebrews", "К Евреям", "Hebrews", "Евр. Heb He"},
    {"revelation", "Откровение", "Revelation", "Откр. Rev Re"},
};
// Follows the table, 66 rows now, so that the ranges in makeBooks stay within it when rows change.
constexpr int kBibleBookCount = static_cast<int>(std::size(kBibleBooks));

// A Bible's title with its own abbreviation; the other kinds have no such table and get initials
// made from their titles.
struct TitledName {
    std::string_view title;
    std::string_view shortName;
};

constexpr TitledName kRussianBibles[] = {
    {"Синодальный перевод", "RST"},
    {"Новый русский перевод", "НРП"},
    {"Современный русский перевод", "СРП"},
    {"Перевод Кулакова", "Кул"},
    {"Восстановительный перевод", "ВП"},
    {"Библия в переводе РБО", "РБО"},
    {"Церковнославянская Библия", "ЦСЯ"},
    {"Перевод епископа Кассиана", "Кас"},
    {"Радостная весть", "РВ"},
    {"Елизаветинская Библия", "Елиз"},
    {"Острожская Библия", "Остр"},
    {"Перевод архимандрита Макария", "Мак"},
    {"Учебная Библия", "УБ"},
    {"Библия с параллельными местами", "БПМ"},
};

constexpr TitledName kEnglishBibles[] = {
    {"King James Version", "KJV"},
    {"American Standard Version", "ASV"},
    {"World English Bible", "WEB"},
    {"Young's Literal Translation", "YLT"},
    {"Darby Bible", "DBY"},
    {"Webster Bible", "WBS"},
    {"Douay-Rheims Bible", "DRB"},
    {"Geneva Bible", "GNV"},
    {"Bishops' Bible", "BIS"},
    {"Tyndale Bible", "TYN"},
    {"Revised Version", "RV"},
    {"Bible in Basic English", "BBE"},
    {"Coverdale Bible", "COV"},
};

constexpr std::string_view kRussianAuthors[] = {
    "Иоанн Златоуст", "Феофан Затворник", "Игнатий Брянчанинов", "Тихон Задонский",
    "Василий Великий", "Филарет Московский", "Иоанн Кронштадтский", "Григорий Богослов",
};
// makeTitle joins an entry here and one of kRussianTopics with a blank, so any pair must read as a
// title, as in "Беседы о молитве".
constexpr std::string_view kRussianTalks[] = {
    "Беседы", "Очерки", "Размышления", "Слово", "Поучения", "Письма", "Рассуждения",
    "Заметки", "Лекции", "Наставления",
};
constexpr std::string_view kRussianTopics[] = {
    "о молитве", "о покаянии", "о вере", "о Церкви", "о любви", "о смирении",
    "о таинствах", "о Священном Писании", "о пророках", "об апостолах", "о спасении",
    "о надежде", "о милосердии", "о посте", "о кресте", "о Промысле Божием", "о благодати",
    "о терпении", "о праздниках", "о Евангелии", "о Царстве Небесном", "о Символе веры",
};
constexpr std::string_view kRussianHistories[] = {
    "История Древней Церкви", "История Вселенских соборов", "История христианства на Руси",
    "История Реформации", "История монашества", "История богословской мысли",
    "История миссионерства", "История Ветхого Завета", "История библейского текста",
    "Очерки по истории Церкви", "Жития святых", "Проповеди на воскресные дни",
    "Проповеди на праздники", "Проповеди на Великий пост", "Основы апологетики",
    "Догматическое богословие", "Нравственное богословие", "Пастырское богословие",
    "Сравнительное богословие", "Библейская археология", "Введение в Новый Завет",
    "Введение в Ветхий Завет", "Катехизис", "Молитвослов", "Литургика",
};
constexpr std::string_view kEnglishAuthors[] = {
    "John Bunyan", "Charles Spurgeon", "John Wesley", "Matthew Henry", "Augustine",
    "Thomas Watson", "Richard Baxter", "Jonathan Edwards",
};
constexpr std::string_view kEnglishTalks[] = {
    "Sermons on", "Studies in", "Lectures on", "Essays on", "Notes on", "Meditations on",
    "Letters on", "Thoughts on",
};
constexpr std::string_view kEnglishTopics[] = {
    "Prayer", "Faith", "the Church", "Grace", "Repentance", "the Prophets", "the Gospels",
    "Hope", "Charity", "the Psalms", "Providence", "the Sacraments", "the Parables",
    "the Creed", "the Lord's Prayer", "the Beatitudes",
};
constexpr std::string_view kEnglishHistories[] = {
    "A History of the Early Church", "A History of the Reformation",
    "A History of the Councils", "A History of Missions", "The English Bible",
    "Introduction to the New Testament", "Introduction to the Old Testament",
    "Systematic Theology", "Christian Apologetics", "The Pilgrim's Progress",
    "Foxe's Book of Martyrs", "Daily Light", "A Catechism for Children",
};
// The preposition is part of each entry because makeTitle puts only "Толкования " before it. The
// English subjects go without one, as "Commentary on " supplies it.
constexpr std::string_view kRussianCommentarySubjects[] = {
    "на Пятикнижие Моисея", "на Псалтирь", "на Евангелие от Матфея", "на Евангелие от Марка",
    "на Евангелие от Луки", "на Евангелие от Иоанна", "на Деяния апостолов",
    "на Послания апостола Павла", "на Соборные послания", "на Апокалипсис",
    "на книгу Бытия", "на книгу пророка Исаии", "на книги пророков", "на Четвероевангелие",
    "на Ветхий Завет", "на Новый Завет", "на Священное Писание",
};
constexpr std::string_view kRussianCommentators[] = {
    "Лопухин", "Феофилакт Болгарский", "Иоанн Златоуст", "Ефрем Сирин", "Августин",
    "Кирилл Александрийский", "Беда Достопочтенный", "Иероним",
};
constexpr std::string_view kEnglishCommentarySubjects[] = {
    "Genesis", "the Psalms", "Matthew", "John", "Romans", "Hebrews", "Revelation",
    "the Whole Bible", "the Gospels", "the Epistles", "Isaiah", "Acts",
};
constexpr std::string_view kEnglishCommentators[] = {
    "Matthew Henry", "John Gill", "Adam Clarke", "Albert Barnes", "John Calvin",
    "Jamieson, Fausset and Brown",
};

constexpr std::string_view kCategories[] = {
    "Толкования", "Словари", "История", "Проповеди", "Апологетика", "Богословие",
    "Молитвы", "Жития святых", "Литургика", "Патрология", "Devotional", "Sermons",
};
// Spelled exactly as in kCategories, so that categoriesLine notices when its second pick is the
// same category.
constexpr std::string_view kCommentaryCategory = "Толкования";

// The repeats are weights. A pick is uniform over the entries, so Русский comes up 5 times in 8
// and each other language once in 8.
constexpr std::string_view kRussianLanguages[] = {
    "Русский", "Русский", "Русский", "Русский", "Русский", "Беларуская", "Български", "Српски",
};
constexpr std::string_view kEnglishLanguages[] = {
    "English", "English", "English", "English", "English", "Deutsch", "Latina",
};

struct SectionStyle {
    std::string_view name;
    std::string_view shortName;
    std::string_view stem;
};
// largeBooks takes row 3 of this table and row 2 of the English one by index, so a new order here
// would change the books of the large descriptor.
constexpr SectionStyle kRussianSections[] = {
    {"Глава", "Гл.", "glava"},
    {"Часть", "Ч.", "chast"},
    {"Беседа", "Бес.", "beseda"},
    {"Проповедь", "Проп.", "propoved"},
    {"Слово", "Сл.", "slovo"},
};
constexpr SectionStyle kEnglishSections[] = {
    {"Chapter", "Ch.", "chapter"},
    {"Section", "Sec.", "section"},
    {"Sermon", "Serm.", "sermon"},
    {"Lecture", "Lect.", "lecture"},
};
// For the books of a Bible or commentary that lie beyond the end of kBibleBooks, when more than 66
// are asked for.
constexpr SectionStyle kRussianAppendix = {"Приложение", "Прил.", "appendix"};
constexpr SectionStyle kEnglishAppendix = {"Appendix", "App.", "appendix"};

constexpr std::string_view kRussianProse[] = {
    "и", "сказал", "Господь", "во", "дни", "те", "было", "слово", "к", "народу", "своему",
    "земля", "небо", "свет", "вода", "пришел", "говоря", "сей", "есть", "путь", "истина",
    "жизнь", "благословил", "дом", "отец", "сын", "дух", "мир", "вам", "ибо", "когда",
    "город", "царь", "пророк", "ученики", "гора", "море", "хлеб", "вино", "храм",
};
constexpr std::string_view kEnglishProse[] = {
    "and", "the", "Lord", "said", "unto", "people", "in", "those", "days", "word", "came",
    "earth", "heaven", "light", "water", "saying", "this", "is", "way", "truth", "life",
    "blessed", "house", "father", "son", "spirit", "peace", "you", "for", "when", "city",
    "king", "prophet", "disciples", "mountain", "sea", "bread", "wine", "temple",
};

constexpr std::string_view kRussianDictionaries[] = {
    "Библейский словарь", "Библейская энциклопедия", "Словарь библейских имен",
    "Богословский словарь", "Симфония к Библии", "Толковый словарь библейских слов",
    "Словарь церковнославянского языка", "Справочник по библейской географии",
    "Словарь библейских символов", "Энциклопедия библейских персонажей",
};
constexpr std::string_view kRussianLexicographers[] = {
    "Никифор", "Брокгауз", "Вихлянцев", "Нюстрем", "Дьяченко", "Полный",
};
constexpr std::string_view kEnglishDictionaries[] = {
    "Bible Dictionary", "Dictionary of Bible Names", "Theological Dictionary",
    "Bible Encyclopedia", "Concordance", "Topical Bible", "Dictionary of Bible Places",
    "Glossary of Bible Words",
};
constexpr std::string_view kEnglishLexicographers[] = {
    "Easton's", "Smith's", "Hitchcock's", "Nave's", "Torrey's", "Fausset's",
};

// Both headword tables have more than 60 entries, the most that a dictionary takes. Sampling keeps
// the table's order, so the order here is the one in the index files.
constexpr std::string_view kRussianHeadwords[] = {
    "Аарон", "Авель", "Авраам", "Агарь", "Адам", "Амос", "Ангел", "Ассирия", "Вавилон",
    "Варнава", "Вениамин", "Вефиль", "Вифания", "Вифлеем", "Гавриил", "Галилея", "Гедеон",
    "Голгофа", "Давид", "Даниил", "Дамаск", "Ева", "Египет", "Елисей", "Енох", "Завет",
    "Закон", "Иаков", "Иезекииль", "Иерихон", "Иерусалим", "Илия", "Иоанн", "Иов",
    "Иона", "Иордан", "Ирод", "Иосиф", "Исаак", "Исаия", "Израиль", "Иуда", "Каин",
    "Капернаум", "Ковчег", "Лазарь", "Лия", "Лот", "Мария", "Марфа", "Мелхиседек",
    "Моисей", "Навуходоносор", "Назарет", "Ной", "Павел", "Пасха", "Петр", "Пилат",
    "Пятидесятница", "Рахиль", "Ревекка", "Руфь", "Самсон", "Самуил", "Сарра", "Саул",
    "Синай", "Сион", "Соломон", "Суббота", "Фавор", "Фараон", "Фома", "Ханаан", "Храм",
};
constexpr std::string_view kEnglishHeadwords[] = {
    "Aaron", "Abel", "Abraham", "Adam", "Amos", "Babylon", "Barnabas", "Benjamin",
    "Bethany", "Bethel", "Bethlehem", "Cain", "Canaan", "Covenant", "Damascus", "Daniel",
    "David", "Egypt", "Elijah", "Elisha", "Enoch", "Eve", "Ezekiel", "Galilee", "Gideon",
    "Golgotha", "Herod", "Isaac", "Isaiah", "Israel", "Jacob", "Jericho", "Jerusalem",
    "Job", "Jonah", "Jordan", "Joseph", "Judah", "Lazarus", "Leah", "Lot", "Martha",
    "Mary", "Melchizedek", "Moses", "Nazareth", "Noah", "Passover", "Paul", "Peter",
    "Pilate", "Rachel", "Rebekah", "Ruth", "Sabbath", "Samson", "Samuel", "Sarah", "Saul",
    "Sinai", "Solomon", "Tabor", "Temple", "Zion",
};

// Words that carry no meaning of their own in a title and so give no initial.
constexpr std::string_view kMinorWords[] = {
    "о", "об", "на", "в", "во", "и", "к", "с", "по", "of", "the", "on", "in", "a", "by",
    "to", "for", "and",
};

// Folders that the tree has anyway; no module may take their names.
constexpr std::string_view kFixedFolders[] = {"Commentaries", "Dictionaries", "users", "Fonts"};

// clang-format on

constexpr int kObsoleteEvery = 50;

// Beyond this many books the large descriptor grows by comment lines instead, so that a
// descriptor of many megabytes does not also mean tens of thousands of book files.
constexpr int kLargeDescriptorBookCap = 2000;
// The longest comment line that largeBooks writes, its slashes and CR LF included.
constexpr std::size_t kPaddingLineBytes = 100;
constexpr std::size_t kShortestPaddingLine = 4;  // "//" and CR LF

// Caps the threads on machines with more processors; the calling thread counts as one of them.
constexpr std::size_t kMostWriterThreads = 8;

// ---- Random numbers: std::mt19937 is specified to the bit, but the standard distributions
// are not, so the ranges are cut here by rejection, the same on every standard library.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}

    /// A number in 0..n-1; 0 when n is 1 or less.
    int below(int n)
    {
        // A range of one value needs no draw, so the generator does not advance. An empty or
        // negative range takes the same way out and never reaches the remainder below.
        if (n <= 1) {
            return 0;
        }
        constexpr std::uint64_t kRange = std::uint64_t{1} << 32;
        const std::uint64_t bound = static_cast<std::uint64_t>(n);
        // The largest multiple of n within 2^32. For n = 10 it is 4294967290, and the six values
        // from there up are drawn again; if they were kept, the remainders 0 to 5 would come up
        // slightly more often than 6 to 9.
        const std::uint64_t limit = kRange - kRange % bound;
        for (;;) {
            const std::uint64_t value = m_engine();
            if (value < limit) {
                return static_cast<int>(value % bound);
            }
        }
    }

    /// A number in lowest..highest, both included.
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }

    // chance(2, 3) draws 0, 1 or 2 and holds for 0 and 1. With outOf at 1 nothing is drawn.
    bool chance(int times, int outOf) { return below(outOf) < times; }

    // A raw 32-bit draw, used to seed the generator of one module or dictionary.
    std::uint32_t next() { return static_cast<std::uint32_t>(m_engine()); }

    template <typename T>
    const T& pick(std::span<const T> items)
    {
        // The span must not be empty, since below(0) gives 0 and there would be no item 0. The
        // result refers to the caller's table, not to a copy.
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::mt19937 m_engine;
};

// ---- Text helpers (UTF-8 inside, encoded only when a file is complete).

template <typename... Pieces>
void addLine(std::string& text, const Pieces&... pieces)
{
    (text.append(pieces), ...);
    text.append(text::kCrLf);
}

std::string encoded(std::string_view utf8)
{
    // A Cyrillic letter takes two bytes in UTF-8 and one in this code page, so byte sizes in a
    // descriptor are measured after this step, not before.
    return CodePage1251::encode(utf8);
}

std::string capitalized(std::string_view word)
{
    // Splits after the first character rather than the first byte, because a Cyrillic letter is
    // two bytes long. The rest of the word keeps its case.
    const std::size_t first = Utf8::offsetOf(word, 1);
    return text::upper(word.substr(0, first)) + std::string(word.substr(first));
}

std::vector<std::string_view> wordsOf(std::string_view phrase)
{
    // Only blanks separate words, so hyphens and punctuation stay attached, and a run of blanks
    // yields no empty word. The results are views into phrase, which has to outlive them.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < phrase.size()) {
        std::size_t end = phrase.find(' ', start);
        if (end == std::string_view::npos) {
            end = phrase.size();
        }
        if (end > start) {
            words.push_back(phrase.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// Keeps what is safe in a folder or file name everywhere: letters, digits and hyphens.
std::string nameSafe(std::string_view word)
{
    std::string out;
    for (std::size_t i = 0; i < word.size();) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // A character outside ASCII is copied whole; decodeAt moves i past it, so no character is
        // cut in half.
        if (c >= 0x80) {
            const std::size_t start = i;
            Utf8::decodeAt(word, i);
            out.append(word.substr(start, i - start));
            continue;
        }
        // Other ASCII characters vanish without leaving a gap: "Young's" becomes "Youngs", and a
        // word of punctuation alone becomes empty, which the callers test for.
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
            c == '-') {
            out.push_back(static_cast<char>(c));
        }
        ++i;
    }
    return out;
}

bool isMinorWord(std::string_view word)
{
    // The table is in lower case, while titles begin with words such as "A" and "The".
    const std::string lowered = text::lower(word);
    return std::find(std::begin(kMinorWords), std::end(kMinorWords), lowered) !=
           std::end(kMinorWords);
}

/// The name-safe words of a phrase up to and including its given count of meaningful words,
/// joined by the separator, so that a name never ends in "on" or "на".
std::string leadingWords(std::string_view phrase, std::string_view separator, int count)
{
    std::string out;
    int meaningful = 0;
    for (std::string_view raw : wordsOf(phrase)) {
        const std::string word = nameSafe(raw);
        // With a count of 1 minor words are passed over, so "A History of Missions" gives
        // "History". With 2 they stay in the name but are not counted, and the same title comes
        // out whole: "History" is the first meaningful word and "Missions" the second.
        if (word.empty() || word == "-" || (count == 1 && isMinorWord(word))) {
            continue;
        }
        if (!out.empty()) {
            out.append(separator);
        }
        out += word;
        if (!isMinorWord(word) && ++meaningful == count) {
            break;
        }
    }
    return out;
}

/// Up to five capital initials of the meaningful words, or the start of the first word.
std::string initialsOf(std::string_view title)
{
    std::string out;
    std::size_t count = 0;
    std::string first;
    for (std::string_view raw : wordsOf(title)) {
        const std::string word = nameSafe(raw);
        if (word.empty() || word == "-" || isMinorWord(word)) {
            continue;
        }
        if (first.empty()) {
            first = word;
        }
        // "История Древней Церкви" gives "ИДЦ". From the sixth meaningful word on, nothing is
        // added.
        if (count < 5) {
            out += text::upper(word.substr(0, Utf8::offsetOf(word, 1)));
            ++count;
        }
    }
    // One initial says too little, so a title with a single meaningful word gives its first three
    // letters instead: "Литургика" becomes "Лит".
    if (count < 2) {
        return capitalized(first.substr(0, Utf8::offsetOf(first, 3)));
    }
    return out;
}

std::string zeroPadded(int number, int width)
{
    std::string digits = std::to_string(number);
    // Pads but never cuts: 7 in width 4 gives 0007, while 123 in width 2 stays 123.
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return digits;
}

int digitsOf(int number)
{
    // Starts at 1 because 0 to 9 have one digit without any division; 66 gives 2 and 120 gives 3.
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

std::filesystem::path toPath(const std::string& utf8)
{
    // A path built from char8_t text is taken as UTF-8 everywhere. Built from plain char, it would
    // be read on Windows in the system's code page, and Cyrillic folder names would come out
    // wrong.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// IFileSystem has no way to make folders; the tree is meant for real disks anyway.
bool makeFolders(const std::string& path)
{
    // What counts is that the folder is there at the end. create_directories returns false for a
    // folder that already exists, so its result is not used, and its error is replaced by that of
    // the check. A plain file of the same name makes the check fail.
    std::error_code error;
    std::filesystem::create_directories(toPath(path), error);
    return std::filesystem::is_directory(toPath(path), error);
}

/// True for the device names that Windows reserves in every folder ("con", "nul", "com1" …),
/// with or without an extension: no file or folder can bear them there.
bool isWindowsDeviceName(std::string_view name)
{
    // Only the part before the first dot matters, less any blanks at its end, so "nul.txt" is
    // reserved as "nul" is.
    std::string stem = text::lower(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") {
        return true;
    }
    // Covers com1 to com9 and lpt1 to lpt9; "com" alone, "com0" and "com10" pass as ordinary
    // names.
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

/// Names that must differ from each other with letter case ignored. A taken name gets a
/// number appended, counting from 2 for each name. Windows device names count as taken, so
/// that every tree can be copied to Windows.
class UniqueNames {
public:
    // Claims the name and tells whether it was still free. A device name is turned away before it
    // reaches the set, so it is refused on each call and not just the first.
    bool take(std::string_view name)
    {
        return !isWindowsDeviceName(name) && m_taken.insert(text::lower(name)).second;
    }

    std::string unique(const std::string& base, std::string_view separator)
    {
        if (take(base)) {
            return base;
        }
        // The counter is kept for each lower-cased base, so a frequent base does not try its old
        // numbers again. A base seen here for the first time starts at 0, which the next line
        // raises to 2.
        int& next = m_next[text::lower(base)];
        next = std::max(next, 2);
        for (;;) {
            // A numbered name may be taken too, by an equal base or as a device name, hence the
            // loop. A second "com" with an empty separator passes over com2 to com9 and becomes
            // com10.
            std::string candidate = base + std::string(separator) + std::to_string(next++);
            if (take(candidate)) {
                return candidate;
            }
        }
    }

private:
    std::unordered_set<std::string> m_taken;
    std::unordered_map<std::string, int> m_next;
};

// ---- Writing.

struct FileJob {
    std::string path;
    std::string bytes;
};

// The paths in files are complete and not relative to folder. A job with no folder relies on the
// folders in its paths being there already.
struct FolderJob {
    std::string folder;  // made first when not empty
    std::vector<FileJob> files;
};

/// Makes the bytes of one folder. Each task owns its random numbers, drawn in order before
/// any task runs, so neither the thread that runs it nor the time it runs can change a byte.
using Task = std::function<FolderJob()>;

/// Builds and writes the folders on a few threads: making the small files costs about as
/// much as writing them, and both spread well.
class Writer {
public:
    explicit Writer(IFileSystem& fs) : m_fs(fs) {}

    // Shares the tasks out by an atomic counter, so each index goes to one thread. After a failure
    // the threads finish the job in hand and take no other, which means that part of the tree may
    // be on disk when the result is false.
    bool run(const std::vector<Task>& tasks)
    {
        // The standard lets hardware_concurrency return 0 when the number is not known.
        const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
        // There is no use for more threads than tasks. With no tasks this is 0, the pool stays
        // empty, and work() on the calling thread ends at once.
        const std::size_t threads = std::min({hardware, kMostWriterThreads, tasks.size()});
        std::atomic<std::size_t> next{0};
        std::atomic<bool> ok{true};
        auto work = [&] {
            // Summed in locals and added to the members once for each thread, so that the threads
            // do not contend for the atomics at every folder.
            long long files = 0;
            long long bytes = 0;
            for (std::size_t i = next++; i < tasks.size() && ok; i = next++) {
                // A built folder lives for one turn of the loop, so at most one for each thread is
                // held here, whatever the size of the tree.
                const FolderJob job = tasks[i]();
                files += static_cast<long long>(job.files.size());
                for (const FileJob& file : job.files) {
                    bytes += static_cast<long long>(file.bytes.size());
                }
                if (!writeFolder(job)) {
                    ok = false;
                }
            }
            m_files += files;
            m_bytes += bytes;
        };
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread does its share through the work() call below.
        for (std::size_t t = 1; t < threads; ++t) {
            pool.emplace_back(work);
        }
        work();
        // The threads use next, ok and the task list by reference, so all of them must end before
        // this call returns.
        for (std::thread& thread : pool) {
            thread.join();
        }
        return ok;
    }

    long long files() const { return m_files; }
    long long bytes() const { return m_bytes; }

private:
    bool writeFolder(const FolderJob& job)
    {
        // The folder comes first, as its files are written into it. The first failure ends the
        // job, and files already written stay.
        if (!job.folder.empty() && !makeFolders(job.folder)) {
            return false;
        }
        for (const FileJob& file : job.files) {
            if (!ReplaceFileAtomically(m_fs, file.path, file.bytes)) {
                return false;
            }
        }
        return true;
    }

    IFileSystem& m_fs;
    std::atomic<long long> m_files{0};
    std::atomic<long long> m_bytes{0};
};

// ---- The tree.

enum class Kind { Bible, Other, Commentary };

// A descriptor entry together with what the page builder needs to know. For sections and
// appendices bibleIndex stays at -1, so they set no testament flag.
struct Book {
    std::string path;
    std::string fullName;
    std::string shortName;
    int bibleIndex = -1;  // place in kBibleBooks, for books that are books of the Bible
    // The book is still listed in the descriptor, but buildModule writes no page for it.
    bool skipped = false;
    // Makes bookPage write numbered verses in place of plain paragraphs. A commentary's books have
    // a bibleIndex but leave this false.
    bool bibleText = false;
};

struct Title {
    std::string text;
    // Folder names and initials are made from this, so that a number such as ", том 2" does not
    // end up in them.
    std::string base;  // the text before any number that sets it apart
    std::string shortBase;
};

/// Everything about a module that must be unique or counted across the tree, decided in
/// order; the rest comes from its own seed when its folder is built.
struct ModulePlan {
    Kind kind = Kind::Other;
    // Affects the name of the descriptor file and the counts; the module's folder is the same
    // either way.
    bool reserve = false;
    bool russian = true;
    bool apocrypha = false;
    std::size_t descriptorBytes = 0;  // above 0 for the one large descriptor
    std::string title;
    std::string shortName;
    std::string folder;
    // A complete descriptor line, or empty to leave the line out; language works the same way.
    std::string categories;
    std::string language;
    std::uint32_t seed = 0;
};

struct DictionaryPlan {
    bool reserve = false;
    bool russian = true;
    std::string title;
    std::string name;
    std::uint32_t seed = 0;
};

// The three lines of one book, already encoded, so that the size of the result is the space the
// entry takes in the file.
std::string bookEntry(const Book& book)
{
    std::string entry;
    addLine(entry, "PathName = ", book.path);
    addLine(entry, "FullName = ", book.fullName);
    addLine(entry, "ShortName = ", book.shortName);
    return encoded(entry);
}

// The length varies with the count: 9 books give 13 bytes with the CR LF, 10 books give 14.
// largeBooks has to allow for that.
std::string bookCountLine(std::size_t count)
{
    std::string line;
    addLine(line, "BookQty = ", std::to_string(count));
    return line;
}

const char* yesNo(bool value)
{
    return value ? "Y" : "N";
}

// For the first Russian style, ordinal 3 and number "03" give the path 03_glava.htm, the full name
// "Глава 3" and the short name "Гл.3". Padding is thus for the path alone.
Book sectionBook(const SectionStyle& style, int ordinal, const std::string& number)
{
    Book book;
    book.path = number + "_" + std::string(style.stem) + ".htm";
    book.fullName = std::string(style.name) + " " + std::to_string(ordinal);
    book.shortName = std::string(style.shortName) + std::to_string(ordinal);
    return book;
}

std::string prose(Random& random, bool russian, int words)
{
    const Names stock = russian ? Names(kRussianProse) : Names(kEnglishProse);
    std::string sentence;
    for (int i = 0; i < words; ++i) {
        if (i > 0) {
            sentence.push_back(' ');
        }
        // Words are drawn independently, so the same one can occur twice in a sentence.
        const std::string_view word = random.pick(stock);
        if (i == 0) {
            sentence += capitalized(word);
        } else {
            sentence.append(word);
        }
    }
    sentence.push_back('.');
    return sentence;
}

void addPageHead(std::string& page, std::string_view title)
{
    addLine(page, "<html>");
    addLine(page, "<head>");
    // Names the code page that encoded produces; the two have to agree or a browser shows the
    // Cyrillic text wrongly.
    addLine(page, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    addLine(page, "<title>", title, "</title>");
    addLine(page, "</head>");
    addLine(page, "<body>");
}

void addPageTail(std::string& page)
{
    addLine(page, "</body>");
    addLine(page, "</html>");
}

// Draws from the module's generator, which makeBooks has already used and earlier pages have moved
// on. The text therefore depends on the book list and on pages being built in its order.
std::string bookPage(Random& random, const Book& book, bool russian)
{
    std::string page;
    addPageHead(page, book.fullName);
    addLine(page, "<h2>", book.fullName, "</h2>");
    if (book.bibleText) {
        addLine(page, "<h4>1</h4>");
        for (int verse = 1; verse <= 3; ++verse) {
            addLine(page, "<p>", std::to_string(verse), " ",
                    prose(random, russian, random.between(6, 12)));
        }
    } else {
        for (int paragraph = 0; paragraph < 2; ++paragraph) {
            addLine(page, "<p>", prose(random, russian, random.between(8, 16)), "</p>");
        }
    }
    addPageTail(page);
    return encoded(page);
}

/// Books for the large descriptor, and comment lines after them, so that the descriptor
/// comes to exactly the target size whenever that is above its smallest possible size.
std::vector<Book> largeBooks(std::size_t headerBytes, std::size_t target, bool russian,
                             std::string& entries, std::string& padding)
{
    const SectionStyle& style = russian ? kRussianSections[3] : kEnglishSections[2];
    std::vector<Book> books;
    // Kept so that the last entry can be cut off again, as entries is one string without marks
    // between the books.
    std::vector<std::size_t> entrySizes;
    auto sizeWith = [&](std::size_t count, std::size_t entryBytes) {
        return headerBytes + bookCountLine(count).size() + entryBytes;
    };
    for (int n = 1; n <= kLargeDescriptorBookCap; ++n) {
        Book book = sectionBook(style, n, zeroPadded(n, 4));
        std::string entry = bookEntry(book);
        // The first book is taken whatever the target, so the smallest descriptor is the header,
        // the count line and one entry. From the second on, the count line is measured for the new
        // count, because going from 9 to 10 books costs a byte besides the entry.
        if (n > 1 && sizeWith(books.size() + 1, entries.size() + entry.size()) > target) {
            break;
        }
        entries += entry;
        entrySizes.push_back(entry.size());
        books.push_back(std::move(book));
    }
    std::size_t size = sizeWith(books.size(), entries.size());
    // A gap too small for a comment line is closed by giving up the last book instead.
    if (size < target && target - size < kShortestPaddingLine && books.size() > 1) {
        // The gap grows by at least the size of the removed entry, which is far more than the four
        // bytes that a comment line needs.
        entries.resize(entries.size() - entrySizes.back());
        books.pop_back();
        size = sizeWith(books.size(), entries.size());
    }
    // The comparison has to come first: the sizes are unsigned, and where one entry already
    // exceeds the target the difference would wrap to a huge number.
    while (size < target && target - size >= kShortestPaddingLine) {
        std::size_t line = std::min(target - size, kPaddingLineBytes);
        if (target - size - line != 0 && target - size - line < kShortestPaddingLine) {
            // Leaves room for one more line instead of a rest of 1 to 3 bytes. With 102 bytes to
            // fill, a line of 100 would leave 2, so this one takes 98 and the next takes the
            // remaining 4.
            line = target - size - kShortestPaddingLine;
        }
        std::string comment = "//";
        // The line length includes the slashes and the CR LF, so a line of 4 gets no equals signs.
        // The text is pure ASCII and has the same bytes in code page 1251, so it needs no
        // encoding.
        comment.append(line - kShortestPaddingLine, '=');
        addLine(padding, comment);
        size += line;
    }
    return books;
}

// Plans the tree and then has it built. The plan methods run on one thread, draw from m_random,
// claim names and append to m_tasks; the build methods are const and use a generator of their own,
// so the writer's threads can call them at the same time. Tasks hold this, so the generator must
// outlive the run.
class Generator {
public:
    Generator(IFileSystem& fs, const std::string& root, const SampleLibrary::Options& options)
        : m_root(root), m_options(options), m_random(options.seed), m_writer(fs)
    {
        // Claimed before any module is planned, so that a module whose name comes out as one of
        // these gets a number instead.
        for (std::string_view folder : kFixedFolders) {
            m_folderNames.take(folder);
        }
        // The obsolete categories key turns up once in every 50 categorised modules, from
        // an early one on, so that even a library of a few hundred modules has it.
        m_obsoleteAt = m_random.below(20);
    }

    // Makes the base folders, plans every part and only then starts the writer. When a base folder
    // cannot be made it returns before setting any count.
    bool run(SampleLibrary::Summary& summary)
    {
        m_commentaryRoot = JoinPath(m_root, "Commentaries");
        m_dictionaryRoot = JoinPath(m_root, "Dictionaries");
        m_dictionaryReserve = JoinPath(m_dictionaryRoot, "Temp");
        // The tasks for the category list and the dictionaries name no folder, so these must exist
        // before any task runs. Making Temp also makes Dictionaries above it.
        if (!makeFolders(m_root) || !makeFolders(m_commentaryRoot) ||
            !makeFolders(m_dictionaryReserve)) {
            return false;
        }
        if (m_options.withCategories) {
            planCategories();
        }
        planModules(Kind::Bible, m_options.bibles);
        planModules(Kind::Other, m_options.otherBooks);
        planModules(Kind::Commentary, m_options.commentaries);
        if (m_options.largeDescriptorBytes > 0) {
            // This module is planned as installed and comes on top of the otherBooks asked for.
            planModule(Kind::Other, false,
                       static_cast<std::size_t>(m_options.largeDescriptorBytes));
        }
        planDictionaries();
        // Needs the Bible folder that planModule notes in m_userBible, so it has to follow the
        // modules.
        planUser();
        planPlainFolder();
        const bool ok = m_writer.run(m_tasks);
        // The module and dictionary counts are those planned, even when the run stopped early;
        // files and bytes come from the writer.
        summary.installedModules = m_installedModules;
        summary.reserveModules = m_reserveModules;
        summary.installedDictionaries = m_installedDictionaries;
        summary.reserveDictionaries = m_reserveDictionaries;
        summary.files = m_writer.files();
        summary.bytes = m_writer.bytes();
        return ok;
    }

private:
    void addJob(FolderJob job)
    {
        // Wraps bytes that are ready in a task, so fixed files take the same way as built ones.
        // The call returns a copy, as the captured job is const inside the lambda.
        m_tasks.push_back([job = std::move(job)] { return job; });
    }

    /// Which of count items go to reserve: an exact share, at places the seed decides.
    std::vector<bool> reservePlaces(int count)
    {
        const int reserve = SampleLibrary::reserveCount(count, m_options.reserveShare);
        // A negative count gives an empty list rather than a huge size from the cast.
        std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) {
            order[static_cast<std::size_t>(i)] = i;
        }
        std::vector<bool> places(order.size(), false);
        for (int i = 0; i < reserve; ++i) {
            // One step of a Fisher-Yates shuffle: a place from those not yet chosen is swapped
            // into position i, so none is chosen twice. For 2 reserves among 5 items the draws are
            // below(5) and then below(4). reserveCount never exceeds count, so count - i stays
            // above 0.
            const int j = i + m_random.below(count - i);
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
            places[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = true;
        }
        return places;
    }

    void planCategories()
    {
        std::string list;
        for (std::string_view name : kCategories) {
            addLine(list, name);
        }
        addJob({{}, {{JoinPath(m_root, "categories.lst"), encoded(list)}}});
    }

    void planModules(Kind kind, int count)
    {
        const std::vector<bool> reserve = reservePlaces(count);
        for (int i = 0; i < count; ++i) {
            planModule(kind, reserve[static_cast<std::size_t>(i)], 0);
        }
    }

    // Puts a title together from the tables of the kind and language. Bibles bring their own
    // abbreviation, and the rest get initials of the whole text, a commentator or author included.
    // All kinds share one set of titles, so no two modules have the same one.
    Title makeTitle(Kind kind, bool russian)
    {
        std::string base;
        std::string shortBase;
        if (kind == Kind::Bible) {
            const TitledName& bible =
                russian ? m_random.pick(std::span<const TitledName>(kRussianBibles))
                        : m_random.pick(std::span<const TitledName>(kEnglishBibles));
            base = bible.title;
            shortBase = bible.shortName;
        } else if (kind == Kind::Commentary) {
            if (russian) {
                base =
                    "Толкования " + std::string(m_random.pick(Names(kRussianCommentarySubjects)));
                if (m_random.chance(2, 3)) {
                    // The brackets are dropped later by nameSafe, so a commentator's name can
                    // still give initials and parts of a folder name.
                    base += " (" + std::string(m_random.pick(Names(kRussianCommentators))) + ")";
                }
            } else {
                base = "Commentary on " +
                       std::string(m_random.pick(Names(kEnglishCommentarySubjects)));
                if (m_random.chance(2, 3)) {
                    base += " by " + std::string(m_random.pick(Names(kEnglishCommentators)));
                }
            }
        } else if (russian) {
            if (m_random.chance(1, 2)) {
                base = std::string(m_random.pick(Names(kRussianTalks))) + " " +
                       std::string(m_random.pick(Names(kRussianTopics)));
            } else {
                base = m_random.pick(Names(kRussianHistories));
            }
            if (m_random.chance(1, 3)) {
                base = std::string(m_random.pick(Names(kRussianAuthors))) + ". " + base;
            }
        } else {
            if (m_random.chance(1, 2)) {
                base = std::string(m_random.pick(Names(kEnglishTalks))) + " " +
                       std::string(m_random.pick(Names(kEnglishTopics)));
            } else {
                base = m_random.pick(Names(kEnglishHistories));
            }
            if (m_random.chance(1, 3)) {
                base = std::string(m_random.pick(Names(kEnglishAuthors))) + ": " + base;
            }
        }
        if (shortBase.empty()) {
            shortBase = initialsOf(base);
        }
        std::string_view separator;
        if (kind == Kind::Bible) {
            separator = russian ? ", издание " : ", edition ";
        } else {
            separator = russian ? ", том " : ", vol. ";
        }
        // A repeated title gets a volume or edition number: a second "Катехизис" becomes
        // "Катехизис, том 2". The plain base is returned beside it for the names made from it.
        return {m_titles.unique(base, separator), base, shortBase};
    }

    std::string folderNameFor(Kind kind, const Title& title, const std::string& shortName)
    {
        // Bibles go by their abbreviations more often than books do.
        const int style = m_random.below(10);
        // Out of ten draws, a Bible gets its abbreviation for 0 to 4, one word for 5 and 6, two
        // words with blanks for 7 and 8, and underscores for 9. For the other kinds the
        // abbreviation covers 0 to 2, one word 3 and 4, and two words with blanks 5 to 8.
        const int abbreviated = kind == Kind::Bible ? 5 : 3;
        std::string base;
        if (style < abbreviated) {
            base = nameSafe(shortName);
        } else if (style < abbreviated + 2) {
            base = leadingWords(title.base, "", 1);
        } else if (style < 9) {
            base = leadingWords(title.base, " ", 2);
        } else {
            base = leadingWords(title.base, "_", 2);
        }
        if (base.empty()) {
            // For a name of which nameSafe or leadingWords leaves nothing, since an empty folder
            // name would mean the parent folder.
            base = "Module";
        }
        return m_folderNames.unique(base, separatorFor(base));
    }

    static std::string_view separatorFor(std::string_view base)
    {
        // The number follows the style of the name: "King James" becomes "King James 2", "RST"
        // becomes "RST2" and "Псалтирь" becomes "Псалтирь-2". Length is taken from Utf8 and not
        // from the bytes, which would count Cyrillic letters twice.
        if (base.find(' ') != std::string_view::npos) {
            return " ";
        }
        return Utf8::length(base) <= 5 ? "" : "-";
    }

    std::string categoriesLine(Kind kind)
    {
        // Returns before any draw. Switching categories off therefore shifts the draws that follow
        // and gives other titles for the same seed.
        if (!m_options.withCategories || kind == Kind::Bible) {
            return {};
        }
        std::vector<std::string_view> chosen;
        if (kind == Kind::Commentary) {
            if (m_random.chance(1, 2)) {
                return {};
            }
            chosen.push_back(kCommentaryCategory);
        } else {
            if (m_random.chance(1, 4)) {
                return {};
            }
            chosen.push_back(m_random.pick(Names(kCategories)));
        }
        if (m_random.chance(1, 3)) {
            const std::string_view second = m_random.pick(Names(kCategories));
            // A second pick equal to the first is dropped, not drawn again, so the line never
            // names a category twice.
            if (second != chosen.front()) {
                chosen.push_back(second);
            }
        }
        // Only modules that get a line here are counted, as the returns above come first. With
        // m_obsoleteAt at 7, the lines with index 7, 57 and 107 use the obsolete key.
        const bool obsolete = m_categorised++ % kObsoleteEvery == m_obsoleteAt;
        // The two keys also open their lists differently, with a colon or a bar. Each name then
        // adds a bar after it, which gives "Categories = |История|Словари|".
        std::string line = obsolete ? "Cathegories = :" : "Categories = |";
        for (std::string_view name : chosen) {
            line.append(name);
            line.push_back('|');
        }
        return line;
    }

    std::string languageLine(bool russian)
    {
        // One module in six states no language at all.
        if (m_random.chance(1, 6)) {
            return {};
        }
        const std::string_view language = russian ? m_random.pick(Names(kRussianLanguages))
                                                  : m_random.pick(Names(kEnglishLanguages));
        // The language stands in a comment line of the descriptor, not under a key of its own.
        return "// Language = " + std::string(language);
    }

    /// A module folder; a positive descriptorBytes makes the one large descriptor.
    void planModule(Kind kind, bool reserve, std::size_t descriptorBytes)
    {
        // Makes every draw that depends on or affects other modules here, in a fixed order, and
        // leaves the contents of the folder to the task. A new draw among these changes all
        // modules planned after it.
        ModulePlan plan;
        plan.kind = kind;
        plan.reserve = reserve;
        plan.descriptorBytes = descriptorBytes;
        switch (kind) {
            case Kind::Bible:
                plan.russian = m_random.chance(1, 2);
                break;
            case Kind::Other:
                plan.russian = m_random.chance(7, 10);
                break;
            case Kind::Commentary:
                plan.russian = m_random.chance(4, 5);
                break;
        }
        const Title title = makeTitle(kind, plan.russian);
        plan.title = title.text;
        // Abbreviations are numbered without a separator, so the second "RST" is "RST2". The
        // folder name is made from this numbered form.
        plan.shortName = m_shortNames.unique(title.shortBase, "");
        const std::string folderName = folderNameFor(kind, title, plan.shortName);
        plan.folder = JoinPath(kind == Kind::Commentary ? m_commentaryRoot : m_root, folderName);
        // The draw is made for Bibles only, as the left side ends the test for the others.
        plan.apocrypha = kind == Kind::Bible && m_random.chance(1, 8);
        if (descriptorBytes == 0) {
            plan.categories = categoriesLine(kind);
        } else if (m_options.withCategories) {
            // Set directly, without categoriesLine, so the large module does not count towards the
            // obsolete key.
            plan.categories = "Categories = |Проповеди|";
        }
        plan.language = languageLine(plan.russian);
        // The last draw for this module. Its books and pages come from this seed, so changes in
        // how they are built leave the other modules alone.
        plan.seed = m_random.next();

        m_tasks.push_back([this, plan = std::move(plan)] { return buildModule(plan); });
        ++(reserve ? m_reserveModules : m_installedModules);
        // Remembers the first installed Bible whose folder name has no blank, because the settings
        // line places the name between blanks. folderName is still whole here, since only plan was
        // moved into the task.
        if (!reserve && kind == Kind::Bible && m_userBible.empty() &&
            folderName.find(' ') == std::string::npos) {
            m_userBible = folderName;
        }
    }

    std::vector<Book> makeBooks(Random& random, Kind kind, bool russian) const
    {
        std::vector<Book> books;
        // A fixed booksPerModule takes no draw; neither does a Bible, which then gets all the
        // books of the table.
        const int count = m_options.booksPerModule > 0
                              ? m_options.booksPerModule
                              : (kind == Kind::Bible ? kBibleBookCount : random.between(1, 30));
        // At least two digits, and more when the count needs them, so that file names sort in book
        // order: 66 books run from 01 to 66, 120 from 001 to 120.
        const int width = std::max(2, digitsOf(count));
        int firstBibleBook = 0;
        if (kind == Kind::Commentary && count < kBibleBookCount) {
            // A short commentary covers a run of neighbouring books that fits in the table. With
            // 10 books the start is 0 to 56, and from 56 the run ends at index 65, the last. A
            // short Bible begins at Genesis.
            firstBibleBook = random.below(kBibleBookCount - count + 1);
        }
        // Drawn for every kind, although only Kind::Other uses it. Making it conditional would
        // change the later draws of Bibles and commentaries.
        const SectionStyle& section =
            russian ? random.pick(std::span<const SectionStyle>(kRussianSections))
                    : random.pick(std::span<const SectionStyle>(kEnglishSections));
        for (int i = 0; i < count; ++i) {
            const std::string number = zeroPadded(i + 1, width);
            const int bibleIndex = firstBibleBook + i;
            Book book;
            if (kind != Kind::Other && bibleIndex < kBibleBookCount) {
                const BibleBook& source = kBibleBooks[bibleIndex];
                book.path = number + "_" + std::string(source.stem) + ".htm";
                book.fullName = russian ? source.russian : source.english;
                book.shortName = source.shortNames;
                book.bibleIndex = bibleIndex;
                book.bibleText = kind == Kind::Bible;
            } else if (kind == Kind::Other) {
                book = sectionBook(section, i + 1, number);
            } else {
                // Appendices are counted from 1 again: with 70 books, index 66 becomes the first
                // and index 69 the fourth.
                book = sectionBook(russian ? kRussianAppendix : kEnglishAppendix,
                                   bibleIndex - kBibleBookCount + 1, number);
            }
            books.push_back(std::move(book));
        }
        if (count >= 3 && random.chance(1, 12)) {
            const int skipped = random.between(1, 2);
            for (int k = 0; k < skipped; ++k) {
                // The range starts at 1, so the first book is never skipped and a module keeps at
                // least one page.
                Book& book = books[static_cast<std::size_t>(random.between(1, count - 1))];
                // Both draws can hit the same book. The test keeps its path from getting a second
                // "0." and leaves the module with one skipped book.
                if (!book.skipped) {
                    book.skipped = true;
                    book.path = "0." + book.path;
                }
            }
        }
        return books;
    }

    FolderJob buildModule(const ModulePlan& plan) const
    {
        // The plan's seed starts a fresh generator in each call, so the result does not depend on
        // which thread builds the folder or when.
        Random random(plan.seed);
        const bool large = plan.descriptorBytes > 0;
        std::vector<Book> books;
        if (!large) {
            books = makeBooks(random, plan.kind, plan.russian);
        }
        // A testament counts as present when at least one listed book belongs to it, skipped books
        // included. A Bible cut to 10 books has only the Old one. For the large module the list is
        // still empty here, and both flags come out as N.
        bool oldTestament = false;
        bool newTestament = false;
        for (const Book& book : books) {
            if (book.bibleIndex >= 0) {
                (book.bibleIndex < kOldTestamentBooks ? oldTestament : newTestament) = true;
            }
        }

        std::string header;
        addLine(header, "BibleName = ", plan.title);
        addLine(header, "BibleShortName = ", plan.shortName);
        addLine(header, "Bible = ", yesNo(plan.kind == Kind::Bible));
        addLine(header, "OldTestament = ", yesNo(oldTestament));
        addLine(header, "NewTestament = ", yesNo(newTestament));
        addLine(header, "Apocrypha = ", yesNo(plan.apocrypha));
        if (!plan.categories.empty()) {
            addLine(header, plan.categories);
        }
        if (!plan.language.empty()) {
            addLine(header, plan.language);
        }

        // Encoded before the books are chosen, because largeBooks needs the header's size in bytes
        // as they will stand in the file.
        std::string descriptor = encoded(header);
        std::string entries;
        std::string padding;
        if (large) {
            books =
                largeBooks(descriptor.size(), plan.descriptorBytes, plan.russian, entries, padding);
        } else {
            for (const Book& book : books) {
                entries += bookEntry(book);
            }
        }
        // Added only now, as the number of books in a large descriptor is not known until
        // largeBooks has filled it.
        descriptor += bookCountLine(books.size());
        descriptor += entries;
        descriptor += padding;

        FolderJob job;
        job.folder = plan.folder;
        job.files.reserve(books.size() + 1);
        // The reserve flag is turned round for DescriptorFileName, and the name it returns is all
        // that marks a reserve module on disk.
        job.files.push_back(
            {JoinPath(plan.folder, DescriptorFileName(!plan.reserve)),
             std::move(descriptor)});
        for (const Book& book : books) {
            if (!book.skipped && m_options.bookPages) {
                job.files.push_back(
                    {JoinPath(plan.folder, book.path), bookPage(random, book, plan.russian)});
            }
        }
        return job;
    }

    void planDictionaries()
    {
        const std::vector<bool> reserve = reservePlaces(m_options.dictionaries);
        for (int i = 0; i < m_options.dictionaries; ++i) {
            planDictionary(reserve[static_cast<std::size_t>(i)]);
        }
    }

    // Plans the title and the file name apart, each with its own set of names, so dictionaries do
    // not compete with modules for either.
    void planDictionary(bool reserve)
    {
        DictionaryPlan plan;
        plan.reserve = reserve;
        plan.russian = m_random.chance(3, 5);
        std::string base;
        // Stays empty in half of the cases, when no lexicographer is drawn.
        std::string qualifier;
        if (plan.russian) {
            base = m_random.pick(Names(kRussianDictionaries));
            if (m_random.chance(1, 2)) {
                qualifier = m_random.pick(Names(kRussianLexicographers));
                base += " (" + qualifier + ")";
            }
        } else {
            base = m_random.pick(Names(kEnglishDictionaries));
            if (m_random.chance(1, 2)) {
                qualifier = m_random.pick(Names(kEnglishLexicographers));
                base = qualifier + " " + base;
            }
        }
        plan.title = m_dictionaryTitles.unique(base, plan.russian ? ", том " : ", vol. ");

        std::string nameBase;
        const int style = m_random.below(4);
        // Without a qualifier style 0 falls through to the single leading word, so that word is
        // used more often than the other forms.
        if (style == 0 && !qualifier.empty()) {
            nameBase = nameSafe(qualifier);
        } else if (style <= 1) {
            nameBase = leadingWords(base, "", 1);
        } else if (style == 2) {
            nameBase = leadingWords(base, " ", 2);
        } else {
            // "Concordance" shortens to "Con", which Windows reserves. The call below then refuses
            // it, and the dictionary is named "Con2".
            nameBase = initialsOf(base);
        }
        plan.name = m_dictionaryNames.unique(nameBase, separatorFor(nameBase));
        plan.seed = m_random.next();

        m_tasks.push_back([this, plan = std::move(plan)] { return buildDictionary(plan); });
        ++(reserve ? m_reserveDictionaries : m_installedDictionaries);
    }

    FolderJob buildDictionary(const DictionaryPlan& plan) const
    {
        Random random(plan.seed);
        const Names stock = plan.russian ? Names(kRussianHeadwords) : Names(kEnglishHeadwords);
        // Both tables are longer than 60, so the number lies between 5 and 60.
        const int wanted = random.between(5, std::min<int>(60, static_cast<int>(stock.size())));
        std::vector<std::string_view> headwords;
        // Selection sampling keeps the headwords in the stock's alphabetical order.
        int needed = wanted;
        for (std::size_t i = 0; i < stock.size() && needed > 0; ++i) {
            const int left = static_cast<int>(stock.size() - i);
            // Each entry is taken with chance needed/left. When as many are needed as are left,
            // the draw is below needed in any case, so the loop ends with exactly wanted
            // headwords.
            if (random.below(left) < needed) {
                headwords.push_back(stock[i]);
                --needed;
            }
        }

        std::string index;
        addLine(index, plan.title);
        // Starts at 0 to 199 and grows by at least 40 each time, so the offsets rise strictly.
        // They are drawn numbers and not positions in the page built below.
        long long offset = random.below(200);
        for (std::string_view headword : headwords) {
            addLine(index, headword);
            addLine(index, std::to_string(offset));
            offset += random.between(40, 4000);
        }

        std::string page;
        addPageHead(page, plan.title);
        addLine(page, "<h1>", plan.title, "</h1>");
        // The page explains only the first three headwords, while the index lists them all.
        for (std::size_t i = 0; i < headwords.size() && i < 3; ++i) {
            addLine(page, "<p><b>", headwords[i], "</b> ",
                    prose(random, plan.russian, random.between(6, 12)), "</p>");
        }
        addPageTail(page);

        // Reserve moves the index into Temp and nothing else. The page stays in Dictionaries, and
        // since names are unique over both states, no two dictionaries share a file.
        const std::string& folder = plan.reserve ? m_dictionaryReserve : m_dictionaryRoot;
        return {{},
                {{JoinPath(folder, plan.name + ".idx"), encoded(index)},
                 {JoinPath(m_dictionaryRoot, plan.name + ".htm"), encoded(page)}}};
    }

    void planUser()
    {
        if (m_options.userName.empty()) {
            return;
        }
        const std::string folder = JoinPath(JoinPath(m_root, "users"), m_options.userName);
        // The fallback stands when no installed Bible has a folder name without a blank. It is
        // then just text in the settings, and no folder of that name need exist.
        const std::string bible = m_userBible.empty() ? std::string("RST") : m_userBible;
        std::string settings;
        addLine(settings, "[Main]");
        addLine(settings, "Version = 1");
        addLine(settings, "LastAddress = go ", bible, " 1 1 1 0 $$$Быт. 1:1");
        addLine(settings, "FontSize = 12");

        // The tab list is the one file the program keeps in UTF-16LE.
        const std::string tabsUtf8 = bible + "\r\n";
        std::string tabs;
        for (std::size_t i = 0; i < tabsUtf8.size();) {
            const char32_t cp = Utf8::decodeAt(tabsUtf8, i);
            // One unit for each character. A character above U+FFFF would need two and is replaced
            // by a question mark.
            const char16_t unit = cp <= 0xFFFF ? static_cast<char16_t>(cp) : u'?';
            // The low byte goes first: К, U+041A, is written as 1A 04. No byte order mark precedes
            // the text.
            tabs.push_back(static_cast<char>(unit & 0xFF));
            tabs.push_back(static_cast<char>(unit >> 8));
        }
        addJob({folder,
                {{JoinPath(folder, "velmora.ini"), encoded(settings)},
                 {JoinPath(folder, "viewtabs.cfg"), tabs}}});
    }

    void planPlainFolder()
    {
        // A folder in the root with no descriptor in it. Its name is among kFixedFolders, so no
        // module can land in it.
        const std::string folder = JoinPath(m_root, "Fonts");
        std::string note;
        addLine(note, "Шрифты для греческого и еврейского текстов.");
        addJob({folder, {{JoinPath(folder, "readme.txt"), encoded(note)}}});
    }

    std::string m_root;
    std::string m_commentaryRoot;
    std::string m_dictionaryRoot;
    std::string m_dictionaryReserve;
    // A reference, so the caller's options must live as long as the generator; tasks read
    // bookPages and booksPerModule from it while they run.
    const SampleLibrary::Options& m_options;
    Random m_random;
    Writer m_writer;
    std::vector<Task> m_tasks;
    UniqueNames m_titles;
    UniqueNames m_shortNames;
    // Shared by the modules in the root and those in Commentaries, so a module's folder name is
    // unique in the whole tree and not only beside its neighbours.
    UniqueNames m_folderNames;
    UniqueNames m_dictionaryTitles;
    UniqueNames m_dictionaryNames;
    int m_categorised = 0;
    int m_obsoleteAt = 0;
    int m_installedModules = 0;
    int m_reserveModules = 0;
    int m_installedDictionaries = 0;
    int m_reserveDictionaries = 0;
    // Empty until a suitable Bible has been planned.
    std::string m_userBible;
};

}  // namespace

SampleLibrary::Options SampleLibrary::Options::forModules(int total)
{
    total = std::max(total, 0);
    Options options;
    // 15 in 100, rounded to the nearest: 10 modules give 2 Bibles, 2 commentaries and 6 other
    // books; 3 modules give 0, 0 and 3.
    options.bibles = (total * 15 + 50) / 100;
    options.commentaries = (total * 15 + 50) / 100;
    // Takes what rounding leaves, so the three kinds add up to total exactly.
    options.otherBooks = total - options.bibles - options.commentaries;
    // One dictionary for every five modules, up to the cap, which is reached at 10000 modules.
    options.dictionaries = std::min(total / 5, 2000);
    return options;
}

int SampleLibrary::reserveCount(int count, int reserveShare)
{
    if (count <= 0) {
        return 0;
    }
    // Held to 0 to 100, so the result is never above count, which reservePlaces relies on.
    const long long share = std::clamp(reserveShare, 0, 100);
    // Rounds to the nearest, halves upwards: 7 items at 50 percent give (350 + 50) / 100 = 4. The
    // product is formed in long long because count times 100 can exceed an int.
    return static_cast<int>((static_cast<long long>(count) * share + 50) / 100);
}

bool SampleLibrary::write(IFileSystem& fs, const std::string& root, const Options& options)
{
    Summary summary;
    return write(fs, root, options, summary);
}

bool SampleLibrary::write(IFileSystem& fs, const std::string& root, const Options& options,
                          Summary& summary)
{
    // Cleared first, so that a caller who passes a used summary does not see old numbers after a
    // failure.
    summary = Summary{};
    if (root.empty()) {
        return false;
    }
    Generator generator(fs, root, options);
    return generator.run(summary);
}

}  // namespace vmu
