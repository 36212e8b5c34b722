/*
 * Keeps one colour in step across a wheel, a slider, three number fields and a set of swatches.
 * Touches move position_, and the colour is computed from it with brightness_ and alpha_. Colours
 * from fields, swatches or a cue switch go the other way: first to the marker, then back to a
 * colour. Both routes refresh the magnifier, the current-colour swatch and the fields, and user
 * input is then reported to the delegate. Swatch presses, drags and drops arrive as notifications,
 * and drops also edit the host's colour list.
 */
#include "widgets/ColorChooser.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Slider.h"
#include "show/SettingsKeys.h"
#include "widgets/ColorPipette.h"
#include "widgets/ColorSwatchDetailView.h"
#include "widgets/ColorUtils.h"
#include "widgets/QTXCustomUITextField.h"

#include <QPainter>

#include <cmath>

const QString ColorChooser::showingSwatchesSetting = SettingsKey::ColorPickerShowingSwatches;
const QString ColorChooser::invalidValueTitle = QStringLiteral("Invalid Value");
const QString ColorChooser::invalidValueMessage = QStringLiteral("Must be between 0 and 255");

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kGlideDuration = 0.4;
constexpr int kWheelTop = 100;
constexpr int kCurrentColorZoneTop = 341;
constexpr int kCurrentColorZoneHeight = 100;
constexpr int kTouchDownZoneWidth = 74;
constexpr int kMoveZoneWidth = 54;
constexpr int kRowsZoneTop = 395;
constexpr int kMaxFieldLength = 3;
constexpr int kSwatchSize = 32;
constexpr int kRowsHeight = 128;
const QRect kLabelFrames[] = {{39, 19, 18, 20}, {118, 19, 18, 20}, {197, 19, 18, 20}};
const QRect kFieldFrames[] = {{62, 17, 48, 24}, {141, 17, 48, 24}, {220, 17, 48, 24}};
const QStringList kRgbLabels{"R", "G", "B"};
const QStringList kCmyLabels{"C", "M", "Y"};
const QRect sliderFrame(45, 54, 224, 40);
const QRect masterSwatchFrame(20, 362, 32, 32);
const QPoint arrowCentre(66, 379);

FRGBColor whiteColor()
{
    return {1, 1, 1, 1};
}

FRGBColor toFRGB(const Color& color)
{
    return FRGBColor::fromColor(color);
}
} // namespace

// The order of the steps matters: brightness_ is set before buildFields hands it to the slider,
// the fields exist before they are filled, and position_ is computed before the magnifier is
// placed by it. White has saturation 0, so its marker starts at the centre (160, 240) and the
// magnifier's frame at (142, 176).
ColorChooser::ColorChooser(const FRGBColor& color, int type, QWidget* parent)
    : View(QRect(QPoint(0, 0), kPanelSize), parent)
    , colorType_(type)
    , center_(float(kWheelCenter.x()), float(kWheelCenter.y()))
    , color_(color)
{
    buildSwatchRows();
    observe();
    masterColorSwatch_ = new ColorSwatchDetailView(masterSwatchFrame);
    masterColorSwatch_->setIsDraggable(false);
    // The choice is remembered in the user defaults. The current colour can be dragged only while
    // the rows, its drop targets, count as showing.
    if (UserDefaults::standard().boolForKey(showingSwatchesSetting)) {
        masterColorSwatch_->setIsDraggable(true);
        showingSwatches_ = true;
    }
    whiteSwatch_ = new ColorSwatchDetailView(QRect(width() - 50, 362, kSwatchSize, kSwatchSize));
    whiteSwatch_->setIsDraggable(false);
    whiteSwatch_->setSwatchColor(whiteColor());
    brightness_ = ColorUtils::HSBFromRGB(color).b;
    alpha_ = color.a;
    buildFields();
    updateColorTextFields();
    convertColorToCoords();
    pip_ = new ColorPipette(
        QRect(int(position_.x) - 18, int(position_.y) - 64, ColorPipette::kSize.width(), ColorPipette::kSize.height()),
        color, this);
    pip_->show();

    colorSwatchMasterView_->setParent(this);
    colorSwatchMasterView_->move(colorSwatchMasterView_->x(), kSwatchRowsTop);
    colorSwatchMasterView_->show();
    masterColorSwatch_->setParent(this);
    masterColorSwatch_->setSwatchColor(color);
    masterColorSwatch_->show();
    whiteSwatch_->setParent(this);
    whiteSwatch_->show();
    arrowImage_ = new ImageView(this);
    updateArrow();
    arrowImage_->show();
    auto* whiteLabel = new Label(QRect(width() - 74, 370, 18, 18), this);
    whiteLabel->setText("W");
    whiteLabel->setFont(Fonts::boldSystem(15));
    whiteLabel->setTextColor(Qt::white);
    whiteLabel->setBackgroundColor(Qt::black);
    whiteLabel->show();
}

