/*
 * Drops the engine's copy of the active cue before announcing the changed output, and marks the
 * edited cue dirty last, unless the caller asks to leave it.
 */
#include "core/TrackEditCommands.h"

#include "engine/OutputEngine.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

TrackEditCommands::TrackEditCommands(OutputEngine& engine)
    : engine_(engine)
{
}

void TrackEditCommands::trackDidChange(EditedCue editedCue)
{
    engine_.dropActiveCueCopy();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    if (editedCue == EditedCue::Mark)
        center.post(NotificationName::MarkSelectedEditableCueDirty);
}
