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
    // The edit is newer than the frame of a recalled cue still waiting to be copied.
    engine_.state().outputType = OutputState::kFromTracks;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    if (editedCue == EditedCue::Mark)
        center.post(NotificationName::MarkSelectedEditableCueDirty);
}
