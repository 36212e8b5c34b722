#include "platform/foundation/DamagedFile.h"

#include <QDateTime>
#include <QFileInfo>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HHmmss");
} // namespace

QString DamagedFile::asidePath(const QString& path)
{
    const QFileInfo original(path);
    const QString stem = original.path() + "/" + original.completeBaseName() + " (damaged "
        + QDateTime::currentDateTime().toString(kDateFormat);
    const QString extension = ")." + original.suffix();
    QString aside = stem + extension;
    for (int copy = 2; QFileInfo::exists(aside); ++copy)
        aside = stem + QStringLiteral(" %1").arg(copy) + extension;
    return aside;
}
