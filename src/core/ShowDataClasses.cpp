/*
 * Lists the classes registered for archives, in a set for the show's own objects and a wider set
 * that adds node entries and input control maps.
 */
#include "core/ShowDataClasses.h"

#include "core/ArtNetNodeEntry.h"
#include "core/InputControlMap.h"
#include "core/KVDMXFixturePreset.h"
#include "core/QTXOstrellaCueStack.h"
#include "core/QTXOstrellaTrackGroup.h"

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
    // Starting from showClasses() means a class added there is registered here too, but not the
    // other way round.
    ArchiveClassRegistry classes = showClasses();
    classes.add(ArchiveClassRegistry::entry<ArtNetNodeEntry>());
    classes.add(ArchiveClassRegistry::entry<InputControlMap>());
    return classes;
}

}
