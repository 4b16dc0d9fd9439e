#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vmu {

/// A module's entry on the contents page, made once from its descriptor and put into every
/// section it stands in, in code page 1251 bytes. The book form's skip rule reaches across
/// modules (a "0." book leaves out the names that follow it until the next "PathName", also
/// those of the next module that come before its first "PathName"), so those names are kept
/// apart: the entry is exact whatever skip state the section is in when it comes.
struct ModulePiece {
    /// The lead (the head, and the archive link or the start of the book links), the names
    /// before the first "PathName", then the rest.
    std::string_view text;
    std::size_t leadEnd = 0;
    std::size_t namesEnd = 0;
    /// Whether the descriptor has a "PathName", and so sets the skip state it ends in.
    bool hasPathName = false;
    bool endsSkipping = false;
};

/// The entry of a module from its descriptor's bytes as stored: item is its folder's name,
/// linkFolder the folder its books' links start with ("" or "Commentaries/"); a commentary's
/// head names no book count. AllBooks picks the book form over the archive form. The text is
/// in room of the thread's that the next call takes again: one that is kept is copied.
ModulePiece MakeModulePiece(std::string_view descriptor, std::string_view item,
                            std::string_view linkFolder, bool commentaries, bool AllBooks);

/// Appends the archive link of an item: the name of its zip archive as target and text.
void AppendArchiveLink(std::string& page, std::string_view name);

/// Appends CountPhrase(n, kind) in code page 1251 bytes.
void AppendCountPhrase(std::string& page, std::int32_t n, std::uint8_t kind);

/// Appends the entry (without its paragraph) in the skip state the section is in, and leaves
/// the state the entry ends in.
void AppendModulePiece(std::string& page, const ModulePiece& piece, bool& skip);

/// Where a section finds the entries of its modules.
class ModulePieceSource {
public:
    virtual ~ModulePieceSource() = default;
    /// The entry of an item of the section's installed list; valid until the next call.
    virtual const ModulePiece& pieceOf(const std::string& item) = 0;
    /// Told when the section has put the entry in, so that one no section needs again is let go.
    virtual void used(const std::string& /*item*/) {}
};

}  // namespace vmu
