/*
 * Composes titles from the word stock: kind and language choose the tables, and chance decides on
 * optional parts such as an author. Nothing here remembers earlier draws, so equal titles can come
 * up; titleNumberSeparator supplies the text that goes before a distinguishing number.
 */
#include "tools/sample_titles.h"

#include <span>

#include "tools/sample_names.h"
#include "tools/sample_word_stock.h"

namespace vmu::sample {

TitleDraft drawTitle(Random& random, ModuleKind kind, bool russian)
{
    std::string base;
    // Stays empty except for a Bible, which tells the end of the function to derive it.
    std::string shortBase;
    if (kind == ModuleKind::Bible) {
        // The tables differ in length, 14 and 13 entries; viewing both as spans gives the two arms
        // one type.
        const TitledName& bible = russian
                                      ? random.pick(std::span<const TitledName>(kRussianBibles))
                                      : random.pick(std::span<const TitledName>(kEnglishBibles));
        base = bible.title;
        shortBase = bible.shortName;
    } else if (kind == ModuleKind::Commentary) {
        if (russian) {
            // The Russian subjects bring their own preposition, so none is added here, unlike
            // "Commentary on " below.
            base = "Толкования " + std::string(random.pick(Names(kRussianCommentarySubjects)));
            if (random.chance(2, 3)) {
                base += " (" + std::string(random.pick(Names(kRussianCommentators))) + ")";
            }
        } else {
            base = "Commentary on " + std::string(random.pick(Names(kEnglishCommentarySubjects)));
            if (random.chance(2, 3)) {
                base += " by " + std::string(random.pick(Names(kEnglishCommentators)));
            }
        }
    } else if (russian) {
        if (random.chance(1, 2)) {
            base = std::string(random.pick(Names(kRussianTalks))) + " " +
                   std::string(random.pick(Names(kRussianTopics)));
        } else {
            base = random.pick(Names(kRussianHistories));
        }
        if (random.chance(1, 3)) {
            // The author goes in front, as in "Тихон Задонский. Беседы о вере"; the English form
            // takes a colon instead of the full stop.
            base = std::string(random.pick(Names(kRussianAuthors))) + ". " + base;
        }
    } else {
        if (random.chance(1, 2)) {
            base = std::string(random.pick(Names(kEnglishTalks))) + " " +
                   std::string(random.pick(Names(kEnglishTopics)));
        } else {
            base = random.pick(Names(kEnglishHistories));
        }
        if (random.chance(1, 3)) {
            base = std::string(random.pick(Names(kEnglishAuthors))) + ": " + base;
        }
    }
    // Runs after all the parts are joined, so an author or commentator in the base is part of what
    // initialsOf sees.
    if (shortBase.empty()) {
        shortBase = initialsOf(base);
    }
    return {base, shortBase};
}

// Used as the separator of UniqueNames::unique, which counts from 2, a second "Geneva Bible"
// becomes "Geneva Bible, edition 2".
std::string_view titleNumberSeparator(ModuleKind kind, bool russian)
{
    if (kind == ModuleKind::Bible) {
        return russian ? ", издание " : ", edition ";
    }
    return russian ? ", том " : ", vol. ";
}

// The qualifier is returned apart but is also inside the base already: "Библейский словарь
// (Никифор)" or "Smith's Bible Dictionary". It stays empty when none was drawn.
DictionaryTitleDraft drawDictionaryTitle(Random& random, bool russian)
{
    DictionaryTitleDraft draft;
    if (russian) {
        draft.base = random.pick(Names(kRussianDictionaries));
        if (random.chance(1, 2)) {
            draft.qualifier = random.pick(Names(kRussianLexicographers));
            draft.base += " (" + draft.qualifier + ")";
        }
    } else {
        draft.base = random.pick(Names(kEnglishDictionaries));
        if (random.chance(1, 2)) {
            draft.qualifier = random.pick(Names(kEnglishLexicographers));
            draft.base = draft.qualifier + " " + draft.base;
        }
    }
    return draft;
}

}  // namespace vmu::sample
