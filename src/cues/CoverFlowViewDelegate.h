#pragma once

#include <QImage>

// The cover flow's data source and listener. The view knows no cues: it asks for a number
// of pictures and for each picture, and reports what came to the middle and what was tapped.
// Indices may lie outside the current pictures (after cues were deleted); answer them harmlessly.
class CoverFlowViewDelegate {
public:
    virtual ~CoverFlowViewDelegate() = default;
    virtual void flowCoverDidChangeIndex(int index) = 0;
    virtual void exitFlowCoverMode() = 0;
    virtual void flowCoverDidSelect(int index) = 0;
    // A null image leaves the tile transparent.
    virtual QImage flowCoverPicture(int index) = 0;
    virtual int flowCoverNumberImages() = 0;
};