// The handlers registered in observe capture this, so they must be gone before the object is.
ColorChooser::~ColorChooser()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void ColorChooser::buildFields()
{
    for (int i = 0; i < 3; ++i) {
        auto* field = new QTXCustomUITextField(kFieldFrames[i], this);
        field->setBackgroundImage(Image::named("black_text_field.png"));
        field->setBackgroundColor(Qt::black);
        field->setTextColor(Qt::white);
        field->setFont(Fonts::boldSystem(14));
        field->setAlignment(Qt::AlignCenter);
        field->setKeyboardType(TextField::KeyboardType::NumberPad);
        field->setReturnKeyType(TextField::ReturnKeyType::Done);
        field->setDelegate(this);
        field->show();
        textFields_[i] = field;
    }
    // Types other than 0 and 1 get empty labels, and updateColorTextFields leaves their fields
    // alone.
    const QStringList* texts = colorType_ == 0 ? &kRgbLabels : colorType_ == 1 ? &kCmyLabels : nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* label = new Label(kLabelFrames[i], this);
        label->setText(texts ? texts->at(i) : QString());
        label->setTextColor(Qt::white);
        label->setTextAlignment(Qt::AlignRight);
        label->setFont(Fonts::boldSystem(14));
        label->show();
    }
    brightnessControl_ = new Slider(sliderFrame, this);
    brightnessControl_->setMinimumTrackImage(Image::named("uislider_darkgrey.png").stretchable(10, 0));
    brightnessControl_->setMaximumTrackImage(Image::named("uislider_min.png").stretchable(10, 0));
    brightnessControl_->setThumbImage(Image::named("uislider_knob.png"));
    brightnessControl_->setThumbImage(Image::named("uislider_knob.png"), 1);
    brightnessControl_->setMinimumValue(0);
    brightnessControl_->setMaximumValue(1);
    brightnessControl_->setValue(brightness_);
    // Connected after the first value is set, because the handler can reach pip_, which the
    // constructor makes only after this method has returned.
    connect(brightnessControl_, &Control::valueChanged, this, &ColorChooser::brightnessSliderDragged);
    brightnessControl_->show();
}

// The project colour rows: twelve swatches in two rows of six, tagged with their slot.
void ColorChooser::buildSwatchRows()
{
    // Made without a parent; the constructor adopts it later, after the magnifier.
    colorSwatchMasterView_ = new View(QRect(0, kSwatchRowsTop, kPanelSize.width(), kRowsHeight));
    colorSwatchMasterView_->setBackgroundColor(QColor(24, 24, 28));
    constexpr int columns = 6;
    constexpr int left = 24;
    constexpr int spacing = 48;
    for (int slot = 0; slot < kProjectColorSlots; ++slot) {
        // Slot 7 falls in column 1 of row 1, at x 24 + 48 = 72 and y 14 + 48 = 62.
        auto* swatch = new ColorSwatchDetailView(
            QRect(left + (slot % columns) * spacing, 14 + (slot / columns) * 48, kSwatchSize, kSwatchSize),
            colorSwatchMasterView_);
        // The tag is the index into the project list, on which setProjectColors and the drop
        // handler rely.
        swatch->setTag(slot);
        swatch->show();
    }
}

void ColorChooser::observe()
{
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(
        ColorSwatchDetailView::didDragNotification, nullptr,
        [this](ColorSwatchDetailView* swatch) { colorSwatchDidDrag(swatch); }, this);
    center.addObserver(
        ColorSwatchDetailView::finishedDropNotification, nullptr,
        [this](ColorSwatchDetailView* swatch) { colorSwatchDidDrop(swatch); }, this);
    center.addObserver(
        ColorSwatchDetailView::cancelledDropNotification, nullptr, [this] { colorSwatchDragCancelled(); }, this);
    center.addObserver(
        ColorSwatchDetailView::didPressNotification, nullptr,
        [this](ColorSwatchDetailView* swatch) { colorSwatchDidPress(swatch); }, this);
    center.addObserver(
        colorNeedsUpdatingFromCueSwitchNotification, nullptr,
        [this](const std::optional<Color>& color) {
            if (color)
                colorNeedsUpdatingFromCueSwitch(toFRGB(*color));
        },
        this);
}

