#include "categories/descriptor_keys.h"

#include <optional>
#include <vector>

#include "library/key_lines.h"
#include "library/library_change.h"
#include "library/text.h"
#include "listing/library_paths.h"
#include "platform/i_file_system.h"
#include "window/frm_main.h"

namespace vmu {

bool SetDescriptorKey(frmMain& w, const std::string& key, const std::string& value,
                      const std::string& path)
{
    // The file is read and written back under the lock, so that no other program's change
    // of it falls between the two.
    const LibraryChange change(w.services.fs, w.RootPath);
    if (!change.held()) {
        return false;
    }
    const bool selected = path.empty();
    // Without a selected item the descriptor path is empty: nothing changes.
    const std::string file = selected ? DescriptorPath(w) : path;
    if (file.empty()) {
        return false;
    }
    if (selected && !w.services.fs.isFile(file)) {
        // The module's descriptor went away since the listing (or changed its name): a new
        // file holding the one key would stand for a module that is not there.
        return false;
    }
    // A descriptor that is there but cannot be read would read as empty text and be replaced
    // by the one key line: it is left whole instead.
    const std::optional<std::string> text = w.files.ReadForRewrite(file);
    if (!text) {
        return false;
    }
    return w.files.RecordF(file, SetKeyInText(*text, key, value, selected));
}

}  // namespace vmu
