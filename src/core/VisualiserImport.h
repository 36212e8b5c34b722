#pragma once

#include "show/QTXOstrellaCue.h"
#include "show/ShowTypes.h"
#include "show/VisualiserReport.h"

#include <QString>
#include <QStringList>

// Turns a visualiser's patch report into cues: one visualiser cue per fixture line whose
// picture lies in the report's folder, lighting that fixture's channel at full. A report is
// imported when the operator picks it, and projects whose report was uploaded anew are found
// for a reload; the two imports name their cues differently.
class VisualiserImport {
public:
    enum class Naming {
        // "Position | Unit | Fixture", with the patch columns "Patch Universe" and "Patch Address".
        Picked,
        // "Fixture Position Unit", with the patch columns "Universe" and "Patch".
        Reload
    };

    // Cues made from one report at most, so that a hostile report cannot keep the console
    // loading for minutes: more fixtures than a console of one universe lights one by one.
    static constexpr int kMaximumCues = 1000;

    // What one report gave, and what of it was left out by the bounds.
    struct Cues {
        CueList cues;
        qsizetype linesNotRead = 0;
        int fixturesLeftOut = 0;

        bool isComplete() const { return linesNotRead == 0 && fixturesLeftOut == 0; }
    };

    // `folder`: the folder of the visualiser projects, one subfolder each.
    explicit VisualiserImport(QString folder);

    // The report's cues in file order, from its first VisualiserReport::kMaximumLines lines and
    // at most kMaximumCues; none for a report that cannot be read.
    static Cues cuesFromReport(const QString& reportPath, Naming naming);
    static CuePtr cueFromRecord(const VisualiserReport::Record& record, const QString& picturePath, Naming naming);
    // A folder holds pictures when one entry ends in jpg, jpeg, tiff, tif or png (lower case).
    static bool hasPictures(const QString& folder);
    // The report of a project folder: its first txt entry, when it holds more than one entry
    // and pictures; else empty.
    static QString reportOf(const QString& folder);
    // Projects of the show's visualiser cues whose report is newer than their cues, once each.
    QStringList projectsToReload(const CueList& cues) const;
    QString reportPath(const QString& project) const;
    // The projects the report picker lists.
    QStringList projects() const;

private:
    QString folder_;
};
