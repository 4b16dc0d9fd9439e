/*
 * Finds which names stand in a text between an opening character and a "|", by looking up what
 * ends at each bar in a hash table. Names that the table cannot answer for, empty or holding a
 * bar, are searched for one by one. Each call to find marks the entries it reports, so one object
 * must not serve two threads at once, nor be searched again from the callback.
 */
#include "library/barred_names.h"

#include <algorithm>
#include <utility>

#include "library/text.h"

namespace vmu {

BarredNames::BarredNames(std::vector<std::string> names) : m_names(std::move(names))
{
    m_byName.reserve(m_names.size());
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const std::string_view name = m_names[i];
        if (name.empty() || name.find('|') != std::string_view::npos) {
            m_whole.push_back(i);
            continue;
        }
        m_byName[name].indices.push_back(i);
        m_longest = std::max(m_longest, name.size());
    }
}

void BarredNames::find(std::string_view text, char opening,
                       const std::function<void(std::size_t)>& found)
{
    // Raised first, since a new entry's mark is 0: the first call is number 1 and finds no entry
    // marked as reported.
    ++m_calls;
    const auto lookUp = [&](std::string_view candidate) {
        if (candidate.empty() || candidate.size() > m_longest) {
            return;
        }
        const auto it = m_byName.find(candidate);
        if (it == m_byName.end() || it->second.reported == m_calls) {
            return;
        }
        it->second.reported = m_calls;
        for (const std::size_t index : it->second.indices) {
            found(index);
        }
    };
    // A name without "|" that stands before a bar begins after the one before it (or at the
    // text's start): between two neighbouring bars for "|", after any ":" there for ":".
    std::size_t segment = 0;
    bool afterBar = false;
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos;
         bar = text.find('|', bar + 1)) {
        const std::string_view before = text.substr(segment, bar - segment);
        if (opening == '|') {
            // In "a|b|c" only "b" is looked up: no bar opens "a" and none closes "c".
            if (afterBar) {
                lookUp(before);
            }
        } else {
            for (std::size_t at = before.find(opening); at != std::string_view::npos;
                 at = before.find(opening, at + 1)) {
                // With ":" the text "x:a:b|" gives "a:b" and then "b", so a name that itself holds
                // the opening character is found too.
                lookUp(before.substr(at + 1));
            }
        }
        afterBar = true;
        segment = bar + 1;
    }
    for (const std::size_t index : m_whole) {
        // An empty name becomes "||" or ":|" here.
        std::string needle(1, opening);
        needle += m_names[index];
        needle += '|';
        if (text::contains(text, needle)) {
            found(index);
        }
    }
}

std::vector<bool> BarredNames::occurring(std::string_view text, char opening)
{
    std::vector<bool> occurs(m_names.size(), false);
    find(text, opening, [&occurs](std::size_t index) { occurs[index] = true; });
    return occurs;
}

}  // namespace vmu
