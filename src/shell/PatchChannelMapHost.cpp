/*
 * Answers the track strip's channel map requests with parts of the patch editor.
 * makeChannelMapPage creates the page, and the calls that fill it take it back as a plain
 * ViewController. Modal screens go through the one ModalHost owned here, so presenting a second
 * replaces the first.
 */
#include "shell/PatchChannelMapHost.h"

#include "patch/ChannelPatch.h"
#include "patch/FixtureBrowserPresenter.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "patch/OutputChannelsViewSubController.h"
#include "patch/grid/GridView.h"
#include "show/QTXOstrellaOutTrack.h"

namespace {
// The start a track's patch keeps when Next moved all of it past the last channel.
constexpr int kNoStart = 0;

// The cast is unchecked: `page` must come from makeChannelMapPage, as another type would be
// undefined behaviour.
OutputChannelsViewSubController& channelMapPage(ViewController& page)
{
    return static_cast<OutputChannelsViewSubController&>(page);
}
} // namespace

PatchChannelMapHost::PatchChannelMapHost(View& window, AlertScreen& alerts, ControllerState& state)
    : alerts_(alerts)
    , state_(state)
    , modal_(window)
{
}

std::shared_ptr<ViewController> PatchChannelMapHost::makeChannelMapPage()
{
    return std::make_shared<OutputChannelsViewSubController>(alerts_);
}

void PatchChannelMapHost::setChannelMapTrack(ViewController& page, const TrackPtr& track)
{
    channelMapPage(page).setRepresentedObject(track);
}

void PatchChannelMapHost::showChannelMapContent(ViewController& page, const TrackPtr& track)
{
    // Fills the grid directly and leaves the page's represented object as it is. `track` is
    // dereferenced, so it must not be null here, and the repaint is asked for explicitly.
    GridView* grid = channelMapPage(page).gridView();
    grid->setContent(track->channels());
    grid->setNeedsDisplay();
}

bool PatchChannelMapHost::movePatchToNextSpan(QTXOstrellaOutTrack& track)
{
    return ChannelPatch::next(track, kNoStart);
}

std::shared_ptr<ViewController> PatchChannelMapHost::makeFixtureOpenLevel()
{
    return FixtureBrowserPresenter::newBrowser(state_, FixtureBrowserPresenter::LoadIntoTrack);
}

void PatchChannelMapHost::presentModal(std::shared_ptr<ViewController> screen)
{
    modal_.present(std::move(screen), ModalHost::Style::FormSheet);
}

void PatchChannelMapHost::dismissModal()
{
    modal_.dismiss();
}
