/*
 * Turns a visualiser's text report and the pictures beside it into cues, and finds the projects
 * whose report is newer than the cues made from it. cuesFromReport() passes each usable record to
 * cueFromRecord(), then stamps the cue with the project's name and the report's date, which
 * projectsToReload() later compares with the disk. The Naming value selects the cue's title, the
 * universe and patch columns, and what a missing column does. reportOf() decides what counts as a
 * project folder, for projects() as well as for projectsToReload().
 */
#include "core/VisualiserImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString kImage = QStringLiteral("Image");
const QString kPosition = QStringLiteral("Position");
const QString kUnit = QStringLiteral("Unit");
const QString kFixture = QStringLiteral("Fixture");
const QString kChannel = QStringLiteral("Channel");
const QString kDimmer = QStringLiteral("Dimmer");
const QString kSpot = QStringLiteral("Spot");
const QString kPickedUniverse = QStringLiteral("Patch Universe");
const QString kPickedPatch = QStringLiteral("Patch Address");
const QString kReloadUniverse = QStringLiteral("Universe");
const QString kReloadPatch = QStringLiteral("Patch");
const QString kReportExtension = QStringLiteral("txt");
const QStringList kPictureExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tiff"),
    QStringLiteral("tif"), QStringLiteral("png")};
constexpr int kFrameSize = 512;
constexpr uint8_t kFull = 255;

// Names taken from reports and cues are joined to a folder path, so one that could lead elsewhere
// is refused: "stage.png" passes, "../stage.png" does not.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The leading whole number of the text, as a C string's integer value reads it: 0 without
// one, and -1 (outside every frame) for one too long to be a channel.
int leadingInteger(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    const qsizetype digits = end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    // No digit follows the optional sign, so "", "-" and "abc" all give 0. "12a" goes on and gives
    // 12.
    if (end == digits)
        return 0;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : -1;
}

QString cueName(const VisualiserReport::Record& record, VisualiserImport::Naming naming)
{
    const QString position = record.value(kPosition);
    const QString unit = record.value(kUnit);
    const QString fixture = record.value(kFixture);
    // For position FOH, unit 3 and fixture Par this gives "FOH | 3 | Par", and the other form "Par
    // FOH 3". One arg() call fills all three places, so a "%2" inside a text is not taken for a
    // place marker.
    if (naming == VisualiserImport::Naming::Picked)
        return QStringLiteral("%1 | %2 | %3").arg(position, unit, fixture);
    return QStringLiteral("%1 %2 %3").arg(fixture, position, unit);
}

void setField(QTXOstrellaCue& cue, QTXOstrellaCue::VisualizerText field, const VisualiserReport::Record& record,
    const QString& column, VisualiserImport::Naming naming)
{
    // A column that is present but empty is stored as it is. Only a missing column differs by use:
    // a reload clears the field, a picked report leaves it untouched.
    if (record.contains(column))
        cue.setVisualizerText(field, record.value(column));
    else if (naming == VisualiserImport::Naming::Reload)
        cue.setVisualizerText(field, std::nullopt);
}

// The file's creation time where the file system keeps one, else its last change.
ArchiveDate creationDate(const QFileInfo& file)
{
    const QDateTime born = file.birthTime();
    return ArchiveDate::fromDateTime(born.isValid() ? born : file.lastModified());
}

QStringList folderEntries(const QString& folder)
{
    // Hidden entries are listed too and so count in reportOf(). Without sorting, the order is
    // whatever the file system gives.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
}
} // namespace

VisualiserImport::VisualiserImport(QString folder)
    : folder_(std::move(folder))
{
}

CuePtr VisualiserImport::cueFromRecord(
    const VisualiserReport::Record& record, const QString& picturePath, Naming naming)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(cueName(record, naming));
    cue->setNumberOfChannels(1);
    cue->setCueType(QTXOstrellaCue::VisualizerData);
    // Byte c lights DMX channel c + 1; a channel outside the frame lights nothing.
    const int channel = leadingInteger(record.value(kChannel));
    cue->editDmxdata([channel](DmxFrame& frame) {
        frame.fill(0);
        // The number is used as the byte index unchanged: 12 sets byte 12, 511 sets the last one,
        // and 512 or -1 leaves the frame all zero.
        if (channel >= 0 && channel < kFrameSize)
            frame[size_t(channel)] = kFull;
    });
    const bool picked = naming == Naming::Picked;
    setField(*cue, QTXOstrellaCue::Position, record, kPosition, naming);
    setField(*cue, QTXOstrellaCue::Unit, record, kUnit, naming);
    setField(*cue, QTXOstrellaCue::FixtureName, record, kFixture, naming);
    setField(*cue, QTXOstrellaCue::Channel, record, kChannel, naming);
    // The two uses read the same fields from differently named columns, so a record read with the
    // wrong Naming would miss both its universe and its patch.
    setField(*cue, QTXOstrellaCue::Universe, record, picked ? kPickedUniverse : kReloadUniverse, naming);
    setField(*cue, QTXOstrellaCue::PatchAddress, record, picked ? kPickedPatch : kReloadPatch, naming);
    setField(*cue, QTXOstrellaCue::Dimmer, record, kDimmer, naming);
    setField(*cue, QTXOstrellaCue::Spot, record, kSpot, naming);
    cue->setAssignedPicturePath(picturePath);
    return cue;
}

