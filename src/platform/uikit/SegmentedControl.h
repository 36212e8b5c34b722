#pragma once

#include "platform/uikit/Control.h"
#include "platform/uikit/Image.h"

#include <QColor>
#include <QString>

#include <vector>

// A row of segments, each with an image or a title, of which one is selected. A tap on an
// enabled segment selects it and sends valueChanged; a momentary control selects nothing
// that stays and sends valueChanged with the tapped segment as the selected one until the
// next tap. Setting the selection from code sends nothing.
class SegmentedControl : public Control {
    Q_OBJECT
public:
    static constexpr int kNoSegment = -1;
    static constexpr int kHeight = 30;

    explicit SegmentedControl(QWidget* parent = nullptr);

    void insertSegment(const Image& image, int index);
    void insertSegment(const QString& title, int index);
    int numberOfSegments() const { return int(segments_.size()); }
    QString titleForSegmentAtIndex(int segment) const { return segments_.at(std::size_t(segment)).title; }
    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }
    // Widths of 0 share what the others leave; the control's width is their sum.
    void setWidth(double width, int segment);
    double widthForSegment(int segment) const;
    using Control::setEnabled;
    void setEnabled(bool enabled, int segment);
    bool isEnabledForSegment(int segment) const;
    void setTintColor(const QColor& tint);
    QColor tintColor() const { return tint_; }
    // Resizes the control to the sum of its set segment widths.
    void sizeToFit();
    // The segment under a point of the control, or kNoSegment.
    int segmentAt(const QPoint& point) const;
    QRect rectForSegment(int segment) const;

protected:
    bool beginTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;
    void draw(QPainter& painter) override;

private:
    struct Segment {
        Image image;
        QString title;
        double width = 0.0;
        bool enabled = true;
    };
    std::vector<Segment> segments_;
    int selected_ = kNoSegment;
    int pressed_ = kNoSegment;
    bool momentary_ = false;
    QColor tint_{51, 51, 51};
};
