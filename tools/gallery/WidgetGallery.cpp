// One picture of every interface widget, for a person to look at.
#include "platform/uikit/Animation.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "widgets/ActionPopUpItemButton.h"
#include "widgets/BusyLoadingView.h"
#include "widgets/ColorChooser.h"
#include "widgets/ColorPreviewer.h"
#include "widgets/ColorSwatchDetailView.h"
#include "widgets/CueActivateButton.h"
#include "widgets/CueNameButton.h"
#include "widgets/CustomBackButton.h"
#include "widgets/MainViewButton.h"
#include "widgets/MessageBezelView.h"
#include "widgets/QTXCustomUITextField.h"
#include "widgets/QTXFadeImageTest.h"
#include "widgets/QTXFader.h"
#include "widgets/QTXTouchStrip.h"
#include "widgets/QTXUISlider.h"
#include "widgets/RepeatingUIButton.h"
#include "widgets/TripleStateUIButton.h"

#include <QApplication>

#include <cstdio>

namespace {
// Every caption gets the same 200 by 16 box, so longer text does not widen it. At y 20 a caption
// ends at 36, four pixels above the widgets that start at 40.
void caption(View* canvas, const QString& text, QPoint at)
{
    auto* label = new Label(QRect(at, QSize(200, 16)), canvas);
    label->setText(text);
    label->setFont(Fonts::system(11));
    label->setTextColor(QColor(200, 200, 200));
}

void faders(View* canvas)
{
    // The columns are laid out by hand. Types 1 and 2 must touch to read as a pair: 110 + 33 gives
    // 143, where type 2 starts. The last fader ends at 380, clear of the next section at 420.
    const struct {
        int type, x, width;
        float value;
    } faders[] = {{0, 20, 66, 180}, {1, 110, 33, 60}, {2, 143, 33, 35}, {6, 200, 66, 120}, {3, 290, 90, 230}};
    for (const auto& f : faders) {
        auto* fader = new QTXFader(QRect(f.x, 40, f.width, 362), f.type, canvas);
        // Types 1 and 2 run to 100 and the rest to 255, so 60 means 60 of 100 while 180 means 180
        // of 255. The range is set before the value that belongs to it.
        fader->setMaximumValue(f.type == 1 || f.type == 2 ? 100 : 255);
        fader->setValue(f.value);
    }
    caption(canvas, "faders 0, 1+2 pair, 6, 3", {20, 20});
}

void buttons(View* canvas)
{
    auto& store = QTXFadeImageTest::sharedFaderImage();
    auto* top = new Button(QRect(420, 40, 66, 30), canvas);
    top->setBackgroundImage(store.track_effects_button());
    // Nothing in the gallery presses this button, so the second image is set without a press to
    // bring it out.
    top->setBackgroundImage(store.track_effects_button_d(), Button::Highlighted);
    top->setTitle("X Y");
    top->setTitleFont(Fonts::boldSystem(12));
    auto* power = new Button(QRect(420, 80, 70, 35), canvas);
    power->setBackgroundImage(store.powerbox_black_sm().stretchable(18, 0));
    power->setTitle("255");
    power->setTitleFont(Fonts::boldSystem(14));
    auto* note = new Button(QRect(500, 80, 79, 39), canvas);
    note->setBackgroundImage(store.postit());
    note->setTitle("Track");
    note->setTitleColor(Qt::black);
    note->setTitleFont(Fonts::marker(14));
    auto* back = new CustomBackButton(QRect(), canvas);
    // The button is built with an empty rectangle, and move() changes the position alone, so its
    // size is left to the button itself.
    back->move(500, 40);
    back->setTitle("All");
    auto* pad = new CueActivateButton(QRect(420, 130, 110, 80), canvas);
    pad->setBackgroundImage(store.cue_activate_button_sel());
    pad->setTitle("1");
    pad->setTitleFont(Fonts::boldSystem(36));
    pad->setTitleColor(QColor(255, 255, 255, 120));
    auto* name = new CueNameButton(QRect(420, 215, 110, 26), canvas);
    name->setBackgroundImage(store.cue_name_button_hl());
    name->setTitle("Cue 1");
    name->setTitleColor(QColor(38, 38, 38));
    name->setTitleFont(Fonts::boldSystem(13));
    auto* repeat = new RepeatingUIButton(QRect(540, 130, 60, 40), canvas);
    repeat->setButtonType(Button::RoundedRect);
    repeat->setTitle("Up");
    auto* badge = new Button(QRect(540, 180, 28, 28), canvas);
    badge->setBackgroundImage(store.delete_mixer());
    int x = 575;
    // The braced list holds its images until the loop ends, which keeps the reference valid. Icons
    // 20 wide at a step of 24 leave gaps of 4: they start at 575, 599, 623 and 647.
    for (const Image& type :
        {store.cue_type_tracks(), store.cue_type_input(), store.cue_type_viz(), store.cue_type_frozen()}) {
        auto* icon = new Button(QRect(x, 184, 20, 20), canvas);
        icon->setBackgroundImage(type);
        x += 24;
    }
    auto* strip = new QTXTouchStrip(QRect(420, 255, 260, 40), canvas);
    Q_UNUSED(strip);
    auto* slider = new QTXUISlider(QRect(420, 305, 260, 30), canvas);
    slider->setValue(0.6f);
    auto* field = new QTXCustomUITextField(QRect(420, 345, 120, 30), canvas);
    field->setBackgroundColor(Qt::white);
    field->setTextColor(Qt::black);
    field->setText("Field text");
    auto* item = new ActionPopUpItemButton(QRect(560, 340, 100, 60), canvas);
    item->setTitle("Action item title");
    item->setTitleFont(Fonts::boldSystem(12));
    auto* previewer = new ColorPreviewer({0.35f, 0.02f, 0.75f, 0.6f}, canvas);
    previewer->setFrame(QRect(420, 390, 120, 40));
    caption(canvas, "buttons, strip, slider, field, previewer", {420, 20});
}

void colour(View* canvas)
{
    auto* chooser = new ColorChooser({0.9f, 0.3f, 0.1f, 1}, 0, canvas);
    chooser->setFrame(QRect(700, 40, 320, 528));
    chooser->setBackgroundColor(QColor(30, 30, 34));
    // The chooser is handed a pointer to this list and is painted after this function has
    // returned, so the list must be static. Slots 2 and 4 to 11 are left as constructed, to show
    // unset colours beside set ones.
    static ColorChooser::ProjectColorList colors(12);
    colors[0] = Color{1, 0, 0, 1};
    colors[1] = Color{0, 0.6f, 1, 1};
    colors[3] = Color{1, 0.9f, 0.2f, 1};
    chooser->setProjectColors(&colors);
    auto* touched = new ColorSwatchDetailView(QRect(420, 440, 32, 32), canvas);
    touched->setSwatchColor(FRGBColor{0.2f, 0.8f, 0.3f, 1});
    // The touch starts inside the swatch and no end is sent, so the swatch is still being touched
    // when the picture is taken.
    touched->touchesBegan({Touch::at(touched, {5, 5})});
    auto* empty = new ColorSwatchDetailView(QRect(460, 440, 32, 32), canvas);
    Q_UNUSED(empty);
    caption(canvas, "colour chooser", {700, 20});
    caption(canvas, "swatch touched, empty", {420, 476});
}

void overlays(View* canvas)
{
    auto* busy = new BusyLoadingView(QRect(20, 440, 96, 96), canvas);
    busy->activityView()->startAnimating();
    auto* bezel = new MessageBezelView(QRect(140, 420, 144, 144), canvas);
    bezel->setMessageString("No Wi-Fi");
    // This caption sits below its widgets: the bezel ends at 564, the text runs from 570 to 586,
    // and the canvas ends at 600.
    caption(canvas, "busy overlay, message bezel", {20, 570});
}
} // namespace

int main(int argc, char** argv)
{
    // A folder already named in the environment wins. Otherwise the source resources are used, and
    // this is set before the application or any widget exists to look for them.
    if (qEnvironmentVariableIsEmpty("OSTRELLA_BUNDLE"))
        qputenv("OSTRELLA_BUNDLE", OSTRELLA_SOURCE_RESOURCES);
    QApplication app(argc, argv);
    // QApplication takes out the options it knows, such as -platform, and lowers argc, so the
    // count is checked after it is built.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    // Set before the first widget is built, so that no animation is caught halfway in the picture.
    Animation::setDurationsZero(true);
    View canvas(QRect(0, 0, 1040, 600));
    canvas.setBackgroundColor(QColor(48, 50, 56));
    faders(&canvas);
    buttons(&canvas);
    colour(&canvas);
    overlays(&canvas);
    // findChildren also returns nested widgets, so the inner parts of a widget get show() too,
    // even where it had hidden them.
    for (QWidget* child : canvas.findChildren<QWidget*>())
        child->show();
    canvas.show();
    // A new QImage has undefined pixels until render() paints the canvas and its children over
    // them.
    QImage picture(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.render(&picture);
    return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
