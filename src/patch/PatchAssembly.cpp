/*
 * Builds the track detail presenter from window and controller parts, then routes the group
 * toolbar's start channel button to its patch side.
 */
#include "patch/PatchAssembly.h"

#include "core/ControllerParts.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackPatchPresenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Toolbar.h"

PatchAssembly::PatchAssembly(Window window, const ControllerParts& parts)
    : trackDetail(std::make_unique<TrackDetailPresenter>(
        TrackDetailPresenter::Parts{window.popovers, window.alerts, window.host, window.factory},
        TrackDetailPresenter::Components{parts.show, parts.state, parts.midi, parts.screens}))
{
    TrackDetailPresenter& detail = *trackDetail;
    Toolbar& groupBar = window.groupBar;
    BarButtonItem& button = window.startChannelButton;
    // The toolbar is the connection's context, so destroying it ends the connection.
    QObject::connect(&button, &BarButtonItem::triggered, &groupBar,
        [&detail, &groupBar, &button] { detail.patch().setGroupStartChannel(groupBar.viewForItem(&button)); });
}

// Defined here because unique_ptr needs the complete presenter type to delete it.
PatchAssembly::~PatchAssembly() = default;
