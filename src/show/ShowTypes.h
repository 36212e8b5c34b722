#pragma once

#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaTrackGroup.h"

#include <memory>
#include <vector>

using TrackPtr = std::shared_ptr<QTXOstrellaOutTrack>;
using GroupPtr = std::shared_ptr<QTXOstrellaTrackGroup>;
using CuePtr = std::shared_ptr<QTXOstrellaCue>;
using StackPtr = std::shared_ptr<QTXOstrellaCueStack>;

// An entry of the show's track list: a track or a group (anything else is skipped).
using TrackItem = std::shared_ptr<Archivable>;
using TrackItemList = std::vector<TrackItem>;
