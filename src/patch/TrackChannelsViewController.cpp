/*
 * Builds the framed grid for patching channels and switches it between two fixed layouts. loadView
 * makes the view, the box image and the grid in that order, then hands over to
 * layoutForOrientation, which is also called from outside on rotation. Each layout keeps frames,
 * column count, row count and image together, so a change to one of these must fit the others.
 */
#include "patch/TrackChannelsViewController.h"

#include "patch/ChannelGridGeometry.h"
#include "patch/ResizeableGridView.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/View.h"

namespace {
struct BoxGeometry {
    QRect gridFrame;
    int columns;
    int rows;
    QLatin1String imageName;
    QRect imageFrame;
};

const BoxGeometry kLandscape{QRect(54, 88, 720, 542), ChannelGridGeometry::kLandscapeColumns,
    ChannelGridGeometry::kLandscapeRows, TrackChannelsViewController::kLandscapeBoxImageName, QRect(50, 32, 728, 607)};
const BoxGeometry kPortrait{QRect(42, 88, 482, 782), ChannelGridGeometry::kPortraitColumns,
    ChannelGridGeometry::kPortraitRows, TrackChannelsViewController::kPortraitBoxImageName, QRect(38, 32, 490, 847)};

Image boxImage(QLatin1String name)
{
    return Image::named(name).stretchable(TrackChannelsViewController::kBoxImageLeftCap, 0);
}
} // namespace

TrackChannelsViewController::TrackChannelsViewController(QObject* parent)
    : ViewController(parent)
{
}

ResizeableGridView* TrackChannelsViewController::gridView()
{
    view();
    return gridView_;
}

void TrackChannelsViewController::loadView()
{
    // QRect::right() and bottom() give the last pixel inside, hence the + 1: 50 + 728 = 778 wide
    // and 32 + 607 = 639 high. The view must be set before the next calls, which ask for it
    // through view().
    setView(new View(QRect(0, 0, kLandscape.imageFrame.right() + 1, kLandscape.imageFrame.bottom() + 1)));
    drawChannelsBox();
    gridView_ = new ResizeableGridView(kLandscape.gridFrame, view());
    layoutForOrientation(view()->height() > view()->width());
}

void TrackChannelsViewController::drawChannelsBox()
{
    anImageView_ = new ImageView(boxImage(kLandscape.imageName), view());
    anImageView_->setFrame(kLandscape.imageFrame);
}

void TrackChannelsViewController::layoutForOrientation(bool portrait)
{
    const BoxGeometry& box = portrait ? kPortrait : kLandscape;
    ResizeableGridView* grid = gridView();
    grid->setFrame(box.gridFrame);
    grid->setNumberOfColumns(box.columns);
    grid->setNumberOfRows(box.rows);
    anImageView_->setImage(boxImage(box.imageName));
    anImageView_->setFrame(box.imageFrame);
    grid->setNeedsDisplay();
}
