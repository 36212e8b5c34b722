/*
 * Declares a panel whose state is one colour held in two forms: color_, and the marker position_
 * together with brightness_ and alpha_. The setters and input handlers keep both forms and the
 * child views in step. The two convert methods each update one form from the other and, called
 * alone, leave the magnifier and the fields behind. The host supplies the delegate and the colour
 * list and keeps ownership of both.
 */
#pragma once

#include "platform/foundation/Color.h"
#include "platform/foundation/Topic.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/View.h"
#include "widgets/ColorChooserDelegate.h"
#include "widgets/Point2D.h"

#include <array>
#include <optional>
#include <vector>

class ColorPipette;
class ColorSwatchDetailView;
class ImageView;
class Label;
class QTXCustomUITextField;
class Slider;
struct Notification;

// The panel on which the operator picks one colour: a hue/saturation wheel with a magnifier,
// a brightness slider, three value fields (0–255, RGB or CMY), the current-colour swatch, a
// white swatch and the project colour rows, which a press on the current colour shows or
// hides. Every change goes to the delegate at once. Colours leave the chooser clamped to
// 0..1, although the wheel's rim reaches past full saturation.
class ColorChooser : public View, public TextFieldDelegate {
    Q_OBJECT
public:
    using ProjectColorList = std::vector<std::optional<Color>>;

    // Posted when a press toggles the rows. The chooser doesn't show or hide the rows view itself,
    // so an observer has to.
    static constexpr Topic<ColorChooser*> showColorSwatchRowsNotification{"ShowColorSwatchRows"};
    static constexpr Topic<ColorChooser*> hideColorSwatchRowsNotification{"HideColorSwatchRows"};
    // Carries the colour to take over; an empty value leaves the chooser as it is.
    static constexpr Topic<std::optional<Color>> colorNeedsUpdatingFromCueSwitchNotification{
        "ColorNeedsUpdatingFromCueSwitch"};
    static const QString showingSwatchesSetting;
    static const QString invalidValueTitle;
    static const QString invalidValueMessage;
    static constexpr QSize kPanelSize{320, 480};
    static constexpr QPointF kWheelCenter{160, 240};
    // The distance from the centre at which saturation reaches 1.
    static constexpr float kSaturationRadius = 120;
    // The furthest a touch can take the marker, 20 points past full saturation.
    static constexpr float kMarkerLimit = 140;
    static constexpr int kSwatchRowsTop = 400;
    static constexpr int kProjectColorSlots = 12;

    // Type 0 shows RGB fields, 1 CMY; others leave the fields blank and unused.
    explicit ColorChooser(const FRGBColor& color = {1, 1, 1, 1}, int type = 0, QWidget* parent = nullptr);
    ~ColorChooser() override;

    ColorChooserDelegate* delegate() const { return delegate_; }
    void setDelegate(ColorChooserDelegate* delegate) { delegate_ = delegate; }
    // The host's list, edited in place (not copied).
    ProjectColorList* projectColors() const { return projectColors_; }
    void setProjectColors(ProjectColorList* colors);

    // Not clamped: components may lie outside 0..1, unlike in the colours the delegate gets.
    FRGBColor color() const { return color_; }
    float brightness() const { return brightness_; }
    void setBrightness(float brightness);
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    int colorType() const { return colorType_; }
    bool showingSwatches() const { return showingSwatches_; }
    // The marker in panel coordinates, with y running downwards.
    Point2D position() const { return position_; }

    void handleMouseEventWithPosition(const Point2D& point);
    void convertColorToCoords();
    void convertCoordsToColor();
    void updateColorTextFields();
    void openColorPicker(QObject* sender);
    // Updates the panel without telling the delegate.
    void colorNeedsUpdatingFromCueSwitch(const FRGBColor& color);
    void okUp();
    void cancelUp();
    void brightnessSliderDragged();
    void endKeyboardInput();

    void colorSwatchDidPress(ColorSwatchDetailView* swatch);
    void colorSwatchDidDrag(ColorSwatchDetailView* swatch);
    void colorSwatchDidDrop(ColorSwatchDetailView* swatch);
    void colorSwatchDragCancelled();

    static bool isNumericString(const QString& text);
    static std::array<float, 4> convertRGBToCMYK(const FRGBColor& color);
    static FRGBColor convertCMYKToRGB(float c, float m, float y, float k);

    // The parts, for hosts and tests.
    ColorSwatchDetailView* masterColorSwatch() const { return masterColorSwatch_; }
    ColorSwatchDetailView* whiteSwatch() const { return whiteSwatch_; }
    View* colorSwatchMasterView() const { return colorSwatchMasterView_; }
    ColorPipette* pip() const { return pip_; }
    Slider* brightnessControl() const { return brightnessControl_; }
    // Takes 0 to 2; at() throws std::out_of_range for other values.
    QTXCustomUITextField* textField(int index) const { return textFields_.at(index); }

    // The three handlers read the first touch, so the list must not be empty.
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

    bool textFieldShouldChangeCharacters(TextField*, int position, int length, const QString& replacement) override;
    bool textFieldShouldReturn(TextField* field) override;

protected:
    void draw(QPainter& painter) override;

private:
    void buildFields();
    void buildSwatchRows();
    void observe();
    bool belongsToWheel(const QPointF& point, int currentColorZoneWidth) const;
    void placeMarker(const QPointF& point, bool glide);
    void takeColor(const FRGBColor& color);
    void recolorFromMarker();
    void rederiveFromColor();
    void reportColor();
    void updateArrow();
    void showInvalidValueAlert();
    QPointF dragPointInRows(ColorSwatchDetailView* swatch) const;
    QList<ColorSwatchDetailView*> rowSwatches() const;

    // Not owned: it must outlive the chooser or be set back to null first.
    ColorChooserDelegate* delegate_ = nullptr;
    // Changes together with the stored setting, the arrow and whether the current colour can be
    // dragged.
    bool showingSwatches_ = false;
    int colorType_;
    ColorSwatchDetailView* masterColorSwatch_ = nullptr;
    ColorSwatchDetailView* whiteSwatch_ = nullptr;
    Point2D position_;
    Point2D center_;
    FRGBColor color_;
    Slider* brightnessControl_ = nullptr;
    float brightness_ = 1.0f;
    // Goes into color_ each time that is computed from the marker, so a change to color_.a alone
    // wouldn't last.
    float alpha_ = 1.0f;
    // Null until the constructor has built the fields; the brightness and alpha setters need it.
    ColorPipette* pip_ = nullptr;
    // In the order of color_'s r, g and b, which for CMY means their complements.
    std::array<QTXCustomUITextField*, 3> textFields_{};
    View* colorSwatchMasterView_ = nullptr;
    // Drops write straight into this list, by slot.
    ProjectColorList* projectColors_ = nullptr;
    ImageView* arrowImage_ = nullptr;
};
