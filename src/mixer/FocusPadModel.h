#pragma once

#include "show/ShowTypes.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class FocusControlDelegate;

// The X/Y focus pad without its views: the grid's touch geometry (percent to points, edge
// limits, inversion, axis locks), absolute (Norm) and relative (Scrub, steering) updates, the
// lock, style and inversion buttons, re-centring, OK/Cancel and the value readout. It never
// writes the position itself: every change goes to the host, which writes the track.
class FocusPadModel {
public:
    enum Style { kNorm = 0, kScrub = 1 };
    enum LockState { kUnlocked = 0, kLockX = 1, kLockY = 2 };
    enum Axis { kAxisX = 0, kAxisY = 1 };
    static constexpr float kFullPercent = 100.0f;
    static constexpr float kCentrePercent = 50.0f;
    static constexpr int kXY8BitType = 4;
    static constexpr int kXY16BitType = 5;
    static constexpr int k8BitFullScale = 255;

    FocusPadModel(TrackPtr track, QSizeF gridSize);

    void setDelegate(FocusControlDelegate* delegate) { delegate_ = delegate; }
    const TrackPtr& representedItem() const { return track_; }

    // Reloads the buttons, values, locks and style from the track.
    void update();

    // Touches on the grid, in grid points.
    void touchBegan(QPointF point);
    void touchMoved(QPointF point);
    void touchEnded();

    // A relative step (Scrub or steering) in percent points; the result is held to 0..100.
    void relativeUpdate(float deltaX, float deltaY, bool steering = false);

    void toggleControlLock();
    void chooseControlType(Style style);
    void toggleAxisInverse(Axis axis);
    // The target button's short tap: back to 50 / 50.
    void resetPosition();
    void okUp();
    void cancelUp();

    // The "%i / %i" readout: raw on the track's full scale, or the track's percentages.
    QString valuesText(bool raw) const;
    // A percentage as the track sends it: on the 8-bit scale (255), or the 16-bit value of the
    // coarse and fine bytes (65535); limited to the scale and rounded half to even.
    static int rawValue(float percent, int fixtureType);

    float xValue() const { return xValue_; }
    float yValue() const { return yValue_; }
    float gridXValue() const { return gridX_; }
    float gridYValue() const { return gridY_; }
    QPointF cursorPosition() const { return {xPos_, yPos_}; }
    QPointF scrubPosition() const { return {xScrubPos_, yScrubPos_}; }
    QSizeF gridSize() const { return gridSize_; }
    Style controlStyle() const { return style_; }
    LockState lockState() const { return lockState_; }
    bool lockX() const { return lockX_; }
    bool lockY() const { return lockY_; }
    bool invXSelected() const { return invXSelected_; }
    bool invYSelected() const { return invYSelected_; }
    bool normSelected() const { return normSelected_; }
    bool scrubSelected() const { return scrubSelected_; }
    bool mouseDown() const { return mouseDown_; }
    // The lock button's title for its state (not localised here).
    static QString lockTitle(LockState state);

private:
    QPointF pointFor(float x, float y) const;
    void updateWithValues(float x, float y);
    void updateScrubPosWithValues(float x, float y);
    void placeTouch(QPointF point);
    void absoluteUpdate();
    void rangedValues();
    void postOutputChange() const;

    TrackPtr track_;
    QSizeF gridSize_;
    FocusControlDelegate* delegate_ = nullptr;
    float xValue_ = kCentrePercent;
    float yValue_ = kCentrePercent;
    float gridX_ = kCentrePercent;
    float gridY_ = kCentrePercent;
    double xPos_ = 0;
    double yPos_ = 0;
    double xScrubPos_ = 0;
    double yScrubPos_ = 0;
    QPointF originalPoint_;
    Style style_ = kNorm;
    LockState lockState_ = kUnlocked;
    bool lockX_ = false;
    bool lockY_ = false;
    bool inverseX_ = false;
    bool inverseY_ = false;
    bool invXSelected_ = false;
    bool invYSelected_ = false;
    bool normSelected_ = true;
    bool scrubSelected_ = false;
    bool mouseDown_ = false;
};