// Keeps the host's pointer, so the list must live as long as it is set here. An empty entry clears
// its swatch, and swatches past the end of a shorter list keep what they had. A null list ends the
// link without touching the swatches.
void ColorChooser::setProjectColors(ProjectColorList* colors)
{
    projectColors_ = colors;
    if (!colors)
        return;
    for (ColorSwatchDetailView* swatch : rowSwatches()) {
        const int slot = swatch->tag();
        if (slot < 0 || slot >= int(colors->size()))
            continue;
        const std::optional<Color>& entry = (*colors)[slot];
        swatch->setSwatchColor(entry ? std::optional<FRGBColor>(toFRGB(*entry)) : std::nullopt);
        swatch->update();
    }
}

QList<ColorSwatchDetailView*> ColorChooser::rowSwatches() const
{
    return colorSwatchMasterView_->findChildren<ColorSwatchDetailView*>(QString(), Qt::FindDirectChildrenOnly);
}

// The marker stays put and the colour is computed anew at the new brightness, which must therefore
// be stored first. The slider isn't moved and nothing is reported; callers do that where it is
// needed.
void ColorChooser::setBrightness(float brightness)
{
    brightness_ = brightness;
    pip_->setBrightness(brightness);
    recolorFromMarker();
    update();
}

void ColorChooser::setAlpha(float alpha)
{
    alpha_ = alpha;
    pip_->setAlpha(alpha);
    recolorFromMarker();
}

void ColorChooser::recolorFromMarker()
{
    convertCoordsToColor();
    pip_->setColor(color_);
    updateColorTextFields();
}

// The colour was set from outside: brightness, marker, slider and magnifier follow it, and
// the colour is derived from the wheel again.
void ColorChooser::rederiveFromColor()
{
    brightness_ = ColorUtils::HSBFromRGB(color_).b;
    // The marker must be placed before setBrightness runs below, since that computes color_ from
    // position_; an old position would overwrite the colour just set.
    convertColorToCoords();
    pip_->setBrightness(brightness_);
    brightnessControl_->setValue(brightness_);
    setBrightness(brightnessControl_->value());
    pip_->setColor(color_);
    convertColorToCoords();
    masterColorSwatch_->didDropColor(color_);
    pip_->move(position_.nsPoint().toPoint() - pip_->spot());
    updateColorTextFields();
}

// Hue is the angle round the centre, shifted from atan2's -π..π into 0..1: right of the centre
// gives 1 (the same red as 0), above it 0.25, left 0.5 and below 0.75. Saturation is the distance
// over 120, so a marker at the limit of 140 gives about 1.17, and colour components can then leave
// 0..1.
void ColorChooser::convertCoordsToColor()
{
    const double dx = position_.x - center_.x;
    const double dy = position_.y - center_.y;
    const float hue = float(std::atan2(dy, -dx) / (2 * kPi) + 0.5);
    const float saturation = center_.to(position_).length() / kSaturationRadius;
    color_ = ColorUtils::RGBFromHSB({hue, saturation, brightness_, alpha_});
    masterColorSwatch_->didDropColor(color_);
}

void ColorChooser::convertColorToCoords()
{
    const FRGBColor hsb = ColorUtils::HSBFromRGB(color_);
    position_ = center_.add(Vector2D::withAngle(float(2 * kPi * hsb.r), kSaturationRadius * hsb.g).turnRight());
}

void ColorChooser::placeMarker(const QPointF& point, bool glide)
{
    Point2D p = Point2D(point).subtract(Vector2D(float(x()), float(y())));
    const Vector2D fromCenter = center_.to(p);
    // A point beyond the limit is drawn back along its own direction: one 170 points right of the
    // centre ends 140 points from it, at (300, 240).
    if (fromCenter.length() > kMarkerLimit)
        p = center_.add(fromCenter.unityVector().multiplyWith(kMarkerLimit));
    position_ = p;
    // The magnifier's spot, not its corner, has to lie on the marker.
    const QPoint origin = position_.nsPoint().toPoint() - pip_->spot();
    Animation(glide ? kGlideDuration : 0.0).frame(pip_, QRect(origin, pip_->QWidget::size())).commit();
}

// Places the marker at once, without the glide of a tap, so that it keeps up with the finger.
// Reporting is left to the caller.
void ColorChooser::handleMouseEventWithPosition(const Point2D& point)
{
    placeMarker(point.nsPoint(), false);
    convertCoordsToColor();
    pip_->setColor(color_);
    updateColorTextFields();
}

