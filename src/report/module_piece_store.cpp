/*
 * Keeps one folder's contents-page entries from the listing to the sections that print them. The
 * order of calls is take for each descriptor as it is read, countUses once the listings are
 * complete, then pieceOf followed by used for each module a section prints. The map holds the
 * entries and their remaining uses, while their text lies in the arena.
 */
#include "report/module_piece_store.h"

#include "library/descriptor_reader.h"
#include "listing/contour_listing.h"
#include "listing/library_paths.h"
#include "platform/path_join.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {

ModulePieceStore::ModulePieceStore(const frmMain& w, int contour, bool AllBooks)
    : m_w(w),
      m_folder(ContourFolder(w, contour, true)),
      m_linkFolder(ContourFolder(w, contour, false)),
      m_commentaries(contour == contours::Commentaries(w.Combo1)),
      m_allBooks(AllBooks)
{
}

void ModulePieceStore::take(const std::string& name, std::uint8_t pane, std::string_view bytes)
{
    if (pane != 0) {
        return;
    }
    Entry& entry = m_entries[name];
    entry.piece = MakeModulePiece(bytes, name, m_linkFolder, m_commentaries, m_allBooks);
    // The text is still in the room the next MakeModulePiece call overwrites, so the view is
    // pointed at the arena's copy. The offsets in the piece are relative to the text and stay
    // valid.
    entry.piece.text = m_texts.keep(entry.piece.text);
    entry.made = true;
    m_heldBytes += entry.piece.text.size();
}

void ModulePieceStore::countUses(const std::vector<ContourEntries>& listings)
{
    for (const ContourEntries& listing : listings) {
        for (const std::string& name : listing.installed) {
            // A listed module that take never saw gets an empty entry here, with made false;
            // pieceOf fills it later.
            ++m_entries[name].uses;
        }
    }
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.uses == 0) {
            // This lowers only the count; the text's bytes stay in the arena.
            m_heldBytes -= it->second.piece.text.size();
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

const ModulePiece& ModulePieceStore::pieceOf(const std::string& item)
{
    const auto it = m_entries.find(item);
    if (it != m_entries.end() && it->second.made) {
        return it->second.piece;
    }
    // Not given by the listing: read now, once for all the sections that list it.
    const std::string descriptor = ReadDescriptorBytes(m_w.files, JoinPath(m_folder, item), 0);
    ModulePiece piece = MakeModulePiece(descriptor, item, m_linkFolder, m_commentaries, m_allBooks);
    if (it == m_entries.end()) {
        m_loose = piece;
        return m_loose;
    }
    it->second.piece = piece;
    it->second.piece.text = m_texts.keep(piece.text);
    it->second.made = true;
    m_heldBytes += it->second.piece.text.size();
    return it->second.piece;
}

void ModulePieceStore::used(const std::string& item)
{
    const auto it = m_entries.find(item);
    if (it == m_entries.end()) {
        return;
    }
    // Needs countUses first: a count still at 0 would wrap around instead of reaching 0.
    if (--it->second.uses == 0) {
        m_heldBytes -= it->second.piece.text.size();
        m_entries.erase(it);
        // The last entry put in: the memory of them all goes back before the sections of
        // another folder make theirs.
        if (m_entries.empty()) {
            // No entry is left whose view could point into the old blocks.
            m_texts = PieceArena();
        }
    }
}

}  // namespace vmu
