#include "listing/start_library.h"

#include <vector>

#include "listing/library_choice.h"
#include "listing/library_choice_texts.h"
#include "platform/i_file_system.h"

namespace vmu {

std::string FirstStartText(const std::string& rememberedGone)
{
    namespace texts = library_choice_texts;
    if (rememberedGone.empty()) {
        return texts::kFirstStartText;
    }
    return std::string(texts::kRememberedGone) + "\n" + rememberedGone + "\n\n" +
           texts::kFirstStartText;
}

std::optional<std::string> StartLibrary(IFileSystem& fs, IDialogs& dialogs,
                                        ISettingsStore& settings,
                                        const std::optional<std::string>& rootOption,
                                        const std::string& programFolder)
{
    const ResolvedLibrary resolved = ResolveLibrary(fs, settings, rootOption, programFolder);
    if (resolved.source != LibrarySource::None) {
        return resolved.folder;
    }
    // The recent ones that are still there: the gone one the text names is not offered again.
    std::optional<std::string> picked = PickLibrary(
        fs, dialogs, FirstStartText(resolved.rememberedGone), RecentLibrariesToOffer(fs, settings));
    if (picked) {
        // A library that cannot be stored (a name that is not UTF-8, settings that cannot be
        // written) is opened all the same; the next start asks again.
        RememberLibrary(settings, *picked);
    }
    return picked;
}

}  // namespace vmu
