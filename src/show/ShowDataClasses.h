#pragma once

#include "platform/foundation/ArchiveClassRegistry.h"

// The archive classes of the show-data records, for reading projects, pasteboard data,
// settings entries and map files.
namespace ShowDataClasses {
// Channels, tracks, groups, fixture presets, cues, stacks and stack items.
ArchiveClassRegistry showClasses();
// Every record class, the node entry and the MIDI command entry included.
ArchiveClassRegistry all();
} // namespace ShowDataClasses
