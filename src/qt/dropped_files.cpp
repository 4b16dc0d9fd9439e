/*
 * Filters a drag's URLs by scheme and name alone, in their order, without a look at the disk.
 */
#include "qt/dropped_files.h"

#include <QMimeData>
#include <QUrl>

namespace vmu {

std::vector<std::string> DroppedArchives(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        const QString file = url.toLocalFile();
        // Any letter case passes: "Pack.ZIP" is taken, "pack.zip.txt" is not.
        if (file.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
            const QByteArray utf8 = file.toUtf8();
            paths.emplace_back(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        }
    }
    return paths;
}

}  // namespace vmu
