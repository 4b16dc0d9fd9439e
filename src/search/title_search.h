#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmu {

class frmMain;

/// F11: finds modules by their titles and lists them under the help entry.
void SearchTitles(frmMain& w);

/// The modules of a search whose titles match, as result entries: the folder name, or
/// "Commentaries\" and the folder name for a commentary.
struct TitleMatches {
    std::vector<std::string> installed;
    std::vector<std::string> reserve;

    bool empty() const { return installed.empty() && reserve.empty(); }
};

/// Searches the modules now held by the two lists, which hold the listing of the contour.
/// A query ending in "+" searches the installed list only, one ending in "-" the reserve
/// list only; the rest of the query is the search text.
TitleMatches FindInContour(frmMain& w, const std::string& query, int contour);

/// The title a search looks at: from the first line that begins with "BibleName" (any letter
/// case), the text between the first and the next "=", trimmed of blanks; the whole line
/// when it holds no "=". Nothing for a descriptor without such a line.
std::optional<std::string> SearchTitleOf(std::string_view descriptor);

}  // namespace vmu
