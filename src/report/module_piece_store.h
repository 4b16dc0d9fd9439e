#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "report/module_piece.h"
#include "report/piece_arena.h"

namespace vmu {

class frmMain;
struct ContourEntries;

/// The entries of the modules of one folder for every section of the page that lists them:
/// each made once from the descriptor the listing read (take), or, for a module whose bytes
/// the listing did not give, from its installed descriptor read once at its first use; each
/// let go after its last use.
class ModulePieceStore final : public ModulePieceSource {
public:
    /// The store of a contour's folder (the root folder's contours share one).
    ModulePieceStore(const frmMain& w, int contour, bool AllBooks);

    /// A descriptor the listing read: an installed module's entry is made from it.
    void take(const std::string& name, std::uint8_t pane, std::string_view bytes);
    /// The sections to come: each entry is kept for as many uses as they list its module,
    /// and one that none lists is let go now.
    void countUses(const std::vector<ContourEntries>& listings);

    const ModulePiece& pieceOf(const std::string& item) override;
    void used(const std::string& item) override;

    /// The bytes of the entries held now.
    std::size_t heldBytes() const { return m_heldBytes; }

private:
    struct Entry {
        ModulePiece piece;
        bool made = false;
        std::size_t uses = 0;
    };

    const frmMain& m_w;
    std::string m_folder;
    std::string m_linkFolder;
    bool m_commentaries;
    bool m_allBooks;
    std::unordered_map<std::string, Entry> m_entries;
    /// The text of the entries made, kept until the store goes.
    PieceArena m_texts;
    /// The entry of a module no listing counted (a list changed since), made for one use: its
    /// text is in the room MakeModulePiece takes again at its next call.
    ModulePiece m_loose;
    std::size_t m_heldBytes = 0;
};

}  // namespace vmu
