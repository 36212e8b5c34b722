#pragma once

#include "show/ShowTypes.h"

#include <memory>

class ViewController;

// What the track strip needs of the patch editor, which the mixer may not reach: the channel
// map page, the fixture browser, the move of a track's patch by its own length and a modal
// place to show the browser in.
class ChannelMapHost {
public:
    virtual ~ChannelMapHost() = default;

    virtual std::shared_ptr<ViewController> makeChannelMapPage() = 0;
    // The page edits `track` from now on.
    virtual void setChannelMapTrack(ViewController& page, const TrackPtr& track) = 0;
    // The page's grid shows the track's channels as they are now, without scrolling.
    virtual void showChannelMapContent(ViewController& page, const TrackPtr& track) = 0;
    // Moves the track's patch forward by its own length; false when nothing is typed. A patch
    // moved wholly past the last channel leaves the track's start at 0.
    virtual bool movePatchToNextSpan(QTXOstrellaOutTrack& track) = 0;
    // The fixture browser's first level; a fixture opened from it goes into the shown track.
    virtual std::shared_ptr<ViewController> makeFixtureOpenLevel() = 0;
    virtual void presentModal(std::shared_ptr<ViewController> screen) = 0;
    virtual void dismissModal() = 0;
};
