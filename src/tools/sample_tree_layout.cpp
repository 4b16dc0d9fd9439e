/*
 * Derives the paths of a tree from its root and makes its basic folders.
 */
#include "tools/sample_tree_layout.h"

#include "platform/path_join.h"
#include "tools/sample_folder_writer.h"

namespace vmu::sample {

// Members are initialized in the order the struct declares them, and each path is built from an
// earlier member, so root must stay first and dictionaries ahead of dictionaryReserve.
TreeLayout::TreeLayout(const std::string& treeRoot)
    : root(treeRoot),
      commentaries(JoinPath(root, kCommentaryFolder)),
      dictionaries(JoinPath(root, kDictionaryFolder)),
      dictionaryReserve(JoinPath(dictionaries, kDictionaryReserveFolder))
{
}

bool makeTreeFolders(const TreeLayout& layout)
{
    // Stops at the first failure, leaving the folders made so far.
    return makeFolders(layout.root) && makeFolders(layout.commentaries) &&
           makeFolders(layout.dictionaryReserve);
}

}  // namespace vmu::sample