// The wheel owns y between 100 and 395, less a zone at the lower left around the current-colour
// swatch. A touch-down passes 74 as that zone's width and a move 54, so at (60, 360) a tap is not
// the wheel's but a drag is. Otherwise x isn't checked, since placeMarker draws points in the
// corners back towards the centre.
bool ColorChooser::belongsToWheel(const QPointF& t, int currentColorZoneWidth) const
{
    const QRectF currentColorZone(0, kCurrentColorZoneTop, currentColorZoneWidth, kCurrentColorZoneHeight);
    const bool inRows = t.y() >= kRowsZoneTop;
    return t.y() > kWheelTop && !currentColorZone.contains(t) && !inRows;
}

// Only the copy that is sent is clamped; color_ keeps its out-of-range components.
void ColorChooser::reportColor()
{
    if (delegate_)
        delegate_->colorChosen(color_.clamped());
}

// Only a first tap on the wheel moves the marker, but a touch-down elsewhere, or a second tap,
// still reports the current colour.
void ColorChooser::touchesBegan(const Touches& touches)
{
    const Touch& touch = touches.front();
    const QPointF t = touch.locationInView(this);
    if (touch.tapCount == 1 && belongsToWheel(t, kTouchDownZoneWidth)) {
        placeMarker(t, true);
        convertCoordsToColor();
        pip_->setColor(color_);
        updateColorTextFields();
    }
    reportColor();
}

void ColorChooser::touchesMoved(const Touches& touches)
{
    const QPointF t = touches.front().locationInView(this);
    if (belongsToWheel(t, kMoveZoneWidth)) {
        if (!pip_->isMaximized())
            pip_->maximize();
        handleMouseEventWithPosition(Point2D(t));
        reportColor();
    }
    updateColorTextFields();
}

void ColorChooser::touchesEnded(const Touches& touches)
{
    pip_->minimize();
    if (belongsToWheel(touches.front().locationInView(this), kMoveZoneWidth))
        reportColor();
}

// Alpha is left out: the colour is rederived with alpha_ as it stands. Nothing is reported here; a
// swatch press reports for itself, while a cue switch stays silent.
void ColorChooser::takeColor(const FRGBColor& color)
{
    color_.r = color.r;
    color_.g = color.g;
    color_.b = color.b;
    rederiveFromColor();
}

void ColorChooser::colorNeedsUpdatingFromCueSwitch(const FRGBColor& color)
{
    takeColor(color);
}

void ColorChooser::updateColorTextFields()
{
    if (colorType_ != 0 && colorType_ != 1)
        return;
    // An oversaturated colour can have a component below 0. At -0.2 the field would read -51 in
    // RGB and 306 in CMY, so the first is held at 0 and the second at 255.
    const float components[] = {color_.r, color_.g, color_.b};
    for (int i = 0; i < 3; ++i) {
        const long value = colorType_ == 0 ? std::max(0L, std::lrint(255.0 * components[i]))
                                           : std::min(255L, std::lrint(255.0 * (1.0 - components[i])));
        textFields_[i]->setText(QString::number(value));
    }
}

// Judges one edit, not the whole field: an empty replacement is a deletion, "7" passes, and a
// pasted "12" is refused for having two characters. Length and range are checked on return.
bool ColorChooser::isNumericString(const QString& text)
{
    return text.isEmpty() || (text.size() == 1 && text.at(0) >= '0' && text.at(0) <= '9');
}

bool ColorChooser::textFieldShouldChangeCharacters(TextField*, int, int, const QString& replacement)
{
    return isNumericString(replacement);
}

void ColorChooser::showInvalidValueAlert()
{
    AlertView::create(LocalizedStrings::localizedString(invalidValueTitle),
        LocalizedStrings::localizedString(invalidValueMessage), nullptr,
        LocalizedStrings::localizedString(ButtonTitle::kOK))
        ->show();
}

