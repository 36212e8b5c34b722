/*
 * Builds a mixer column's faders, buttons, labels and images once, then shows, hides, restyles or
 * repaints them. A fader move arrives as a valueChanged signal, goes into the track if that may be
 * written, refreshes the value text and ends in a notification. Touches that reach the column
 * itself are sorted here: learn requests are posted at once, touches above the bottom strip go to
 * the base class outside learn mode, and the others go to the touch handler. The control type and
 * the edit, learn and group flags are the shared state that decides what is visible, what takes
 * touches and what is painted.
 */
#include "mixer/MixerDetailView.h"

#include "mixer/LayerBorder.h"
#include "mixer/MixerColorSwatchView.h"
#include "mixer/TrackValueDisplay.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FittingFont.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "widgets/QTXFadeImageTest.h"
#include "widgets/QTXFader.h"
#include "widgets/QTXScrollView.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kNoteFontSize = 14.0;
constexpr float kLevelMaximum = 255.0f;
constexpr float kLevelStart = 127.0f;
constexpr float kPercentMaximum = 100.0f;
constexpr float kPercentStart = 50.0f;
// The left 18 units of the value box image keep their shape when it is stretched to the box's
// width of 70.
constexpr int kPowerBoxLeftCap = 18;
constexpr double kDimmedAlpha = 0.5;
constexpr float kSwatchDiameter = 6.0f;

// Faders of the column, by fader type.
constexpr int kLevelFaderType = 0;
constexpr int kXFaderType = 1;
constexpr int kYFaderType = 2;
constexpr int kShortFaderType = 6;

// The learn look.
const QColor kLearnBorderColor = Qt::yellow;
constexpr double kLearnBorderWidth = 2.0;
constexpr double kFaderLearnRadius = 6.0;
constexpr double kButtonLearnRadius = 3.0;

// The group background.
constexpr double kEdgeWidth = 3.0;
// The edge lines stop this far from the top and the bottom: in a column 400 high they run from y
// 60 to y 340.
constexpr double kLineInset = 60.0;

QColor grey(double level, double alpha = 1.0)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

// Measured from the bottom edge, so it has to be worked out with the current height: at height 400
// the text starts at y 321, 72 wide for an X/Y pair and 64 wide for a single value.
QRect valueTextFrame(int type, int height)
{
    return type == MixerDetailView::XYFaders ? QRect(29, height - 79, 72, 25) : QRect(32, height - 79, 64, 25);
}

double valueTextFontSize(int type)
{
    return type == MixerDetailView::XYFaders ? 13.0 : 14.0;
}

// The mask image as an alpha mask: an image without alpha masks by its grey level.
QImage alphaMask(const Image& mask, const QSize& size)
{
    QImage scaled = mask.pixels().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // An image with its own alpha is used as it is; the grey conversion below is for images
    // without one.
    if (scaled.hasAlphaChannel())
        return scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage alpha(size, QImage::Format_ARGB32_Premultiplied);
    alpha.fill(Qt::transparent);
    const QImage grey = scaled.convertToFormat(QImage::Format_Grayscale8);
    // Each pixel becomes black with the grey level as its alpha, so 255 keeps the target, 0 erases
    // it and 128 leaves about half. The colour does not matter, because DestinationIn looks at the
    // alpha alone.
    for (int y = 0; y < size.height(); ++y) {
        const uchar* source = grey.constScanLine(y);
        for (int x = 0; x < size.width(); ++x)
            alpha.setPixelColor(x, y, QColor(0, 0, 0, source[x]));
    }
    return alpha;
}
} // namespace

