/*
 * Names the place where a damaged file is set aside and recognises such names again. The date
 * format and the pattern describe the same text, so they must change together.
 */
#include "platform/foundation/DamagedFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kMarker = QStringLiteral(" (damaged ");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HHmmss");
const QRegularExpression kAsideEnding(
    QRegularExpression::escape(kMarker) + QStringLiteral(R"(\d{4}-\d{2}-\d{2} \d{6}( \d+)?\)\.[^.]*$)"));
} // namespace

QString DamagedFile::asidePath(const QString& path)
{
    const QFileInfo original(path);
    // completeBaseName keeps inner dots: "show.tar.gz" gives the stem "show.tar" and the suffix
    // "gz".
    const QString stem = original.path() + "/" + original.completeBaseName() + kMarker
        + QDateTime::currentDateTime().toString(kDateFormat);
    const QString extension = ")." + original.suffix();
    QString aside = stem + extension;
    for (int copy = 2; QFileInfo::exists(aside); ++copy)
        aside = stem + QStringLiteral(" %1").arg(copy) + extension;
    return aside;
}

bool DamagedFile::isAsideName(const QString& fileName)
{
    return kAsideEnding.match(fileName).hasMatch();
}
