/*
 * Turns a search pattern into a flat list of tokens and walks a decoded title against it. The
 * constructor does all parsing; list tokens refer by index to one shared range table, so both
 * vectors must stay as built. Matching and position lookup go through the same walk, and the
 * lookup then carries its per-token results back to pattern positions. A match has to use up both
 * the title and the tokens.
 */
#include "search/title_mask.h"

#include "library/utf8.h"

namespace vmu {
namespace {

std::vector<char32_t> decode(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    // The loop has no step of its own: decodeAt moves i past the character it reads.
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(Utf8::decodeAt(text, i));
    }
    return out;
}

}  // namespace

// "#" alone does not make a mask, although the constructor reads it as a digit: "Psalm #1" is no
// mask, while in "Psalm #*" the "#" stands for a digit.
bool TitleMask::isMask(std::string_view searchText)
{
    return searchText.find_first_of("?*[") != std::string_view::npos;
}

TitleMask::TitleMask(std::string_view pattern)
{
    const std::vector<char32_t> p = decode(pattern);
    const std::size_t n = p.size();
    m_patternLength = n;
    for (std::size_t i = 0; i < n; ++i) {
        Token token;
        token.at = i;
        switch (p[i]) {
        case U'*':
            // A run of stars is one star; keeping one keeps the restart point simple.
            if (m_tokens.empty() || m_tokens.back().kind != Kind::Star) {
                token.kind = Kind::Star;
                m_tokens.push_back(token);
            }
            // Skips the shared push_back below, which would add a second token for this star.
            continue;
        case U'?': token.kind = Kind::AnyOne; break;
        case U'#': token.kind = Kind::Digit; break;
        case U'[': {
            // The search starts right after the bracket, so "[]]" is an empty list followed by a
            // literal "]".
            std::size_t close = i + 1;
            while (close < n && p[close] != U']') {
                ++close;
            }
            if (close >= n) {
                // Only the bracket is consumed; what follows is parsed as usual, so "[a*" still
                // ends in a star.
                token.ch = U'[';  // unclosed: the bracket stands for itself
                break;
            }
            token.kind = Kind::List;
            std::size_t k = i + 1;
            if (k < close && p[k] == U'!') {
                token.negated = true;
                ++k;
            }
            token.first = m_ranges.size();
            while (k < close) {
                // A range needs a character after the "-" and before the bracket. "[a-c-e]" gives
                // a-c, then a literal "-" and "e"; a reversed range adds nothing but still uses up
                // its three characters.
                if (k + 2 < close && p[k + 1] == U'-') {
                    if (p[k] <= p[k + 2]) {
                        m_ranges.push_back({p[k], p[k + 2]});
                    }
                    k += 3;
                } else {
                    m_ranges.push_back({p[k], p[k]});
                    ++k;
                }
            }
            token.last = m_ranges.size();
            i = close;
            break;
        }
        default: token.ch = p[i]; break;
        }
        m_tokens.push_back(token);
    }
}

bool TitleMask::matchesOne(const Token& token, char32_t ch) const
{
    switch (token.kind) {
    case Kind::Literal: return ch == token.ch;
    case Kind::AnyOne: return true;
    case Kind::Digit: return ch >= U'0' && ch <= U'9';
    case Kind::List: {
        bool inList = false;
        for (std::size_t r = token.first; r < token.last && !inList; ++r) {
            inList = ch >= m_ranges[r].low && ch <= m_ranges[r].high;
        }
        return inList != token.negated;
    }
    // The walk handles stars before it calls this, as a star need not take a character.
    case Kind::Star: break;
    }
    return false;
}

bool TitleMask::matches(std::string_view title) const
{
    return matchCodePoints(decode(title), nullptr);
}

std::optional<std::vector<std::size_t>> TitleMask::literalPositions(std::string_view title) const
{
    std::vector<std::size_t> at(m_tokens.size(), kNotALiteral);
    if (!matchCodePoints(decode(title), &at)) {
        return std::nullopt;
    }
    // Tokens and pattern characters are counted apart, as a list is one token but several
    // characters. For "a[bc]*d" and the title "abxd" the result has seven places: 0 first, 3 last
    // and kNotALiteral between.
    std::vector<std::size_t> positions(m_patternLength, kNotALiteral);
    for (std::size_t k = 0; k < m_tokens.size(); ++k) {
        if (m_tokens[k].kind == Kind::Literal) {
            positions[m_tokens[k].at] = at[k];
        }
    }
    return positions;
}

bool TitleMask::matchCodePoints(const std::vector<char32_t>& t, std::vector<std::size_t>* at) const
{
    // Every token but the star takes exactly one character, so a mismatch after a star only
    // ever needs that star to take one character more: the text is walked once per restart
    // point, never through nested choices. A restart walks every token after the star again,
    // so at the end `at` holds the places of the match found.
    const std::size_t tn = t.size();
    const std::size_t pn = m_tokens.size();
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t ti = 0;
    std::size_t pi = 0;
    std::size_t starToken = kNone;
    std::size_t starText = 0;
    while (ti < tn) {
        if (pi < pn && m_tokens[pi].kind == Kind::Star) {
            starToken = pi++;
            starText = ti;
        } else if (pi < pn && matchesOne(m_tokens[pi], t[ti])) {
            if (at != nullptr) {
                (*at)[pi] = ti;
            }
            ++pi;
            ++ti;
        } else if (starToken != kNone) {
            // With "*ab" on "aab", "a" takes index 0 and "b" fails at 1; the star then takes one
            // character and the retry overwrites the places with 1 and 2.
            pi = starToken + 1;
            ti = ++starText;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a"; another token left over means the title
    // was too short.
    while (pi < pn && m_tokens[pi].kind == Kind::Star) {
        ++pi;
    }
    return pi == pn;
}

}  // namespace vmu