// Sibling widgets stack in the order they are made, later ones on top, so the note and box images
// come before their labels and the top buttons before the swatches. Keep that order when adding a
// control.
MixerDetailView::MixerDetailView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , gradientMaskImage_(Image::named(QStringLiteral("mixer_fadeout_mask.png")))
    , touches_(*this)
{
    setAutoresizingMask(Autoresizing::FlexibleHeight);
    const int height = frame.height();
    QTXFadeImageTest& store = QTXFadeImageTest::sharedFaderImage();

    addPostIt(height);
    addPowerBox(height);
    createSliderControl(height);
    createColorSliderControl(height);
    addXYPowerBox(height);
    createLeftSliderControl(height);
    createRightSliderControl(height);

    powerLabel_ = new Label(valueTextFrame(SingleFader, height), this);
    powerLabel_->setText(QStringLiteral("255"));
    powerLabel_->setFont(Fonts::boldSystem(valueTextFontSize(SingleFader)));
    powerLabel_->setTextColor(Qt::white);
    powerLabel_->setTextAlignment(Qt::AlignCenter);
    powerLabel_->setAutoresizingMask(Autoresizing::FlexibleTopMargin);

    nameLabel_ = new Label(QRect(33, height - 37, 63, 25), this);
    showName(QStringLiteral("Track"));
    nameLabel_->setTextColor(Qt::black);
    nameLabel_->setTextAlignment(Qt::AlignCenter);
    nameLabel_->setAutoresizingMask(Autoresizing::FlexibleTopMargin);

    topMixerButton_
        = makeTopButton(QRect(31, 17, 66, 30), store.track_effects_button(), store.track_effects_button_d());
    topMixerButton_->setTitle(QStringLiteral("X Y"));
    // The starting type SingleFader binds no action to this button, so it gets its first one here.
    setTopButtonAction(&MixerDetailView::topButtonAction);
    topLeftMixerButton_ = makeTopButton(
        QRect(31, 17, 33, 30), store.track_effects_dualbutton_left(), store.track_effects_dualbutton_left_d());
    connect(topLeftMixerButton_, &Control::touchUpInside, this, &MixerDetailView::topLeftButtonAction);
    topRightMixerButton_ = makeTopButton(
        QRect(64, 17, 33, 30), store.track_effects_dualbutton_right(), store.track_effects_dualbutton_right_d());
    connect(topRightMixerButton_, &Control::touchUpInside, this, &MixerDetailView::topRightButtonAction);

    startColorSubView_ = new MixerColorSwatchView(QRect(46, 27, 7, 8), this);
    startColorSubView_->setColor(Color::black());
    endColorSubView_ = new MixerColorSwatchView(QRect(76, 27, 7, 8), this);
    endColorSubView_->setColor(Color::white());
    // The swatches lie on the two colour buttons (x 46 to 52 is inside the left button's 31 to
    // 63), so they take no touches of their own and leave them to the buttons.
    for (MixerColorSwatchView* swatch : {startColorSubView_, endColorSubView_}) {
        swatch->setSwatchSize(kSwatchDiameter);
        swatch->setUserInteractionEnabled(false);
    }

    deleteButton_ = new Button(QRect(15, 4, 28, 28), this);
    deleteButton_->setBackgroundImage(store.delete_mixer());
    deleteButton_->setBackgroundImage(store.delete_mixer_press(), Button::Highlighted);
    // Matches the initial isInEditMode_ of false; setIsInEditMode() changes the badge only when
    // the mode changes.
    deleteButton_->hide();
    connect(deleteButton_, &Control::touchUpInside, this, &MixerDetailView::deleteAction);

    // Has to come last: it shows, hides or re-frames controls made above and would meet null
    // pointers if called earlier.
    setMixerControlType(SingleFader);
}

void MixerDetailView::showName(const QString& name)
{
    FittingFont::showName(*nameLabel_, name, Fonts::marker(kNoteFontSize));
}

void MixerDetailView::addPostIt(int height)
{
    postItView_ = new ImageView(QTXFadeImageTest::sharedFaderImage().postit(), this);
    postItView_->setFrame(QRect(25, height - 39, 79, 39));
    postItView_->setAutoresizingMask(Autoresizing::FlexibleTopMargin);
}

void MixerDetailView::addPowerBox(int height)
{
    powerLabelView_ = new ImageView(
        QTXFadeImageTest::sharedFaderImage().powerbox_black_sm().stretchable(kPowerBoxLeftCap, 0), this);
    powerLabelView_->setFrame(QRect(29, height - 80, 70, 35));
    powerLabelView_->setAutoresizingMask(Autoresizing::FlexibleTopMargin);
}

