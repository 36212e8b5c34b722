/*
 * Builds a new registry of archive classes on each call. all() starts from the show classes and
 * adds to them, so a record class entered in showClasses() reaches both registries, while one
 * entered only in all() stays unknown to readers that use the show classes alone.
 */
#include "show/ShowDataClasses.h"

#include "show/ArtNetNodeEntry.h"
#include "show/InputControlMap.h"
#include "show/KVDMXFixturePreset.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaTrackGroup.h"

namespace ShowDataClasses {

ArchiveClassRegistry showClasses()
{
    return {
        ArchiveClassRegistry::entry<KVDMXChannel>(),
        ArchiveClassRegistry::entry<QTXOstrellaOutTrack>(),
        ArchiveClassRegistry::entry<QTXOstrellaTrackGroup>(),
        ArchiveClassRegistry::entry<KVDMXFixturePreset>(),
        ArchiveClassRegistry::entry<QTXOstrellaCue>(),
        ArchiveClassRegistry::entry<QTXOstrellaCueStack>(),
        ArchiveClassRegistry::entry<QTXOstrellaCueStackItem>(),
    };
}

ArchiveClassRegistry all()
{
    ArchiveClassRegistry classes = showClasses();
    classes.add(ArchiveClassRegistry::entry<ArtNetNodeEntry>());
    classes.add(ArchiveClassRegistry::entry<InputControlMap>());
    return classes;
}

} // namespace ShowDataClasses
