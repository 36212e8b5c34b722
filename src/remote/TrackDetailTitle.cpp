/*
 * Builds and rewrites the panel title from an item name and one suffix, either the learn mark or
 * the cue name.
 */
#include "remote/TrackDetailTitle.h"

namespace {
const QString kLearnSuffix = QStringLiteral(" (MIDI Learn)");
}

QString TrackDetailTitle::forItem(const QString& itemName, bool inMIDILearnMode, const CuePtr& editableCue)
{
    return itemName + (inMIDILearnMode ? kLearnSuffix : cueSuffix(editableCue));
}

QString TrackDetailTitle::afterLearn(QString title, const CuePtr& editableCue)
{
    // Relies on forItem() having used the same mark; a title without it comes back unchanged.
    return title.replace(kLearnSuffix, cueSuffix(editableCue));
}

QString TrackDetailTitle::learnModeTitle()
{
    return QStringLiteral("MIDI Learn Mode");
}

QString TrackDetailTitle::cueSuffix(const CuePtr& editableCue)
{
    // A cue named "Intro" gives " (Intro)"; no cue gives an empty suffix.
    return editableCue ? QStringLiteral(" (%1)").arg(editableCue->name().value_or(QString())) : QString();
}