// Occupies nearly the same place as the plain value box; setMixerControlType() shows one of the
// two.
void MixerDetailView::addXYPowerBox(int height)
{
    xyPowerLabelView_ = new ImageView(QTXFadeImageTest::sharedFaderImage().powerbox_black_sm_wide(), this);
    xyPowerLabelView_->setFrame(QRect(27, height - 80, 74, 35));
    xyPowerLabelView_->setAutoresizingMask(Autoresizing::FlexibleTopMargin);
}

// The range is set before the value, so the start value is applied when its final limits are
// already in place. FlexibleHeight lets the fader grow with the column.
QTXFader* MixerDetailView::makeFader(const QRect& frame, int faderType, float maximum, float value)
{
    auto* fader = new QTXFader(frame, faderType, this);
    fader->setMinimumValue(0.0f);
    fader->setMaximumValue(maximum);
    fader->setValue(value);
    fader->setContinuous(true);
    fader->setAutoresizingMask(Autoresizing::FlexibleHeight);
    return fader;
}

// The lower end is at 18 + height - 110 = height - 92, which leaves 12 units above the value box
// at height - 80.
void MixerDetailView::createSliderControl(int height)
{
    slider_ = makeFader(QRect(31, 18, 66, height - 110), kLevelFaderType, kLevelMaximum, kLevelStart);
    // Puts this fader below its siblings, the note and box images made before it included.
    slider_->lower();
    connect(slider_, &Control::valueChanged, this, [this] { changePower(slider_); });
}

// Starts 40 lower than the full fader to clear the top buttons, which end at y 47, and is 40
// shorter, so both end at height - 92. Colour and sound columns share this fader.
void MixerDetailView::createColorSliderControl(int height)
{
    colorSlider_ = makeFader(QRect(31, 58, 66, height - 150), kShortFaderType, kLevelMaximum, kLevelStart);
    connect(colorSlider_, &Control::valueChanged, this, [this] { changePower(colorSlider_); });
}

// The X fader covers x 31 to 63 and the Y fader 64 to 96: side by side they fill the 66 units of a
// full fader without overlapping, so a point hits one of them at most.
void MixerDetailView::createLeftSliderControl(int height)
{
    xSlider_ = makeFader(QRect(31, 58, 33, height - 150), kXFaderType, kPercentMaximum, kPercentStart);
    connect(xSlider_, &Control::valueChanged, this, [this] { changeLeftPower(xSlider_); });
}

void MixerDetailView::createRightSliderControl(int height)
{
    ySlider_ = makeFader(QRect(64, 58, 33, height - 150), kYFaderType, kPercentMaximum, kPercentStart);
    connect(ySlider_, &Control::valueChanged, this, [this] { changeRightPower(ySlider_); });
}

Button* MixerDetailView::makeTopButton(const QRect& frame, const Image& normal, const Image& highlighted)
{
    auto* button = new Button(frame, this);
    button->setBackgroundImage(normal);
    button->setBackgroundImage(highlighted, Button::Highlighted);
    button->setTitleFont(Fonts::boldSystem(12));
    button->setTitleColor(Qt::white);
    return button;
}

// Drops the previous connection before making the new one. Without that, a column switched from
// X/Y to sound would post both the focus and the sound notification on one tap. On the first call
// the stored connection is empty and disconnecting it does nothing.
void MixerDetailView::setTopButtonAction(void (MixerDetailView::*action)())
{
    disconnect(topMixerButtonAction_);
    topMixerButtonAction_ = connect(topMixerButton_, &Control::touchUpInside, this, action);
}