// A picture name that is not a plain file name of the report's folder makes no cue.
VisualiserImport::Cues VisualiserImport::cuesFromReport(const QString& reportPath, Naming naming)
{
    QFile report(reportPath);
    if (!report.open(QIODevice::ReadOnly))
        return {};
    const QFileInfo info(reportPath);
    const QDir folder = info.dir();
    const ArchiveDate edited = creationDate(info);
    const QByteArray text = report.readAll();
    Cues made;
    // A report within the limit would give a negative difference, so the count is held at 0; one
    // with 40 lines too many gives 40.
    made.linesNotRead = std::max<qsizetype>(VisualiserReport::lineCount(text) - VisualiserReport::kMaximumLines, 0);
    for (const VisualiserReport::Record& record : VisualiserReport::arrayFromTSV(text)) {
        const QString image = record.value(kImage);
        if (!isPlainName(image) || !QFileInfo(folder.filePath(image)).isFile())
            continue;
        // Tested after the picture check, so fixturesLeftOut counts only records that would
        // otherwise have made a cue.
        if (made.cues.size() >= size_t(kMaximumCues)) {
            ++made.fixturesLeftOut;
            continue;
        }
        CuePtr cue = cueFromRecord(record, folder.filePath(image), naming);
        // The folder's name and the report's date are what projectsToReload() needs to find the
        // project again and to see whether it has changed; a cue lacking either is passed over
        // there.
        cue->setVisualizerText(QTXOstrellaCue::ProjectName, folder.dirName());
        cue->setVisualizerProjectEditDate(edited);
        made.cues.push_back(std::move(cue));
    }
    return made;
}

bool VisualiserImport::hasPictures(const QString& folder)
{
    for (const QString& entry : folderEntries(folder)) {
        // Only the name is looked at, not the content, and the extension must match in case:
        // "plan.png" counts, "plan.PNG" does not.
        if (kPictureExtensions.contains(QFileInfo(entry).suffix()))
            return true;
    }
    return false;
}

QString VisualiserImport::reportOf(const QString& folder)
{
    const QStringList entries = folderEntries(folder);
    // A project needs a report and a picture, so a folder with fewer than two entries is ruled out
    // before hasPictures() lists it again. If there are several reports, the first one listed is
    // taken.
    if (entries.size() <= 1 || !hasPictures(folder))
        return {};
    for (const QString& entry : entries) {
        if (QFileInfo(entry).suffix() == kReportExtension)
            return QDir(folder).filePath(entry);
    }
    return {};
}

QStringList VisualiserImport::projectsToReload(const CueList& cues) const
{
    QStringList projects;
    for (const CuePtr& cue : cues) {
        if (!cue || cue->cueType() != QTXOstrellaCue::VisualizerData)
            continue;
        const QString project = cue->visualizerProjectName().value_or(QString());
        // A project is skipped once it is in the result, so it appears there only once. While its
        // cues are up to date it is not in the result and the next cue is tested as well, so one
        // outdated cue is enough.
        if (!isPlainName(project) || projects.contains(project) || !cue->visualizerProjectEditDate())
            continue;
        const QString report = reportOf(QDir(folder_).filePath(project));
        // The comparison is strict: a cue stamped with the report's present date does not cause a
        // reload.
        if (!report.isEmpty()
            && creationDate(QFileInfo(report)).secondsSinceReferenceDate
                > cue->visualizerProjectEditDate()->secondsSinceReferenceDate)
            projects.append(project);
    }
    return projects;
}

QString VisualiserImport::reportPath(const QString& project) const
{
    // Built from the name alone, without looking at the disk: "Gala" gives Gala/Gala.txt under the
    // folder.
    return QDir(folder_).filePath(project + QLatin1Char('/') + project + QLatin1Char('.') + kReportExtension);
}

QStringList VisualiserImport::projects() const
{
    QStringList names;
    for (const QString& entry : folderEntries(folder_)) {
        const QString report = reportOf(QDir(folder_).filePath(entry));
        // Only the last extension is dropped, so a report "Gala.v2.txt" is listed as "Gala.v2".
        if (!report.isEmpty())
            names.append(QFileInfo(report).completeBaseName());
    }
    return names;
}
