#pragma once

#include "platform/uikit/View.h"

// A view that turns touches into control events (Qt signals) and keeps the control states.
// The standard tracking: touch down highlights and sends touchDown; moves keep the highlight
// while the finger is within `trackingSlop` of the bounds; lifting inside sends
// touchUpInside, outside touchUpOutside; a cancel ends tracking and sends touchCancel.
class Control : public View {
    Q_OBJECT
public:
    static constexpr int kTrackingSlop = 70;
    // What a disabled control's content is drawn with, so that it shows as out of use.
    static constexpr double kDisabledOpacity = 0.35;

    explicit Control(QWidget* parent = nullptr);
    explicit Control(const QRect& frame, QWidget* parent = nullptr);

    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isTracking() const { return tracking_; }
    // How far outside its bounds a lift still counts as inside. A row of a table takes none:
    // there a lift on the next row chooses nothing, as in the shared tables.
    void setTrackingSlop(int slop) { trackingSlop_ = slop; }

    // Standard touch handling; subclasses call these where they keep the standard part.
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

    // The standard ending of tracking without a tap (un-highlight, touchCancel).
    void cancelTracking();

signals:
    void touchDown();
    void touchUpInside();
    void touchUpOutside();
    void touchCancel();
    void valueChanged();

protected:
    // Whether tracking starts / goes on for this touch; the default accepts.
    virtual bool beginTracking(const Touch& touch);
    virtual bool continueTracking(const Touch& touch);
    virtual void endTracking(const Touch&) {}

    bool isTouchInside(const Touch& touch) const;

private:
    bool highlighted_ = false;
    bool selected_ = false;
    bool enabled_ = true;
    bool tracking_ = false;
    bool inTouch_ = false;
    int trackingSlop_ = kTrackingSlop;
};