// Sets the visibility of every type-dependent control on each call, so any type can follow any
// other without undoing the old one first.
void MixerDetailView::setMixerControlType(int type)
{
    mixerControlType_ = type;
    if (type < SingleFader || type > SoundFader)
        return;
    const bool colour = type == ColorFader;
    const bool xy = type == XYFaders;
    slider_->setVisible(type == SingleFader);
    colorSlider_->setVisible(colour || type == SoundFader);
    xSlider_->setVisible(xy);
    ySlider_->setVisible(xy);
    startColorSubView_->setVisible(colour);
    endColorSubView_->setVisible(colour);
    powerLabelView_->setVisible(!xy);
    xyPowerLabelView_->setVisible(xy);
    topMixerButton_->setVisible(xy || type == SoundFader);
    topLeftMixerButton_->setVisible(colour);
    topRightMixerButton_->setVisible(colour);
    // The other two types hide this button, so its old title and action can stay until an X/Y or
    // sound type sets them again.
    if (xy) {
        topMixerButton_->setTitle(QStringLiteral("X Y"));
        setTopButtonAction(&MixerDetailView::topButtonAction);
    } else if (type == SoundFader) {
        topMixerButton_->setTitle(QStringLiteral("Audio"));
        setTopButtonAction(&MixerDetailView::topButtonAudioAction);
    }
    // Uses the view's current height, since the column may have been resized after it was built.
    powerLabel_->setFrame(valueTextFrame(type, height()));
    powerLabel_->setFont(Fonts::boldSystem(valueTextFontSize(type)));
}

// Reaches the hidden faders as well, so a later change of control type shows one in the right
// state.
void MixerDetailView::setIsLocked(bool locked)
{
    isLocked_ = locked;
    for (QTXFader* fader : {slider_, colorSlider_, xSlider_, ySlider_})
        fader->setIsLocked(locked);
}

void MixerDetailView::setIsEnabled(bool enabled)
{
    if (enabled != isEnabled_) {
        // Both boxes get the alpha, the hidden one too, so the dimming survives a change of
        // control type.
        const double alpha = enabled ? 1.0 : kDimmedAlpha;
        powerLabelView_->setAlpha(alpha);
        xyPowerLabelView_->setAlpha(alpha);
    }
    isEnabled_ = enabled;
}

// Covers what edit and learn mode must make inert. The delete button is left out on purpose of the
// edit mode, where it has to stay tappable.
void MixerDetailView::setControlsTakeTouches(bool take)
{
    for (View* control : std::initializer_list<View*>{
             slider_, colorSlider_, xSlider_, ySlider_, topMixerButton_, topLeftMixerButton_, topRightMixerButton_})
        control->setUserInteractionEnabled(take);
}

void MixerDetailView::setIsInEditMode(bool editing)
{
    // Acts on a real change alone, so repeating the current mode does not switch the controls'
    // touch handling again.
    if (editing != isInEditMode_) {
        deleteButton_->setVisible(editing);
        setControlsTakeTouches(!editing);
    }
    isInEditMode_ = editing;
}

// Marks all faders and top buttons, hidden ones included, so a change of control type during learn
// mode brings up controls that already have the border. Leaving the mode sets width and radius
// back to 0.
void MixerDetailView::setIsInLearnInputControlMode(bool learning)
{
    if (learning != isInLearnInputControlMode_) {
        setControlsTakeTouches(!learning);
        const QColor color = learning ? kLearnBorderColor : QColor(Qt::black);
        const double width = learning ? kLearnBorderWidth : 0.0;
        for (QTXFader* fader : {slider_, colorSlider_, xSlider_, ySlider_})
            LayerBorder::set(fader, color, width, learning ? kFaderLearnRadius : 0.0);
        for (Button* button : {topMixerButton_, topLeftMixerButton_, topRightMixerButton_})
            LayerBorder::set(button, color, width, learning ? kButtonLearnRadius : 0.0);
    }
    isInLearnInputControlMode_ = learning;
}

void MixerDetailView::setIsGroupType(bool grouped)
{
    isGroupType_ = grouped;
    setNeedsDisplay();
}

// Start and end exclude each other, and drawGroupEdges() relies on it by testing start first.
// Passing false leaves the other flag alone, so a column can be neither.
void MixerDetailView::setGroupStart(bool start)
{
    groupStart_ = start;
    if (start)
        groupEnd_ = false;
    setNeedsDisplay();
}

void MixerDetailView::setGroupEnd(bool end)
{
    groupEnd_ = end;
    if (end)
        groupStart_ = false;
    setNeedsDisplay();
}

// The delegate is tested for presence and not called. All three conditions must hold before
// representedItem_ may be dereferenced in the fader actions.
bool MixerDetailView::writesIntoTrack() const
{
    return delegate_ && !isLocked_ && representedItem_;
}

