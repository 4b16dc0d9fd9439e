/*
 * Holds the constant tables from which sample trees are put together. Many entries are fragments
 * that drawTitle and drawDictionaryTitle join, so their prepositions, letter case and punctuation
 * must fit the text around them there. A Russian table and its English counterpart are separate
 * lists, which may differ in length and do not match index by index. The entries are views of
 * string literals, so a view picked from them stays valid for the whole run. Code reads the tables
 * through spans, so a list can grow without a count to update, and repeating an entry gives it
 * more weight.
 */
#pragma once

// The words, names and titles that sample libraries are made of. Only letters of the basic
// Cyrillic range and ASCII appear here: the bytes 0x80..0xBF of the code page (Ё, Ukrainian
// letters, typographic quotes) could pair with a preceding letter into something that also
// reads as UTF-8, and the trees are meant to be unmistakably code page 1251.

#include <iterator>
#include <span>
#include <string_view>

namespace vmu::sample {

/// A list of words or names to pick from.
using Names = std::span<const std::string_view>;

// One book of the Bible under the names it goes by; a single entry serves both languages.
struct BibleBook {
    // Lower-case ASCII without blanks, a leading digit included: "Song of Songs" has "songofsongs"
    // and "1 Samuel" has "1samuel". No two books share one.
    std::string_view stem;
    std::string_view russian;
    std::string_view english;
    // Short names separated by single blanks, the Russian one first and then two Latin ones. A
    // numbered book is therefore written without a blank inside, as in "1Цар. 1Sam 1Sa". No short
    // name occurs under two books.
    std::string_view shortNames;
};

// Tables keep their own layout.
// clang-format off
inline constexpr int kOldTestamentBooks = 39;

// The order matters: the first kOldTestamentBooks entries, indexes 0 to 38, are the Old Testament,
// and Matthew follows at 39. That constant is typed by hand, so adding or moving a book across the
// border means changing it too. The New Testament keeps the Russian order, with James at 44 and
// the other general epistles ahead of Romans at 51. The Russian and English names may carry
// different numbers for the same book: "1 Kings" is "3-я Царств", because the two books of Samuel
// count as the first two.
inline constexpr BibleBook kBibleBooks[] = {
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
// Follows the table, 66 at present; the cast makes it an int like kOldTestamentBooks, so that the
// two compare without mixing signed and unsigned.
inline constexpr int kBibleBookCount = static_cast<int>(std::size(kBibleBooks));

// A Bible's title with its customary abbreviation, kept together so that one pick yields both.
struct TitledName {
    std::string_view title;
    // Must not be empty: drawTitle takes an empty short name as a request for the title's
    // initials.
    std::string_view shortName;
};

// The abbreviations are set by hand since initials would not always give them: "Синодальный
// перевод" goes by "RST".
inline constexpr TitledName kRussianBibles[] = {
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

// Apostrophes here and in the other English tables are the ASCII one, since the typographic one is
// among the characters ruled out above.
inline constexpr TitledName kEnglishBibles[] = {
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

// In the nominative and without a closing full stop, because drawTitle adds ". " before the rest
// of the title.
inline constexpr std::string_view kRussianAuthors[] = {
    "Иоанн Златоуст", "Феофан Затворник", "Игнатий Брянчанинов", "Тихон Задонский",
    "Василий Великий", "Филарет Московский", "Иоанн Кронштадтский", "Григорий Богослов",
};
// The first half of a two-part title. With 10 entries here and 22 topics there are 220 pairs, each
// of which can also carry one of 8 authors.
inline constexpr std::string_view kRussianTalks[] = {
    "Беседы", "Очерки", "Размышления", "Слово", "Поучения", "Письма", "Рассуждения",
    "Заметки", "Лекции", "Наставления",
};
// Each topic brings its preposition, because it changes with the next sound: "о вере" but "об
// апостолах". The joining code adds just a blank.
inline constexpr std::string_view kRussianTopics[] = {
    "о молитве", "о покаянии", "о вере", "о Церкви", "о любви", "о смирении",
    "о таинствах", "о Священном Писании", "о пророках", "об апостолах", "о спасении",
    "о надежде", "о милосердии", "о посте", "о кресте", "о Промысле Божием", "о благодати",
    "о терпении", "о праздниках", "о Евангелии", "о Царстве Небесном", "о Символе веры",
};
// Complete titles, used without a topic. An author may still be put in front, so an entry should
// not name one itself.
inline constexpr std::string_view kRussianHistories[] = {
    "История Древней Церкви", "История Вселенских соборов", "История христианства на Руси",
    "История Реформации", "История монашества", "История богословской мысли",
    "История миссионерства", "История Ветхого Завета", "История библейского текста",
    "Очерки по истории Церкви", "Жития святых", "Проповеди на воскресные дни",
    "Проповеди на праздники", "Проповеди на Великий пост", "Основы апологетики",
    "Догматическое богословие", "Нравственное богословие", "Пастырское богословие",
    "Сравнительное богословие", "Библейская археология", "Введение в Новый Завет",
    "Введение в Ветхий Завет", "Катехизис", "Молитвослов", "Литургика",
};
// Put before the title with a colon, as in "John Wesley: Studies in Grace".
inline constexpr std::string_view kEnglishAuthors[] = {
    "John Bunyan", "Charles Spurgeon", "John Wesley", "Matthew Henry", "Augustine",
    "Thomas Watson", "Richard Baxter", "Jonathan Edwards",
};
// Here the preposition belongs to the first half, since it depends on the noun: "Studies in" but
// "Sermons on".
inline constexpr std::string_view kEnglishTalks[] = {
    "Sermons on", "Studies in", "Lectures on", "Essays on", "Notes on", "Meditations on",
    "Letters on", "Thoughts on",
};
// Topics follow a preposition in the middle of a title, so an article is in lower case: "Essays on
// the Creed".
inline constexpr std::string_view kEnglishTopics[] = {
    "Prayer", "Faith", "the Church", "Grace", "Repentance", "the Prophets", "the Gospels",
    "Hope", "Charity", "the Psalms", "Providence", "the Sacraments", "the Parables",
    "the Creed", "the Lord's Prayer", "the Beatitudes",
};
// Stand alone as whole titles, so here an article at the start has a capital letter.
inline constexpr std::string_view kEnglishHistories[] = {
    "A History of the Early Church", "A History of the Reformation",
    "A History of the Councils", "A History of Missions", "The English Bible",
    "Introduction to the New Testament", "Introduction to the Old Testament",
    "Systematic Theology", "Christian Apologetics", "The Pilgrim's Progress",
    "Foxe's Book of Martyrs", "Daily Light", "A Catechism for Children",
};
// Each entry starts with "на" and is in the accusative, ready to follow "Толкования ": "Толкования
// на Псалтирь".
inline constexpr std::string_view kRussianCommentarySubjects[] = {
    "на Пятикнижие Моисея", "на Псалтирь", "на Евангелие от Матфея", "на Евангелие от Марка",
    "на Евангелие от Луки", "на Евангелие от Иоанна", "на Деяния апостолов",
    "на Послания апостола Павла", "на Соборные послания", "на Апокалипсис",
    "на книгу Бытия", "на книгу пророка Исаии", "на книги пророков", "на Четвероевангелие",
    "на Ветхий Завет", "на Новый Завет", "на Священное Писание",
};
// Shown in brackets after the subject, which lets the names stay in the nominative: "Толкования на
// Апокалипсис (Лопухин)". With 17 subjects, and 8 names or none, 153 different titles are
// possible.
inline constexpr std::string_view kRussianCommentators[] = {
    "Лопухин", "Феофилакт Болгарский", "Иоанн Златоуст", "Ефрем Сирин", "Августин",
    "Кирилл Александрийский", "Беда Достопочтенный", "Иероним",
};
// No entry begins with "on", as drawTitle writes "Commentary on " itself.
inline constexpr std::string_view kEnglishCommentarySubjects[] = {
    "Genesis", "the Psalms", "Matthew", "John", "Romans", "Hebrews", "Revelation",
    "the Whole Bible", "the Gospels", "the Epistles", "Isaiah", "Acts",
};
// Follow " by ", so a group of authors fits as one entry. With 12 subjects, and 6 names or none,
// 84 different titles are possible.
inline constexpr std::string_view kEnglishCommentators[] = {
    "Matthew Henry", "John Gill", "Adam Clarke", "Albert Barnes", "John Calvin",
    "Jamieson, Fausset and Brown",
};

// categoryList writes these to the root's list, one to a line and in this order, so a name must
// not contain a line break. Russian and English names share the one list.
inline constexpr std::string_view kCategories[] = {
    "Толкования", "Словари", "История", "Проповеди", "Апологетика", "Богословие",
    "Молитвы", "Жития святых", "Литургика", "Патрология", "Devotional", "Sermons",
};
// Spelled exactly as the first entry of kCategories; renaming one alone would leave this category
// out of the written list.
inline constexpr std::string_view kCommentaryCategory = "Толкования";

// The repeats are weights: an even pick gives "Русский" 5 times in 8. Names need care here, for
// "Українська" contains a letter ruled out at the top, while the three other languages listed are
// spelled with basic letters alone.
inline constexpr std::string_view kRussianLanguages[] = {
    "Русский", "Русский", "Русский", "Русский", "Русский", "Беларуская", "Български", "Српски",
};
// Weighted in the same way, with "English" 5 times in 7.
inline constexpr std::string_view kEnglishLanguages[] = {
    "English", "English", "English", "English", "English", "Deutsch", "Latina",
};

// The forms of one kind of section heading, which belong together: full, abbreviated with its full
// stop, and in Latin letters.
struct SectionStyle {
    std::string_view name;
    std::string_view shortName;
    // Lower-case ASCII in both languages; the Russian ones are transliterated, as "Глава" to
    // "glava".
    std::string_view stem;
};
// No appendix is listed, so a pick from this table or the English one cannot produce one by
// chance.
inline constexpr SectionStyle kRussianSections[] = {
    {"Глава", "Гл.", "glava"},
    {"Часть", "Ч.", "chast"},
    {"Беседа", "Бес.", "beseda"},
    {"Проповедь", "Проп.", "propoved"},
    {"Слово", "Сл.", "slovo"},
};
inline constexpr SectionStyle kEnglishSections[] = {
    {"Chapter", "Ch.", "chapter"},
    {"Section", "Sec.", "section"},
    {"Sermon", "Serm.", "sermon"},
    {"Lecture", "Lect.", "lecture"},
};
// Has the same stem as the English appendix, so the stem alone does not tell the language.
inline constexpr SectionStyle kRussianAppendix = {"Приложение", "Прил.", "appendix"};
inline constexpr SectionStyle kEnglishAppendix = {"Appendix", "App.", "appendix"};

// Loose words for filler text, without punctuation and in lower case except for "Господь".
// "пришел" is spelled with "е" on purpose of the letter rule above: "ё" is byte 0xB8 in code page
// 1251.
inline constexpr std::string_view kRussianProse[] = {
    "и", "сказал", "Господь", "во", "дни", "те", "было", "слово", "к", "народу", "своему",
    "земля", "небо", "свет", "вода", "пришел", "говоря", "сей", "есть", "путь", "истина",
    "жизнь", "благословил", "дом", "отец", "сын", "дух", "мир", "вам", "ибо", "когда",
    "город", "царь", "пророк", "ученики", "гора", "море", "хлеб", "вино", "храм",
};
// Like the Russian words, these carry no punctuation, so whatever strings them together has to add
// blanks and sentence marks.
inline constexpr std::string_view kEnglishProse[] = {
    "and", "the", "Lord", "said", "unto", "people", "in", "those", "days", "word", "came",
    "earth", "heaven", "light", "water", "saying", "this", "is", "way", "truth", "life",
    "blessed", "house", "father", "son", "spirit", "peace", "you", "for", "when", "city",
    "king", "prophet", "disciples", "mountain", "sea", "bread", "wine", "temple",
};

// Complete titles that also read well with a bracketed qualifier after them. With 10 titles, and 6
// qualifiers or none, 70 different results are possible.
inline constexpr std::string_view kRussianDictionaries[] = {
    "Библейский словарь", "Библейская энциклопедия", "Словарь библейских имен",
    "Богословский словарь", "Симфония к Библии", "Толковый словарь библейских слов",
    "Словарь церковнославянского языка", "Справочник по библейской географии",
    "Словарь библейских символов", "Энциклопедия библейских персонажей",
};
// Not every entry is a person: "Полный" means "complete" and yields "Библейский словарь (Полный)".
// The qualifier of a draft can therefore be such a word as well.
inline constexpr std::string_view kRussianLexicographers[] = {
    "Никифор", "Брокгауз", "Вихлянцев", "Нюстрем", "Дьяченко", "Полный",
};
// No title starts with an article, since a possessive may come before it. With 8 titles, and 6
// possessives or none, 56 different results are possible.
inline constexpr std::string_view kEnglishDictionaries[] = {
    "Bible Dictionary", "Dictionary of Bible Names", "Theological Dictionary",
    "Bible Encyclopedia", "Concordance", "Topical Bible", "Dictionary of Bible Places",
    "Glossary of Bible Words",
};
// Possessive forms, because the name goes before the title: "Easton's Bible Dictionary". The
// draft's qualifier keeps the ending too.
inline constexpr std::string_view kEnglishLexicographers[] = {
    "Easton's", "Smith's", "Hitchcock's", "Nave's", "Torrey's", "Fausset's",
};

// The 76 words are distinct but only roughly in alphabetical order, "Даниил" standing before
// "Дамаск", so a use that needs sorted headwords has to sort them.
inline constexpr std::string_view kRussianHeadwords[] = {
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
// These 64 words are no translation of the Russian list in step with it: index 3 is "Adam" here
// and "Агарь" there.
inline constexpr std::string_view kEnglishHeadwords[] = {
    "Aaron", "Abel", "Abraham", "Adam", "Amos", "Babylon", "Barnabas", "Benjamin",
    "Bethany", "Bethel", "Bethlehem", "Cain", "Canaan", "Covenant", "Damascus", "Daniel",
    "David", "Egypt", "Elijah", "Elisha", "Enoch", "Eve", "Ezekiel", "Galilee", "Gideon",
    "Golgotha", "Herod", "Isaac", "Isaiah", "Israel", "Jacob", "Jericho", "Jerusalem",
    "Job", "Jonah", "Jordan", "Joseph", "Judah", "Lazarus", "Leah", "Lot", "Martha",
    "Mary", "Melchizedek", "Moses", "Nazareth", "Noah", "Passover", "Paul", "Peter",
    "Pilate", "Rachel", "Rebekah", "Ruth", "Sabbath", "Samson", "Samuel", "Sarah", "Saul",
    "Sinai", "Solomon", "Tabor", "Temple", "Zion",
};

// clang-format on

}  // namespace vmu::sample