// Commits the typed values, or shows the alert and returns false with the field still in editing.
// An empty text, more than three characters and a value above 255 are refused; "1234" is also cut
// to "123", which a second return accepts.
bool ColorChooser::textFieldShouldReturn(TextField* field)
{
    const QString text = field->text();
    if (text.isEmpty() || text.size() > kMaxFieldLength) {
        showInvalidValueAlert();
        if (text.size() > kMaxFieldLength)
            field->setText(text.left(kMaxFieldLength));
        return false;
    }
    const int value = text.toInt();
    if (value < 0 || value > 255) {
        showInvalidValueAlert();
        return false;
    }
    if (colorType_ == 0 || colorType_ == 1) {
        // All three fields are read, not just the one returned from. An entry of 51 gives 0.2 in
        // RGB and 0.8 in CMY.
        float* components[] = {&color_.r, &color_.g, &color_.b};
        for (int i = 0; i < 3; ++i) {
            const double entered = textFields_[i]->text().toInt() / 255.0;
            *components[i] = float(colorType_ == 0 ? entered : 1.0 - entered);
        }
    }
    rederiveFromColor();
    field->resignFirstResponder();
    reportColor();
    return true;
}

// Commits the first field found in editing, as its return key would. If the value is refused, the
// field stays in editing, so a caller can't count on the input having ended.
void ColorChooser::endKeyboardInput()
{
    for (QTXCustomUITextField* field : textFields_) {
        if (field->isEditing()) {
            textFieldShouldReturn(field);
            return;
        }
    }
}

void ColorChooser::brightnessSliderDragged()
{
    // The chooser's own updates set brightness_ before the slider, so a signal caused by them
    // finds no difference and isn't reported.
    if (brightness_ != brightnessControl_->value()) {
        setBrightness(brightnessControl_->value());
        reportColor();
    }
    updateColorTextFields();
}

void ColorChooser::openColorPicker(QObject*)
{
    color_ = whiteColor();
    pip_->setColor(color_);
    // The marker has to reach the centre before setBrightness computes the colour from it;
    // otherwise the old hue would come back at full brightness.
    convertColorToCoords();
    masterColorSwatch_->didDropColor(color_);
    setBrightness(1.0f);
    brightnessControl_->setValue(1.0f);
    pip_->move(position_.nsPoint().toPoint() - pip_->spot());
    reportColor();
}

void ColorChooser::okUp()
{
    if (delegate_)
        delegate_->colorChosenTapedOk(color_.clamped(), true);
}

// Hands over the current colour, not the one the chooser opened with, as no starting colour is
// kept; a host that wants to go back must remember it.
void ColorChooser::cancelUp()
{
    if (delegate_)
        delegate_->colorChosenTapedOk(color_.clamped(), false);
}

void ColorChooser::updateArrow()
{
    const Image arrow = Image::named(showingSwatches_ ? "mini_arrow_top.png" : "mini_arrow_bottom.png");
    arrowImage_->setImage(arrow);
    // The size comes from the image, so the frame is worked out from a fixed centre: an image 16
    // points wide starts at x 58.
    arrowImage_->setFrame(QRect(arrowCentre - QPoint(arrow.width() / 2, arrow.height() / 2), arrow.size()));
}

// A press on the current colour toggles the rows; another swatch gives its colour, and an empty
// one does nothing.
void ColorChooser::colorSwatchDidPress(ColorSwatchDetailView* swatch)
{
    if (!swatch)
        return;
    if (swatch == masterColorSwatch_) {
        showingSwatches_ = !showingSwatches_;
        masterColorSwatch_->setIsDraggable(showingSwatches_);
        updateArrow();
        // Stored before the post, so that an observer reading the setting finds the new state.
        UserDefaults::standard().setBool(showingSwatchesSetting, showingSwatches_);
        NotificationCenter::defaultCenter().post(
            showingSwatches_ ? showColorSwatchRowsNotification : hideColorSwatchRowsNotification, this);
        return;
    }
    if (!swatch->swatchColor())
        return;
    takeColor(*swatch->swatchColor());
    reportColor();
}

// The finger's point in the rows' coordinates, or nothing for a swatch of another panel.
QPointF ColorChooser::dragPointInRows(ColorSwatchDetailView* swatch) const
{
    if (swatch->parentWidget() == colorSwatchMasterView_)
        return swatch->pointInColorPicker();
    // The point is relative to the panel here, so the rows' origin is taken off: with the rows at
    // (0, 400), (80, 430) becomes (80, 30), which lies in slot 1.
    if (swatch->parentWidget() == this)
        return swatch->pointInColorPicker() - colorSwatchMasterView_->pos();
    return QPointF(-1e6, -1e6);
}