// Runs even when nothing was written, so the track it carries can be empty and observers have to
// allow for that.
void MixerDetailView::postFaderChange()
{
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChangeFromFader, representedItem_);
}

// The text is made from the converted level that was just stored, not from the raw fader value, so
// label and track agree. On a locked column the text and the track stay as they are and only the
// notification goes out.
void MixerDetailView::changePower(QTXFader* fader)
{
    if (writesIntoTrack()) {
        const float level = TrackValueDisplay::trackValueFromFader(fader->value());
        representedItem_->setPower(level);
        powerLabel_->setText(TrackValueDisplay::levelText(level, TrackValueDisplay::showsRawValues()));
    }
    postFaderChange();
}

// Writes the X value alone, but the label holds both values, so the whole text is built again.
void MixerDetailView::changeLeftPower(QTXFader* fader)
{
    if (writesIntoTrack()) {
        representedItem_->setXroughPower(TrackValueDisplay::trackValueFromFader(fader->value()));
        rewriteXYText();
    }
    postFaderChange();
}

void MixerDetailView::changeRightPower(QTXFader* fader)
{
    if (writesIntoTrack()) {
        representedItem_->setYroughPower(TrackValueDisplay::trackValueFromFader(fader->value()));
        rewriteXYText();
    }
    postFaderChange();
}

// Reads both axes back from the track; an axis without a value is shown as 0. Callers must have
// checked writesIntoTrack() first, because the track is dereferenced here.
void MixerDetailView::rewriteXYText()
{
    powerLabel_->setText(TrackValueDisplay::xyText(representedItem_->xroughPower().value_or(0.0f),
        representedItem_->yroughPower().value_or(0.0f), TrackValueDisplay::showsRawValues()));
}

// This and the next three actions send the column itself, whereas fader changes and deletion send
// the track.
void MixerDetailView::topLeftButtonAction()
{
    NotificationCenter::defaultCenter().post(NotificationName::OpenStartColorPicker, static_cast<QObject*>(this));
}

void MixerDetailView::topRightButtonAction()
{
    NotificationCenter::defaultCenter().post(NotificationName::OpenEndColorPicker, static_cast<QObject*>(this));
}

void MixerDetailView::topButtonAction()
{
    NotificationCenter::defaultCenter().post(NotificationName::OpenFocusControl, static_cast<QObject*>(this));
}

void MixerDetailView::topButtonAudioAction()
{
    NotificationCenter::defaultCenter().post(NotificationName::OpenSoundControl, static_cast<QObject*>(this));
}

void MixerDetailView::deleteAction()
{
    // Outside edit mode a tap that still gets through deletes nothing.
    if (isInEditMode_)
        NotificationCenter::defaultCenter().post(NotificationName::DeleteFromMixer, representedItem_);
}

void MixerDetailView::draw(QPainter& painter)
{
    // A column outside a group paints nothing of its own here.
    if (!isGroupType_)
        return;
    const double w = width();
    const double h = height();
    QLinearGradient body(w / 2, 0, w / 2, h);
    // The grey rises to 0.46, stays flat between 28% and 39.5% of the height and falls again: at
    // height 400 the flat part is y 112 to 158.
    body.setColorAt(0.0, grey(0.3409));
    body.setColorAt(0.28, grey(0.46));
    body.setColorAt(0.395, grey(0.46));
    body.setColorAt(1.0, grey(0.3333));
    painter.fillRect(QRectF(0, 0, w, h), body);
    // Painted over the body, this strip darkens the top 3 units and ends at 0.3409, the level the
    // body starts with, so the two join without a step.
    QLinearGradient top(w / 2, 0, w / 2, kEdgeWidth);
    top.setColorAt(0.0, grey(0.28));
    top.setColorAt(1.0, grey(0.3409));
    painter.fillRect(QRectF(0, 0, w, kEdgeWidth), top);
    drawGroupEdges(painter);
}

