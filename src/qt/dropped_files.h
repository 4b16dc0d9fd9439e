#pragma once

#include <string>
#include <vector>

class QMimeData;

namespace vmu {

/// The local .zip files of a drag (paths in UTF-8); none when it carries no such file.
std::vector<std::string> DroppedArchives(const QMimeData* data);

}  // namespace vmu
