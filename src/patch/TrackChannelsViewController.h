#pragma once

#include "patch/ResizeableGridView.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ViewController.h"

#include <QLatin1String>
#include <QPointer>

// The channel box of the track detail panel: the framed box image with the channel grid
// above it, laid out for the orientation (12 × 10 boxes in landscape, 8 × 14 in portrait).
class TrackChannelsViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QLatin1String kLandscapeBoxImageName{"outputchannels_box_landscape.png"};
    static constexpr QLatin1String kPortraitBoxImageName{"outputchannels_box_portrait.png"};
    static constexpr int kBoxImageLeftCap = 8;

    explicit TrackChannelsViewController(QObject* parent = nullptr);

    // Made with the view.
    ResizeableGridView* gridView();
    ImageView* channelsBoxImageView() const { return anImageView_; }
    // The grid and box geometry of the orientation, then a redraw of the grid.
    void layoutForOrientation(bool portrait);

protected:
    void loadView() override;

private:
    void drawChannelsBox();

    QPointer<ResizeableGridView> gridView_;
    QPointer<ImageView> anImageView_;
};