// Chooses soft shadows or hard lines for the left and right edge from the solo, break and
// solo-break flags. Solo-break matters only when solo and break are both set, and a column that is
// neither start nor end gets no edges.
void MixerDetailView::drawGroupEdges(QPainter& painter)
{
    const double w = width();
    const double h = height();
    const QRectF leftMask(0, 0, kEdgeWidth, h);
    const QRectF rightMask(w - kEdgeWidth, 0, kEdgeWidth, h);
    const QRectF wholeMask(0, 0, w, h);
    // The line is centred on x, so at 0 or w half of it falls outside the column: a width of 2
    // shows as 1. Saving and restoring keeps the pen and antialiasing from leaking into later
    // painting.
    auto line = [&](double x, const QColor& color, double lineWidth) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, lineWidth));
        painter.drawLine(QPointF(x, kLineInset), QPointF(x, h - kLineInset));
        painter.restore();
    };
    const QColor white40 = grey(1.0, 0.4);
    const QColor black40 = grey(0.0, 0.4);
    if (groupStart_) {
        // Neither flag set: the left edge, where the group begins, gets the shadow. Break alone
        // replaces it with a light line, and solo alone shades both edges.
        if (!groupSolo_ && !groupBreak_) {
            drawMaskedShadows(painter, leftMask, true, false);
        } else if (!groupSolo_) {
            line(0, white40, 1);
        } else if (!groupBreak_) {
            drawMaskedShadows(painter, wholeMask, true, true);
        } else if (!groupSoloBreak_) {
            drawMaskedShadows(painter, rightMask, false, true);
            line(0, white40, 1);
        } else {
            line(w, black40, 1);
            line(0, grey(1.0, 0.33), 1);
        }
    } else if (groupEnd_) {
        // Mirrors the start cases: left and right change places, and the right edge uses black
        // lines where the left uses white. Solo alone again shades both edges.
        if (!groupSolo_ && !groupBreak_) {
            drawMaskedShadows(painter, rightMask, false, true);
        } else if (!groupSolo_) {
            line(w, black40, 2);
        } else if (!groupBreak_) {
            drawMaskedShadows(painter, wholeMask, true, true);
        } else if (!groupSoloBreak_) {
            drawMaskedShadows(painter, leftMask, true, false);
            line(w, black40, 1);
        } else {
            line(w, black40, 1);
            line(0, white40, 1);
        }
    }
}

// The soft inner shadows of a group's outer edges, faded by the mask image stretched over
// `maskRect` and clipped to it.
void MixerDetailView::drawMaskedShadows(QPainter& painter, const QRectF& maskRect, bool left, bool right)
{
    const double w = width();
    const double h = height();
    // The shadows are composed on a layer of their own, because DestinationIn and Clear would
    // otherwise erase the group background already painted. A new QImage has undefined pixels,
    // hence the fill.
    QImage layer(size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is drawn into the column.
        QPainter layerPainter(&layer);
        if (left) {
            QLinearGradient shadow(0, h / 2, kEdgeWidth, h / 2);
            shadow.setColorAt(0.0, grey(0.28, 0.45));
            shadow.setColorAt(1.0, grey(0.3333, 0.0));
            layerPainter.fillRect(QRectF(0, 0, kEdgeWidth, h), shadow);
        }
        if (right) {
            // Runs inwards from the right edge, so the alpha of 0.45 lies at w and fades to 0 at w
            // - 3, as on the left.
            QLinearGradient shadow(w, h / 2, w - kEdgeWidth, h / 2);
            shadow.setColorAt(0.0, grey(0.28, 0.45));
            shadow.setColorAt(1.0, grey(0.3333, 0.0));
            layerPainter.fillRect(QRectF(w - kEdgeWidth, 0, kEdgeWidth, h), shadow);
        }
        const QRect maskArea = maskRect.toAlignedRect();
        // With no mask image or an empty area this step is skipped and the shadows keep their full
        // strength along the height.
        if (!gradientMaskImage_.isNull() && !maskArea.isEmpty()) {
            layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            layerPainter.drawImage(maskArea.topLeft(), alphaMask(gradientMaskImage_, maskArea.size()));
        }
        // The mask affects just the pixels it is drawn over, so everything outside maskRect is
        // cleared separately. For the left mask that is all to the right of x 3.
        QPainterPath outside;
        outside.addRect(QRectF(layer.rect()));
        QPainterPath inside;
        inside.addRect(maskRect);
        layerPainter.setCompositionMode(QPainter::CompositionMode_Clear);
        layerPainter.fillPath(outside.subtracted(inside), Qt::transparent);
    }
    painter.drawImage(0, 0, layer);
}