// Passes the dragged colour to the row swatch under the finger and clears it from the others, so
// that at most the current target shows it.
void ColorChooser::colorSwatchDidDrag(ColorSwatchDetailView* dragged)
{
    if (!dragged || !dragged->swatchColor())
        return;
    const QPointF point = dragPointInRows(dragged);
    for (ColorSwatchDetailView* swatch : rowSwatches()) {
        if (swatch->geometry().contains(point.toPoint())) {
            swatch->didDragColor(*dragged->swatchColor());
        } else if (swatch->dragColor()) {
            swatch->setDragColor(std::nullopt);
            swatch->update();
        }
    }
}

void ColorChooser::colorSwatchDragCancelled()
{
    for (ColorSwatchDetailView* swatch : rowSwatches()) {
        if (swatch->dragColor()) {
            swatch->setDragColor(std::nullopt);
            swatch->update();
        }
    }
}

// A drop from the rows moves the colour to the target, while a drop of the current colour copies
// it. Other swatches, such as the white one, are ignored.
void ColorChooser::colorSwatchDidDrop(ColorSwatchDetailView* dragged)
{
    if (!dragged || !dragged->swatchColor())
        return;
    const bool fromRows = dragged->parentWidget() == colorSwatchMasterView_;
    if (!fromRows && dragged != masterColorSwatch_)
        return;
    const QPointF point = dragPointInRows(dragged);
    const FRGBColor dropped = dragged->swatchColor()->clamped();
    // Gives null without a list or for a slot past its end; the swatches on screen change all the
    // same.
    auto slotOf = [this](const ColorSwatchDetailView* swatch) -> std::optional<Color>* {
        if (!projectColors_ || swatch->tag() < 0 || swatch->tag() >= int(projectColors_->size()))
            return nullptr;
        return &(*projectColors_)[swatch->tag()];
    };
    bool moved = false;
    for (ColorSwatchDetailView* target : rowSwatches()) {
        // Without the first test, a swatch dropped on itself would end up blank on screen while
        // the list still held its colour.
        if (target == dragged || !target->geometry().contains(point.toPoint()))
            continue;
        target->didDropColor(dropped);
        if (fromRows) {
            if (auto* source = slotOf(dragged))
                source->reset();
            moved = true;
        }
        if (auto* slot = slotOf(target))
            *slot = dropped.toColor();
    }
    if (moved) {
        // Cleared only when a target has taken the colour, so a drop beside the swatches loses
        // nothing.
        dragged->setSwatchColor(std::nullopt);
        dragged->update();
    }
}

void ColorChooser::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The ring behind the wheel gets lighter as the wheel gets darker, which keeps the edge
    // visible: brightness 1 gives black, 0.3 gives 0.5 and 0 gives 0.8.
    const float grey = std::max(0.0f, 1.0f - brightness_ - 0.2f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(grey, grey, grey));
    painter.drawEllipse(QRectF(16, 96, 288, 288));
    Image::named("color_c.png").draw(painter, QRectF(20, 100, 280, 280));
    // Dims the wheel with a black disc whose opacity is 1 - brightness, so 0.25 covers it at 0.75.
    // The disc is a point larger on each side than the image, to cover its edge.
    painter.setBrush(QColor::fromRgbF(0, 0, 0, std::clamp(1.0f - brightness_, 0.0f, 1.0f)));
    painter.drawEllipse(QRectF(19, 99, 282, 282));
    Image::named("brightness_icon_small.png").draw(painter, QRectF(14, 66, 20, 20));
    Image::named("brightness_icon_big.png").draw(painter, QRectF(width() - 40, 62, 28, 28));
}

// The black part is what all three inks share: (0.5, 0.25, 0) gives k 0.5 and the inks 0, 0.5 and
// 1. Pure black has k 1 and returns early, as the division would be by zero. The CMY fields don't
// use this; they show plain complements without black.
std::array<float, 4> ColorChooser::convertRGBToCMYK(const FRGBColor& c)
{
    const float k = std::min({1 - c.r, 1 - c.g, 1 - c.b});
    if (k == 1.0f)
        return {0, 0, 0, 1};
    return {(1 - c.r - k) / (1 - k), (1 - c.g - k) / (1 - k), (1 - c.b - k) / (1 - k), k};
}

// Turns 0, 0.5, 1 and k 0.5 back into (0.5, 0.25, 0). Inks above 1 are held at 0, and alpha is 1
// because CMYK carries none.
FRGBColor ColorChooser::convertCMYKToRGB(float c, float m, float y, float k)
{
    return {
        std::max(0.0f, (1 - k) * (1 - c)), std::max(0.0f, (1 - k) * (1 - m)), std::max(0.0f, (1 - k) * (1 - y)), 1.0f};
}