void MixerDetailView::touchesBegan(const Touches& touches)
{
    const QPointF point = touches.front().locationInView(this);
    // The second touch of a double tap asked already with its first.
    if (isInLearnInputControlMode_ && touches.front().tapCount != 2 && requestLearn(point.toPoint()))
        return;
    // In learn mode this test is skipped, so a touch anywhere in the column that hit no control
    // still reaches the handler.
    if (!isInLearnInputControlMode_ && point.y() < height() - QTXScrollView::kMixerTouchStrip) {
        View::touchesBegan(touches);
        return;
    }
    touches_.began(touches.front());
}

void MixerDetailView::touchesMoved(const Touches& touches)
{
    // Neither mode nor region is checked here or in the two methods for the end of a touch; the
    // handler has to tell from its own state what a touch means.
    touches_.moved(touches.front());
}

// In learn mode the faders and top buttons take no touches: one on them asks for the learn
// panel of that control.
bool MixerDetailView::requestLearn(const QPoint& point)
{
    // geometry() is in the column's coordinates, like the point. Hidden controls share the same
    // area, so they are ruled out first.
    const auto touched = [&](QWidget* control) { return !control->isHidden() && control->geometry().contains(point); };
    auto& center = NotificationCenter::defaultCenter();
    // The first hit posts one request and returns. The request carries the fader type, which tells
    // an X fader from a Y fader.
    for (QTXFader* fader : {slider_, colorSlider_, xSlider_, ySlider_}) {
        if (touched(fader)) {
            center.post(NotificationName::InputControlLearnPopupShouldOpen,
                MIDILearnRequest{.control = fader, .item = representedItem_, .faderType = fader->faderType()});
            return true;
        }
    }
    // The top button learns the XY combination on an XY column and the audio trigger on a sound one.
    const Topic<MIDILearnRequest> topButtonLearn = mixerControlType_ == XYFaders
        ? NotificationName::InputControlXYComboLearnPopupShouldOpenInDetailView
        : NotificationName::InputControlLearnPopupShouldOpen;
    const std::pair<Button*, Topic<MIDILearnRequest>> buttons[] = {{topMixerButton_, topButtonLearn},
        {topLeftMixerButton_, NotificationName::InputControlStartColorLearnPopupShouldOpenInDetailView},
        {topRightMixerButton_, NotificationName::InputControlEndColorLearnPopupShouldOpenInDetailView}};
    // Buttons are told apart by their topic, so their requests leave the fader type unset.
    for (const auto& [button, topic] : buttons) {
        if (touched(button)) {
            center.post(topic, MIDILearnRequest{.control = button, .item = representedItem_});
            return true;
        }
    }
    // Tells touchesBegan() that no control was hit, so it passes the touch on to the handler.
    return false;
}

void MixerDetailView::touchesEnded(const Touches& touches)
{
    touches_.ended(touches.front());
}

void MixerDetailView::touchesCancelled(const Touches& touches)
{
    touches_.cancelled(touches.front());
}

// Swaps the image and stores no pressed state, so whoever shows the pressed look has to call again
// with false.
void MixerDetailView::showNoteTouched(bool touched)
{
    QTXFadeImageTest& store = QTXFadeImageTest::sharedFaderImage();
    postItView_->setImage(touched ? store.postit_touch() : store.postit());
}

void MixerDetailView::showValueBoxTouched(bool touched)
{
    QTXFadeImageTest& store = QTXFadeImageTest::sharedFaderImage();
    // The stretching belongs to the image, not the view, so it is applied again at every swap;
    // without it the new image would lose its fixed left cap.
    powerLabelView_->setImage(
        (touched ? store.powerbox_black_sm_touch() : store.powerbox_black_sm()).stretchable(kPowerBoxLeftCap, 0));
}

void MixerDetailView::showWideValueBoxTouched(bool touched)
{
    QTXFadeImageTest& store = QTXFadeImageTest::sharedFaderImage();
    xyPowerLabelView_->setImage(touched ? store.powerbox_black_sm_wide_touch() : store.powerbox_black_sm_wide());
}
