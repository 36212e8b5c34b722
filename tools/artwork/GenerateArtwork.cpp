// Draws the artwork the screens load by name. Run it after changing a drawing:
//     build/release/tools/artwork/ostrella_artwork resources/images
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

namespace {
// Set once by main() before the first drawing. save() and colourWheel() put their files into it.
QString outputFolder;

// Draws one picture and writes it as a PNG. The paint function receives the painter and the whole
// picture as a rectangle starting at (0, 0), so its coordinates are pixels. It is run before
// save() returns, which is why callers may capture locals by reference. If the file can't be
// written, the path goes to stderr and the run carries on with the next picture. A name used twice
// replaces the earlier file.
void save(const QString& name, QSize size, const std::function<void(QPainter&, QRectF)>& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. Without the fill, the parts a drawing leaves out would
    // show garbage instead of being clear.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QRectF(QPointF(0, 0), size));
    // Painting has to be finished before the image is written, so the painter is ended here and
    // not left to its destructor.
    painter.end();
    // The ending is added when the name lacks it, so "postit" becomes postit.png inside the output
    // folder.
    const QString path = QDir(outputFolder).filePath(name.endsWith(".png") ? name : name + ".png");
    if (!image.save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// The gradient is fixed to the rectangle's own coordinates, not to the shape filled with it. A
// shape inset from `r` shows just the middle part of the run, and anything beyond `r` takes the
// nearer end colour.
QLinearGradient vertical(QRectF r, QColor top, QColor bottom)
{
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// The body shared by most buttons and boxes here: a vertical gradient inside a one-pixel border.
// It leaves its pen and brush set on the painter, so a caller that draws a symbol on top has to
// choose its own first. Swapping a light top and a dark bottom makes the plate look pressed in.
void roundedPlate(QPainter& p, QRectF r, double radius, QColor top, QColor bottom, QColor border)
{
    p.setPen(QPen(border, 1));
    p.setBrush(vertical(r, top, bottom));
    // The border is centred on the outline. Moved in by half a pixel it covers exactly the
    // outermost pixel row and column; on the edge itself it would be smeared over two and half of
    // it cut off.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void faderOverlays()
{
    // Shadow: darkening towards the edges of the filled part.
    for (const char* name : {"trackfader_shadow", "trackfader_shadow_left", "trackfader_shadow_right"}) {
        // The name is held as a QString so that endsWith() can tell the three pieces apart.
        const QString side = name;
        save(name, {19, 29}, [side](QPainter& p, QRectF r) {
            QLinearGradient across(r.topLeft(), r.topRight());
            const bool left = side.endsWith("left"), right = side.endsWith("right");
            // An end piece is darkened on its outer side alone: the left one has alpha 110 at its
            // left edge and 0 at its right, the right one the reverse, and the plain one 110 at
            // both. The middle, from 0.3 to 0.7, stays clear in all three.
            across.setColorAt(0, QColor(0, 0, 0, right ? 0 : 110));
            across.setColorAt(0.3, QColor(0, 0, 0, 0));
            across.setColorAt(0.7, QColor(0, 0, 0, 0));
            across.setColorAt(1, QColor(0, 0, 0, left ? 0 : 110));
            p.fillRect(r, across);
            // Laid over the sideways shading, this darkens the lower part as well, so the bottom
            // corners come out darkest.
            p.fillRect(r, vertical(r, QColor(0, 0, 0, 0), QColor(0, 0, 0, 70)));
        });
    }
    for (const char* name : {"trackfader_highlight", "trackfader_highlight_left", "trackfader_highlight_right"}) {
        // The three names get the same picture. Three columns at either end stay clear, which
        // leaves a 31-pixel band in the 37, fading from alpha 150 at the top to nothing.
        save(name, {37, 7}, [](QPainter& p, QRectF r) {
            p.fillRect(r.adjusted(3, 0, -3, 0), vertical(r, QColor(255, 255, 255, 150), QColor(255, 255, 255, 0)));
        });
    }
}

void mixerButtons()
{
    // A pressed button has its gradient turned round, dark above and lighter below, so it looks
    // sunk without a change of size.
    auto topButton = [](const QString& name, QSize size, bool pressed) {
        save(name, size, [pressed](QPainter& p, QRectF r) {
            roundedPlate(p, r, 5, pressed ? QColor(40, 40, 44) : QColor(92, 94, 102),
                pressed ? QColor(70, 72, 80) : QColor(38, 39, 44), QColor(8, 8, 10));
        });
    };
    topButton("track_effects_button", {66, 30}, false);
    topButton("track_effects_button_d", {66, 30}, true);
    // Two halves of 33 side by side take the same 66 pixels as the single button above. Change the
    // widths together.
    topButton("track_effects_dualbutton_left", {33, 30}, false);
    topButton("track_effects_dualbutton_left_d", {33, 30}, true);
    topButton("track_effects_dualbutton_right", {33, 30}, false);
    topButton("track_effects_dualbutton_right_d", {33, 30}, true);
    // The plate is inset by one pixel, so 70 × 35 leaves a plate of 68 × 33. Touching changes the
    // colours from black to blue with a bright border and leaves the outline as it is.
    auto powerBox = [](const QString& name, QSize size, bool touched) {
        save(name, size, [touched](QPainter& p, QRectF r) {
            roundedPlate(p, r.adjusted(1, 1, -1, -1), 6, touched ? QColor(30, 60, 120) : QColor(18, 18, 20),
                touched ? QColor(20, 40, 90) : QColor(4, 4, 6), touched ? QColor(120, 170, 255) : QColor(90, 90, 96));
        });
    };
    powerBox("powerbox_black_sm", {70, 35}, false);
    powerBox("powerbox_black_sm_touch", {70, 35}, true);
    powerBox("powerbox_black_sm_wide", {74, 35}, false);
    powerBox("powerbox_black_sm_wide_touch", {74, 35}, true);
    for (bool touched : {false, true}) {
        save(touched ? "postit_touch" : "postit", {79, 39}, [touched](QPainter& p, QRectF r) {
            QPainterPath note;
            // The paper runs from (3, 2) to (76, 35). Its shadow, moved by (1, 2), ends at (77,
            // 37) and so still fits into 79 × 39.
            note.addRect(r.adjusted(3, 2, -3, -4));
            // The shadow goes down first; the paper then covers all of it but a strip along the
            // right and lower edges.
            p.fillPath(note.translated(1, 2), QColor(0, 0, 0, 90));
            p.fillPath(note,
                vertical(r, touched ? QColor(255, 210, 90) : QColor(255, 244, 150),
                    touched ? QColor(235, 180, 50) : QColor(240, 222, 110)));
        });
    }
    for (bool pressed : {false, true}) {
        save(pressed ? "delete_mixer_press" : "delete_mixer", {28, 28}, [pressed](QPainter& p, QRectF r) {
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(pressed ? QColor(140, 0, 0) : QColor(210, 20, 20));
            // A disc of 22 pixels; its two-pixel white outline reaches one pixel further, which
            // leaves two clear at the edge.
            p.drawEllipse(r.adjusted(3, 3, -3, -3));
            // The wider, round-ended pen is set after the disc is drawn, otherwise the disc's
            // outline would become thicker too. The bar is centred on (14, 14), the middle of the
            // picture.
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9, 14), QPointF(19, 14));
        });
    }
}

void cueArtwork()
{
    // The selected pad differs from the plain one in its colours alone, so the two can be
    // exchanged in place.
    for (bool selected : {false, true}) {
        save(
            selected ? "cue_activate_button_sel" : "cue_activate_button", {110, 80}, [selected](QPainter& p, QRectF r) {
                roundedPlate(p, r.adjusted(1, 1, -1, -1), 8, selected ? QColor(60, 170, 255) : QColor(70, 72, 80),
                    selected ? QColor(10, 90, 200) : QColor(28, 29, 34), QColor(0, 0, 0));
            });
    }
    // The size the pad draws it at, so that the box centres behind the pad.
    save("cue_fadedbox", {95, 90}, [](QPainter& p, QRectF r) {
        p.setPen(QPen(QColor(255, 255, 255, 70), 2, Qt::DashLine));
        // The inset of 2 keeps the whole two-pixel dashed line inside the picture.
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 10, 10);
    });
    save("cue_name_button", {110, 26}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r, 4, QColor(250, 250, 250), QColor(200, 204, 210), QColor(90, 90, 90));
    });
    // The darker partner of cue_name_button. The ImageStore test compares the two and fails if
    // they ever become the same picture.
    save("cue_name_button_hl", {110, 26}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r, 4, QColor(170, 172, 176), QColor(120, 122, 128), QColor(60, 60, 60));
    });
    // One row for each badge: the file name, the disc's colour and the letter on it. A new row is
    // enough to get another badge.
    const struct {
        const char* name;
        QColor colour;
        const char* letter;
    } badges[] = {{"cue_type_tracks", QColor(40, 160, 60), "T"}, {"cue_type_input", QColor(30, 110, 210), "I"},
        {"cue_type_wyg", QColor(200, 120, 20), "V"}, {"cue_type_frozen", QColor(120, 200, 230), "F"}};
    for (const auto& badge : badges) {
        save(badge.name, {20, 20}, [&badge](QPainter& p, QRectF r) {
            // The disc is drawn without an outline. Text takes its colour from the pen, so a white
            // one is set before the letter.
            p.setPen(Qt::NoPen);
            p.setBrush(badge.colour);
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
            // Qt puts another font in its place when this one isn't installed, so the letters may
            // look different on another machine.
            QFont font("Liberation Sans");
            // Sizes given in pixels do not depend on the image's dots per inch, so the letter
            // keeps its proportion to the 20-pixel disc.
            font.setPixelSize(12);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter, badge.letter);
        });
    }
}

void stripsAndBars()
{
    for (bool touched : {false, true}) {
        // With a radius of 8 in a width of 17 the ends are almost half circles.
        save(touched ? "channel_touchstrip_touch" : "channel_touchstrip", {17, 40}, [touched](QPainter& p, QRectF r) {
            roundedPlate(p, r, 8, touched ? QColor(90, 150, 255) : QColor(70, 72, 80),
                touched ? QColor(40, 90, 200) : QColor(30, 31, 36), QColor(0, 0, 0));
        });
    }
    save("barbutton_dark_back_default", {52, 30}, [](QPainter& p, QRectF r) {
        QPainterPath arrow;
        // The tip sits at half the height of 30 and the slanted sides end at x 12. The half-pixel
        // coordinates keep the one-pixel outline sharp on its straight edges.
        // barbutton_dark_back_down in toolbarArtwork() repeats this outline for the pressed look,
        // so a change here belongs there too.
        arrow.moveTo(0.5, 15);
        arrow.lineTo(12, 0.5);
        arrow.lineTo(47, 0.5);
        arrow.quadTo(51.5, 0.5, 51.5, 5);
        arrow.lineTo(51.5, 25);
        arrow.quadTo(51.5, 29.5, 47, 29.5);
        arrow.lineTo(12, 29.5);
        // Closing the path draws the lower slanted side back to the tip.
        arrow.closeSubpath();
        p.setPen(QPen(QColor(5, 5, 8), 1));
        p.setBrush(vertical(r, QColor(78, 84, 98), QColor(26, 29, 36)));
        p.drawPath(arrow);
    });
}

void magnifier()
{
    // Ring and handle are separate pictures, each in a dark and a light version.
    for (bool dark : {true, false}) {
        const QColor rim = dark ? QColor(20, 20, 20) : QColor(235, 235, 235);
        save(dark ? "lupe5bo" : "lupe5wo", {39, 40}, [rim](QPainter& p, QRectF) {
            p.setPen(QPen(rim, 3));
            p.setBrush(Qt::NoBrush);
            // The three-pixel ring is centred on (18, 18) and reaches from 1.5 to 34.5, which
            // leaves room on the right and below.
            p.drawEllipse(QRectF(3, 3, 30, 30));
        });
        save(dark ? "lupe5bv" : "lupe5wv", {29, 44}, [rim](QPainter& p, QRectF r) {
            p.setPen(Qt::NoPen);
            p.setBrush(rim);
            // The handle is a bar of 3 pixels down the middle. The disc of radius 3 at its lower
            // end sits 4 above the edge, so a clear row is left beneath it.
            p.drawRect(QRectF(r.center().x() - 1.5, 0, 3, r.height() - 4));
            p.drawEllipse(QPointF(r.center().x(), r.height() - 4), 3, 3);
        });
    }
}

// Hue grows counter-clockwise from 3 o'clock, saturation outwards to radius 120 of the
// 280-point picture (radius 140); past 120 the rim stays fully saturated.
void colourWheel()
{
    // This picture is computed pixel by pixel and needs no painter, so it does not go through
    // save() and builds its own path at the end.
    QImage wheel(280, 280, QImage::Format_ARGB32_Premultiplied);
    wheel.fill(Qt::transparent);
    const double centre = 140.0, radius = 140.0, saturationRadius = 120.0;
    for (int y = 0; y < 280; ++y) {
        for (int x = 0; x < 280; ++x) {
            // Distances are taken from the pixel's centre. Columns 139 and 140 come out at -0.5
            // and 0.5, which makes the wheel symmetrical about the middle of its even width.
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            const double distance = std::hypot(dx, dy);
            // The corners outside the circle keep the transparent fill.
            if (distance > radius)
                continue;
            // atan2 gives -π to π. With dx negated and 0.5 added, 3 o'clock comes out at 0 or 1
            // and 12 o'clock, where dy is negative, at -0.25 + 0.5 = 0.25. On screen the hue
            // therefore rises against the clock.
            double hue = std::atan2(dy, -dx) / (2 * M_PI) + 0.5;
            // Takes a full turn back to 0, so the hue stays in the range from 0 to below 1.
            hue -= std::floor(hue);
            // Half way to the limit, at distance 60, the saturation is 0.5; at 130 it would be
            // 1.08 and is held at 1.
            const double saturation = std::min(1.0, distance / saturationRadius);
            // Smooths the rim, as there is no antialiasing here: a pixel 139.4 from the centre
            // gets alpha 0.6, while those at 139 or less are opaque.
            const double edge = std::clamp(radius - distance, 0.0, 1.0);
            QColor colour = QColor::fromHsvF(float(hue), float(saturation), 1.0f, float(edge));
            wheel.setPixelColor(x, y, colour);
        }
    }
    // Written straight to the folder, with the ending spelled out because save() is not there to
    // add it.
    wheel.save(QDir(outputFolder).filePath("color_c.png"));
}

void chooserParts()
{
    save("black_text_field", {48, 24}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r.adjusted(0, 0, 0, 0), 4, QColor(0, 0, 0), QColor(24, 24, 28), QColor(110, 110, 116));
    });
    // The two slider tracks have the same size and radius and differ in their colours: dark for
    // the one, light for the other.
    save("uislider_darkgrey", {21, 9},
        [](QPainter& p, QRectF r) { roundedPlate(p, r, 4, QColor(20, 20, 22), QColor(60, 60, 64), QColor(0, 0, 0)); });
    save("uislider_min", {21, 9}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r, 4, QColor(250, 250, 250), QColor(190, 190, 195), QColor(90, 90, 90));
    });
    save("uislider_knob", {23, 23}, [](QPainter& p, QRectF r) {
        // The bright spot lies up and to the left of the disc's centre at 11.5, so the knob
        // appears lit from there. The other round knobs here are shaded in the same way.
        QRadialGradient knob(QPointF(9, 8), 14);
        knob.setColorAt(0, Qt::white);
        knob.setColorAt(1, QColor(170, 172, 178));
        p.setPen(QPen(QColor(80, 80, 84), 1));
        p.setBrush(knob);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    });
    for (bool big : {false, true}) {
        const int size = big ? 28 : 20;
        save(big ? "brightness_icon_big" : "brightness_icon_small", {size, size}, [big](QPainter& p, QRectF r) {
            const QPointF c = r.center();
            // The sun's radius is a share of the picture's width: 28 × 0.22 = 6.16 for the big
            // icon and 20 × 0.16 = 3.2 for the small one.
            const double sun = r.width() * (big ? 0.22 : 0.16);
            p.setPen(QPen(
                big ? QColor(255, 240, 170) : QColor(140, 140, 140), big ? 2.2 : 1.6, Qt::SolidLine, Qt::RoundCap));
            // Eight rays, 45 degrees apart. They start 2.5 outside the sun and stop one short of
            // the edge: in the big icon from 8.66 to 13, in the small one from 5.7 to 9.
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * (sun + 2.5),
                    c + QPointF(std::cos(a), std::sin(a)) * (r.width() / 2 - 1));
            }
            // The pen is taken away again so that the disc does not get an outline as thick as the
            // rays.
            p.setPen(Qt::NoPen);
            p.setBrush(big ? QColor(255, 240, 170) : QColor(140, 140, 140));
            p.drawEllipse(c, sun, sun);
        });
    }
    for (bool up : {true, false}) {
        save(up ? "mini_arrow_top" : "mini_arrow_bottom", {11, 8}, [up](QPainter& p, QRectF r) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 220, 220));
            // The upward arrow has its base along the lower edge and its point in the middle of
            // the upper one; the other is its mirror image.
            p.drawPolygon(up
                    ? QPolygonF({QPointF(0, r.height()), QPointF(r.width() / 2, 0), QPointF(r.width(), r.height())})
                    : QPolygonF({QPointF(0, 0), QPointF(r.width() / 2, r.height()), QPointF(r.width(), 0)}));
        });
    }
    for (bool touched : {false, true}) {
        save(
            touched ? "numpad_cornerbutton_touch" : "numpad_cornerbutton", {106, 53}, [touched](QPainter& p, QRectF r) {
                // A plain rectangle with neither border nor rounding, so it fills the picture
                // right to the edge.
                p.fillRect(r,
                    vertical(r, touched ? QColor(120, 130, 150) : QColor(200, 204, 212),
                        touched ? QColor(80, 90, 110) : QColor(160, 166, 176)));
            });
    }
}

void overlays()
{
    save("loading_wndw", {96, 96}, [](QPainter& p, QRectF r) {
        // No outline is drawn, so the dark rounded box may use the whole rectangle. What lies
        // behind shows through: alpha 180 of 255 covers about 70 percent.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 180));
        p.drawRoundedRect(r, 12, 12);
    });
    save("black_bezel_large", {144, 144}, [](QPainter& p, QRectF r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 170));
        p.drawRoundedRect(r, 18, 18);
    });
}
void windowArtwork()
{
    save("toolbar_bg", {8, 44}, [](QPainter& p, QRectF r) {
        // The gradient comes first and the two one-pixel lines go over it, a light one along the
        // top and a dark one along the bottom. Nothing changes from left to right, so eight
        // columns are enough for a bar of any width.
        p.fillRect(r, vertical(r, QColor(74, 76, 82), QColor(30, 31, 35)));
        p.fillRect(QRectF(0, 0, r.width(), 1), QColor(120, 122, 130));
        p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(8, 8, 10));
    });
    save("bg_main", {64, 512}, [](QPainter& p, QRectF r) {
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        // The middle stop at 0.6 makes the colour fall quickly in the upper part and more slowly
        // below it.
        gradient.setColorAt(0, QColor(46, 48, 53));
        gradient.setColorAt(0.6, QColor(30, 31, 35));
        gradient.setColorAt(1, QColor(20, 20, 23));
        p.fillRect(r, gradient);
    });
    save("cues_shelf_bg", {32, 32}, [](QPainter& p, QRectF r) {
        p.fillRect(r, QColor(38, 36, 34));
        // A faint line on every fourth row. As 32 is a multiple of 4, the spacing carries on
        // unbroken when the picture is repeated downwards.
        for (int y = 0; y < r.height(); y += 4)
            p.fillRect(QRectF(0, y, r.width(), 1), QColor(255, 255, 255, 10));
    });
    // Fades the soft edge shadows of grouped mixer columns out towards the top and bottom.
    save("mixer_fadeout_mask", {8, 128}, [](QPainter& p, QRectF r) {
        // The colour is white throughout and just the alpha changes. It rises over the first
        // fifth, about 26 of the 128 rows, stays full and falls again over the last fifth.
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, QColor(255, 255, 255, 0));
        gradient.setColorAt(0.2, QColor(255, 255, 255, 255));
        gradient.setColorAt(0.8, QColor(255, 255, 255, 255));
        gradient.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(r, gradient);
    });
    save("mixer_lock", {42, 43}, [](QPainter& p, QRectF r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 190));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
        p.setPen(QPen(QColor(230, 230, 235), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree from 3 o'clock, so this is the upper half
        // of the oval. It ends at (28, 16) and (14, 16), where the two straight legs take over.
        p.drawArc(QRectF(14, 8, 14, 16), 0, 180 * 16);
        p.drawLine(QPointF(14, 16), QPointF(14, 20));
        p.drawLine(QPointF(28, 16), QPointF(28, 20));
        p.setPen(Qt::NoPen);
        // The body starts at y 19 and is painted after the legs, which run to 20, so it hides
        // their ends.
        p.setBrush(vertical(QRectF(11, 19, 20, 16), QColor(250, 210, 90), QColor(200, 150, 40)));
        p.drawRoundedRect(QRectF(11, 19, 20, 16), 3, 3);
        p.setBrush(QColor(60, 40, 10));
        p.drawEllipse(QPointF(21, 26), 2, 2);
    });
    // The note over an empty mixer, pointing up at the toolbar where tracks are added.
    save("empty_doc_note", {220, 110}, [](QPainter& p, QRectF r) {
        // The space of 18 above the paper is for the arrow. The space to the right and below takes
        // the shadow, which is painted before the paper.
        const QRectF paper = r.adjusted(4, 18, -4, -4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(paper.translated(2, 3), 4, 4);
        p.setBrush(vertical(paper, QColor(255, 244, 160), QColor(240, 220, 110)));
        p.drawRoundedRect(paper, 4, 4);
        QPainterPath arrow;
        // The arrow's tip touches the upper edge 40 in from the right. Its base, 24 wide, lies on
        // y 18, the paper's top, so that the two join.
        arrow.moveTo(r.width() - 40, 0);
        arrow.lineTo(r.width() - 52, 18);
        arrow.lineTo(r.width() - 28, 18);
        arrow.closeSubpath();
        p.setBrush(QColor(240, 220, 110));
        p.drawPath(arrow);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(15);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(70, 60, 20));
        // The text wraps inside the paper with a margin of 12 at the sides and 8 above and below.
        // A longer or translated text has to fit into the same box.
        p.drawText(paper.adjusted(12, 8, -12, -8), Qt::AlignCenter | Qt::TextWordWrap,
            QStringLiteral("Add a track to get started"));
    });
}

// The status popover's icons and warning, and the DMX input monitor's parts.
void statusArtwork()
{
    for (const bool ok : {true, false}) {
        save(ok ? "success_24" : "disabled_24", {24, 24}, [ok](QPainter& p, QRectF r) {
            const QRectF disc = r.adjusted(1, 1, -1, -1);
            // The light centre is moved up and left of the disc's middle. The radius of 22 × 0.7 =
            // 15.4 still lets the rim darken on the far side.
            QRadialGradient fill(disc.center() - QPointF(3, 4), disc.width() * 0.7);
            fill.setColorAt(0, ok ? QColor(140, 230, 120) : QColor(250, 130, 120));
            fill.setColorAt(1, ok ? QColor(40, 150, 40) : QColor(190, 30, 30));
            p.setPen(QPen(QColor(0, 0, 0, 90), 1));
            p.setBrush(fill);
            p.drawEllipse(disc);
            p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Both icons share the disc and differ in colour and mark: a tick drawn as a single
            // line with a rounded corner, or a cross of two lines.
            if (ok) {
                p.drawPolyline(QPolygonF({QPointF(7, 12.5), QPointF(10.5, 16), QPointF(17, 8.5)}));
            } else {
                p.drawLine(QPointF(8, 8), QPointF(16, 16));
                p.drawLine(QPointF(16, 8), QPointF(8, 16));
            }
        });
    }
    save("sunk_warning_red", {226, 36}, [](QPainter& p, QRectF r) {
        p.setPen(Qt::NoPen);
        // A light shape lies one pixel lower than the plate painted over it, which ends one pixel
        // early. What stays visible is a light line under the lower edge, and with the darker
        // colour at the top the plate looks sunk.
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawRoundedRect(r.adjusted(0, 1, 0, 0), 8, 8);
        roundedPlate(p, r.adjusted(0, 0, 0, -1), 8, QColor(150, 20, 20), QColor(220, 50, 40), QColor(90, 10, 10));
    });
    save("inputchannels_box", {17, 270}, [](QPainter& p, QRectF r) {
        // The radius of 7 in a width of 17 leaves 3 straight pixels between the corners.
        roundedPlate(p, r.adjusted(0, 0, 0, 0), 7, QColor(20, 20, 24), QColor(48, 48, 54), QColor(10, 10, 10));
    });
    save("powerbox_orange", {66, 42}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r, 6, QColor(255, 170, 60), QColor(220, 110, 10), QColor(130, 60, 0));
    });
    // The arrows and the cue button share their plates within each state, so the suffix and the
    // two colours are worked out once per round.
    for (const bool touched : {false, true}) {
        const QString suffix = touched ? "_touch" : "";
        const QColor top = touched ? QColor(120, 122, 128) : QColor(250, 250, 252);
        const QColor bottom = touched ? QColor(80, 82, 88) : QColor(196, 200, 208);
        for (const bool left : {true, false}) {
            // The lambda copies what it uses, among it `left` and `touched`, and so draws all four
            // arrows.
            save((left ? "channel_arrow_left" : "channel_arrow_right") + suffix, {32, 32}, [=](QPainter& p, QRectF r) {
                roundedPlate(p, r.adjusted(1, 1, -1, -1), 6, top, bottom, QColor(70, 70, 76));
                QPainterPath arrow;
                // The right arrow mirrors the left one in the width of 32: 32 - 10 = 22 for the
                // tip and 32 - 20 = 12 for the back.
                const double tip = left ? 10 : 22, back = left ? 20 : 12;
                arrow.moveTo(tip, 16);
                arrow.lineTo(back, 9);
                arrow.lineTo(back, 23);
                arrow.closeSubpath();
                p.setPen(Qt::NoPen);
                p.setBrush(touched ? Qt::white : QColor(50, 54, 64));
                p.drawPath(arrow);
            });
        }
        save("create_cue" + suffix, {32, 32}, [=](QPainter& p, QRectF r) {
            roundedPlate(p, r.adjusted(1, 1, -1, -1), 6, top, bottom, QColor(70, 70, 76));
            p.setPen(QPen(touched ? Qt::white : QColor(190, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
            // The plus has arms of 7 around (16, 16), the middle of the picture.
            p.drawLine(QPointF(16, 9), QPointF(16, 23));
            p.drawLine(QPointF(9, 16), QPointF(23, 16));
        });
    }
}

void audioToolArtwork()
{
    // Segmented mode buttons: plain, grey (calculate mode chosen) and blue (decay mode chosen).
    struct Look {
        // The suffix is added to the file name; it is empty for the plain look.
        const char* suffix;
        QColor top;
        QColor bottom;
    };
    // Three looks for three positions make nine pictures. The suffix comes last in the name, as in
    // audiotool_button_left_grey.
    const Look looks[] = {{"", QColor(58, 60, 66), QColor(28, 29, 33)},
        {"_grey", QColor(170, 172, 178), QColor(110, 112, 118)}, {"_blue", QColor(90, 140, 255), QColor(30, 70, 200)}};
    for (const Look& look : looks) {
        for (const char* position : {"left", "middle", "right"}) {
            const QString side = position;
            // The middle piece is a pixel wider, so that the three add up to 33 + 34 + 33 = 100.
            const QSize size = side == "middle" ? QSize(34, 30) : QSize(33, 30);
            save(QStringLiteral("audiotool_button_%1%2").arg(side, look.suffix), size,
                [side, look](QPainter& p, QRectF r) {
                    QPainterPath path;
                    const QRectF inner = r.adjusted(0.5, 0.5, -0.5, -0.5);
                    const double radius = 6;
                    // Only the outer corners of the row are to be round. The rounded rectangle is
                    // therefore pushed out by the radius on each side that meets a neighbour. For
                    // the left piece that is the right side: its round corners end up 6 pixels
                    // outside the picture's frame.
                    path.addRoundedRect(
                        inner.adjusted(side == "left" ? 0 : -radius, 0, side == "right" ? 0 : radius, 0), radius,
                        radius);
                    QPainterPath clip;
                    // Cutting with the frame removes what was pushed out and leaves square corners
                    // there. The result is a closed outline, so the border runs along the cut
                    // sides too.
                    clip.addRect(inner);
                    p.setPen(QPen(QColor(0, 0, 0), 1));
                    p.setBrush(vertical(r, look.top, look.bottom));
                    p.drawPath(path.intersected(clip));
                    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
                    // A faint light line just under the upper border, shortened by 3 at both ends.
                    p.drawLine(QPointF(inner.left() + 3, inner.top() + 1), QPointF(inner.right() - 3, inner.top() + 1));
                });
        }
    }
    save("audio_control_bg", {320, 156}, [](QPainter& p, QRectF r) {
        p.fillRect(r, vertical(r, QColor(30, 32, 38), QColor(14, 15, 19)));
        p.setPen(QPen(QColor(255, 255, 255, 10), 1));
        // Lines at 1.5, 4.5 and so on, 52 in all. The half pixel places each one-pixel line on a
        // single row; with whole numbers it would blur over two.
        for (double y = 1.5; y < r.height(); y += 3)
            p.drawLine(QPointF(0, y), QPointF(r.width(), y));
        p.setPen(QPen(QColor(0, 0, 0), 1));
        // The dark top line covers row 0, which the fine lines leave free.
        p.drawLine(QPointF(0, 0.5), QPointF(r.width(), 0.5));
    });
    save("audiotool_viewbg", {320, 244}, [](QPainter& p, QRectF r) {
        // The radius is 320 × 0.7 = 224, while the corners are about 201 from the centre, so even
        // they do not quite reach the darkest colour.
        QRadialGradient glow(r.center(), r.width() * 0.7);
        glow.setColorAt(0, QColor(24, 28, 40));
        glow.setColorAt(1, QColor(4, 5, 8));
        p.fillRect(r, glow);
    });
    save("slider_iphone_small_max", {21, 9}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r, 4, QColor(110, 160, 255), QColor(40, 90, 220), QColor(10, 20, 60));
    });
    // Same size and radius as slider_iphone_small_max, so the two parts of the track meet without
    // a step.
    save("slider_iphone_small_min", {21, 9},
        [](QPainter& p, QRectF r) { roundedPlate(p, r, 4, QColor(20, 20, 22), QColor(60, 60, 64), QColor(0, 0, 0)); });
    save("slider_iphone_small_knob", {21, 21}, [](QPainter& p, QRectF r) {
        QRadialGradient knob(r.center() - QPointF(3, 3), r.width() * 0.6);
        knob.setColorAt(0, QColor(255, 255, 255));
        knob.setColorAt(1, QColor(160, 162, 168));
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(knob);
        p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
    });
    save("mini_lcd_window", {40, 29},
        [](QPainter& p, QRectF r) { roundedPlate(p, r, 4, QColor(0, 0, 0), QColor(18, 20, 28), QColor(90, 94, 104)); });
    // Corner handles of the selection box: a ring, filled while a finger holds it.
    for (const bool touched : {false, true}) {
        save(touched ? "audiotool_cursor_touch" : "audiotool_cursor", {64, 64}, [touched](QPainter& p, QRectF r) {
            // The ring of 18 sits in the middle of a 64-pixel picture with 23 clear pixels on each
            // side.
            const QRectF ring(r.center() - QPointF(9, 9), QSizeF(18, 18));
            p.setPen(QPen(QColor(255, 255, 255, 230), 2));
            p.setBrush(touched ? QColor(90, 150, 255, 220) : QColor(255, 255, 255, 40));
            p.drawEllipse(ring);
        });
    }
}

// The channel grid's type boxes, its glow and box frame, and the track detail panel's parts.
void trackDetailArtwork()
{
    // Colours of the large boxes. The small chips of the same names are drawn in
    // midiLearnArtwork() and channelTypeListArtwork() with these very values, so a colour changed
    // here must be changed there as well.
    const struct {
        const char* name;
        QColor colour;
    } boxes[] = {{"chbox_purp", QColor(120, 60, 190)}, {"chbox_coolgrey", QColor(96, 110, 128)},
        {"chbox_orange", QColor(225, 120, 30)}, {"chbox_red", QColor(200, 30, 35)},
        {"chbox_green", QColor(40, 160, 60)}, {"chbox_blue", QColor(40, 80, 210)},
        {"chbox_grey", QColor(120, 120, 120)}, {"chbox_pink1", QColor(220, 90, 160)},
        {"chbox_pink2", QColor(190, 70, 200)}, {"chbox_pink1b", QColor(240, 150, 200)},
        {"chbox_pink2b", QColor(215, 140, 230)}, {"chbox_cyan", QColor(20, 175, 200)},
        {"chbox_magenta", QColor(200, 30, 160)}, {"chbox_yellow", QColor(205, 185, 20)}};
    for (const auto& box : boxes) {
        const QColor colour = box.colour;
        save(box.name, {60, 60}, [colour](QPainter& p, QRectF r) {
            p.setPen(Qt::NoPen);
            // Both ends come from the one colour: the upper is brightened by 30 percent, the lower
            // has its brightness divided by 1.4.
            p.setBrush(vertical(r, colour.lighter(130), colour.darker(140)));
            p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 5, 5);
        });
    }
    save("ch_layout_glow", {82, 84}, [](QPainter& p, QRectF r) {
        QRadialGradient glow(r.center(), 42);
        // Inside the first stop the colour is even: up to 0.6 × 42 = 25.2 from the centre the
        // alpha is 200, from there it falls to 0 at 42. That is half the picture's height, so the
        // glow has faded out by the time it meets the edge.
        glow.setColorAt(0.6, QColor(120, 200, 255, 200));
        glow.setColorAt(1, QColor(120, 200, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(r, 14, 14);
    });
    // The same frame in two sizes, one for each way the screen is held.
    for (const auto& [name, size] : {std::pair{"outputchannels_box_landscape", QSize(728, 607)},
             std::pair{"outputchannels_box_portrait", QSize(490, 847)}}) {
        save(name, size, [](QPainter& p, QRectF r) {
            roundedPlate(p, r, 8, QColor(28, 29, 33), QColor(12, 12, 14), QColor(90, 92, 100));
        });
    }
    save("powerbox_black", {88, 42},
        [](QPainter& p, QRectF r) { roundedPlate(p, r, 6, QColor(20, 20, 22), QColor(0, 0, 0), QColor(80, 80, 88)); });
    // The wider box takes the same colours as the one above; just the width goes from 88 to 106.
    save("powerbox_black_lg", {106, 42},
        [](QPainter& p, QRectF r) { roundedPlate(p, r, 6, QColor(20, 20, 22), QColor(0, 0, 0), QColor(80, 80, 88)); });
    // The track detail panel's value boxes while a finger is on them.
    save("powerbox_black_touch", {88, 42}, [](QPainter& p, QRectF r) {
        // The blue touched face uses the colours of powerBox() in mixerButtons(). Its size has to
        // match the untouched picture, or the box would jump under the finger.
        roundedPlate(p, r, 6, QColor(30, 60, 120), QColor(20, 40, 90), QColor(120, 170, 255));
    });
    save("powerbox_black_lg_touch", {106, 42}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r, 6, QColor(30, 60, 120), QColor(20, 40, 90), QColor(120, 170, 255));
    });
    // Plates that differ in nothing but size and colours. A touched row repeats the size of its
    // plain partner and turns the gradient round or changes its colour. The two dual halves, 43
    // and 42 wide, add up to the 85 of the large button.
    const struct {
        const char* name;
        QSize size;
        QColor top;
        QColor bottom;
    } buttons[] = {{"grey_track_button", {17, 33}, QColor(200, 200, 204), QColor(150, 150, 156)},
        {"grey_track_button_touch", {17, 33}, QColor(90, 92, 100), QColor(50, 51, 56)},
        {"grey_track_button_touchred", {17, 33}, QColor(220, 50, 40), QColor(150, 20, 15)},
        {"top_fader_button_large", {85, 35}, QColor(92, 94, 102), QColor(38, 39, 44)},
        {"top_fader_button_large_touch", {85, 35}, QColor(40, 40, 44), QColor(70, 72, 80)},
        {"top_fader_dualbutton_left", {43, 35}, QColor(92, 94, 102), QColor(38, 39, 44)},
        {"top_fader_dualbutton_left_d", {43, 35}, QColor(40, 40, 44), QColor(70, 72, 80)},
        {"top_fader_dualbutton_right", {42, 35}, QColor(92, 94, 102), QColor(38, 39, 44)},
        {"top_fader_dualbutton_right_d", {42, 35}, QColor(40, 40, 44), QColor(70, 72, 80)},
        {"black_confirm_button", {27, 44}, QColor(60, 61, 66), QColor(10, 10, 12)},
        {"black_confirm_button_touch", {27, 44}, QColor(20, 20, 22), QColor(50, 51, 56)}};
    for (const auto& button : buttons) {
        // Copies for the lambda, which needs just the two colours.
        const QColor top = button.top, bottom = button.bottom;
        save(button.name, button.size,
            [top, bottom](QPainter& p, QRectF r) { roundedPlate(p, r, 5, top, bottom, QColor(8, 8, 10)); });
    }
}

// The stack lists: selection bars, row icons, progress bars and the play icon's frames.
void stackArtwork()
{
    // Makes the paint function for a selection bar of the given tint. The tint is captured by
    // value because the returned function runs after `bar` has ended.
    const auto bar = [](QColor tint) {
        return [tint](QPainter& p, QRectF r) {
            QColor top = tint, bottom = tint.darker(220);
            // The alpha is set after the darker colour has been derived. At 120 of 255 the row
            // under the bar stays readable.
            top.setAlpha(120);
            bottom.setAlpha(120);
            roundedPlate(p, r.adjusted(1, 1, -1, -1), 4, top, bottom, tint.lighter(130));
            QColor block = tint.lighter(150);
            block.setAlpha(70);
            // A lighter block over the left 70 pixels. The margin of 2 keeps it inside the plate's
            // border.
            p.fillRect(QRectF(2, 2, 70, r.height() - 4), block);
        };
    };
    save("cuestack_selection", {150, 74}, bar(QColor(40, 120, 230)));
    save("cuestack_mainselection", {150, 74}, bar(QColor(230, 110, 30)));
    save("stacks_playback_bg", {256, 60}, [](QPainter& p, QRectF r) {
        p.fillRect(r, vertical(r, QColor(58, 60, 66), QColor(18, 19, 22)));
        p.setPen(QColor(90, 92, 100));
        p.drawLine(r.topLeft(), r.topRight());
    });
    save("cuestack_edit", {32, 58}, [](QPainter& p, QRectF r) {
        // A disc of 22 placed at (5, 18) has its centre at (16, 29), the middle of the 32 × 58
        // picture.
        const QRectF disc(5, 18, 22, 22);
        p.setPen(QPen(QColor(170, 170, 176), 1.5));
        p.setBrush(QColor(50, 52, 58));
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = disc.center();
        // A chevron pointing right, given relative to the disc's centre so that it moves along
        // with it.
        p.drawPolyline(QPolygonF({c + QPointF(-3, -5), c + QPointF(3, 0), c + QPointF(-3, 5)}));
        // The drawing uses fixed coordinates, so the rectangle is not needed.
        Q_UNUSED(r);
    });
    // Puts a symbol on a coloured, rounded tile. Pen and brush are set after the plate and before
    // the symbol, so each symbol starts with thick white lines and no filling. Colour and symbol
    // are copied into the returned function, because it outlives this call.
    const auto tile = [](QColor colour, const std::function<void(QPainter&, QRectF)>& symbol) {
        return [colour, symbol](QPainter& p, QRectF r) {
            roundedPlate(p, r.adjusted(2, 2, -2, -2), 8, colour.lighter(130), colour.darker(160), QColor(0, 0, 0));
            p.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            symbol(p, r);
        };
    };
    save("stacks_icon_72", {72, 72}, tile(QColor(70, 74, 86), [](QPainter& p, QRectF) {
        // The boxes get 8 narrower and start 4 further right from layer to layer, 36, 28 and 20
        // wide, so all of them stay centred on x 36.
        for (int layer = 0; layer < 3; ++layer)
            p.drawRoundedRect(QRectF(18 + layer * 4, 16 + layer * 10, 36 - layer * 8, 14), 3, 3);
    }));
    save("cuestack_default_tracks", {72, 72}, tile(QColor(40, 110, 60), [](QPainter& p, QRectF) {
        // Three tracks at x 22, 36 and 50. Each knob sits 9 lower than the one before, at 24, 33
        // and 42.
        for (int fader = 0; fader < 3; ++fader) {
            const qreal x = 22 + fader * 14;
            p.drawLine(QPointF(x, 18), QPointF(x, 54));
            p.drawRect(QRectF(x - 4, 24 + fader * 9, 8, 6));
        }
    }));
    save("cuestack_default_input", {72, 72}, tile(QColor(30, 80, 150), [](QPainter& p, QRectF) {
        p.drawEllipse(QRectF(20, 20, 32, 32));
        // With the round-ended pen of 3 a single point becomes a round dot.
        for (const QPointF pin : {QPointF(30, 32), QPointF(42, 32), QPointF(36, 42)})
            p.drawPoint(pin);
    }));
    save("mini_transtime_tri", {10, 10}, [](QPainter& p, QRectF) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 170, 170));
        p.drawPolygon(QPolygonF({QPointF(1, 9), QPointF(9, 9), QPointF(9, 1)}));
    });
    save("mini_holdtime_box", {10, 10},
        [](QPainter& p, QRectF) { p.fillRect(QRectF(1, 1, 8, 8), QColor(170, 170, 170)); });
    save("progress_transition_zero", {24, 19}, [](QPainter& p, QRectF r) {
        // The empty and the full bar have the same outline, so the full one covers the empty one
        // exactly when laid over it.
        roundedPlate(p, r.adjusted(1, 4, -1, -4), 3, QColor(30, 30, 34), QColor(50, 50, 56), QColor(150, 150, 150));
    });
    save("progress_transition_full", {24, 19}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r.adjusted(1, 4, -1, -4), 3, QColor(255, 120, 200), QColor(200, 0, 140), QColor(255, 200, 230));
    });
    // Only odd numbers are drawn, 1 to 11, which makes six pictures.
    for (int frame = 1; frame <= 11; frame += 2) {
        save(QString("cue_masterstack_miniplay%1").arg(frame), {26, 26}, [frame](QPainter& p, QRectF) {
            // The green part climbs from 105 to 255 and the alpha below from 132 to 252. Frame 11
            // thus reaches the top of the colour range, and a further frame would need smaller
            // steps.
            const int glow = 90 + frame * 15;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, glow, 40, 120 + frame * 12));
            p.drawPolygon(QPolygonF({QPointF(8, 6), QPointF(21, 13), QPointF(8, 20)}));
        });
    }
}

// The master toolbar's buttons, icons and the master level slider, and the mode bezels' icons.
void toolbarArtwork()
{
    // The toolbar plates by file name, with the upper and the lower colour.
    const std::pair<const char*, std::pair<QColor, QColor>> plates[] = {
        {"barbutton_dark_default", {QColor(74, 76, 84), QColor(26, 27, 32)}},
        {"barbutton_dark_red", {QColor(200, 50, 46), QColor(110, 16, 14)}},
        {"barbutton_dark_blue", {QColor(64, 112, 200), QColor(22, 52, 120)}},
        {"barbutton_dark_purple", {QColor(140, 84, 190), QColor(66, 30, 104)}},
    };
    for (const auto& [name, colours] : plates) {
        const auto [top, bottom] = colours;
        // The colours are copied under their own names because C++17 does not let a lambda capture
        // a structured binding directly.
        save(name, {40, 30}, [top = top, bottom = bottom](QPainter& p, QRectF r) {
            roundedPlate(p, r, 5, top, bottom, QColor(6, 6, 8));
        });
    }
    save("barbutton_dark_back_down", {52, 30}, [](QPainter& p, QRectF r) {
        QPainterPath arrow;
        // The same outline as barbutton_dark_back_default in stripsAndBars(), point for point, so
        // that pressing the button changes nothing but its shading.
        arrow.moveTo(0.5, 15);
        arrow.lineTo(12, 0.5);
        arrow.lineTo(47, 0.5);
        arrow.quadTo(51.5, 0.5, 51.5, 5);
        arrow.lineTo(51.5, 25);
        arrow.quadTo(51.5, 29.5, 47, 29.5);
        arrow.lineTo(12, 29.5);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(5, 5, 8), 1));
        p.setBrush(vertical(r, QColor(20, 22, 28), QColor(50, 54, 64)));
        p.drawPath(arrow);
    });
    // The pen shared by the line icons below. The lambdas take a copy of it.
    const QPen light(QColor(235, 236, 240), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    save("main_target", {24, 24}, [light](QPainter& p, QRectF) {
        p.setPen(light);
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawEllipse(QPointF(12, 12), 4, 4);
        // Four short strokes cross the outer circle, from 1 to 6 on one side and from 18 to 23 on
        // the other, equally far from the centre at 12.
        p.drawLine(QPointF(12, 1), QPointF(12, 6));
        p.drawLine(QPointF(12, 18), QPointF(12, 23));
        p.drawLine(QPointF(1, 12), QPointF(6, 12));
        p.drawLine(QPointF(18, 12), QPointF(23, 12));
    });
    for (bool on : {false, true}) {
        save(on ? "status_on" : "status_off", {23, 23}, [on](QPainter& p, QRectF r) {
            QRadialGradient glow(r.center() - QPointF(3, 3), 12);
            glow.setColorAt(0, on ? QColor(160, 255, 140) : QColor(150, 150, 156));
            glow.setColorAt(1, on ? QColor(30, 150, 40) : QColor(60, 60, 66));
            p.setPen(QPen(QColor(10, 10, 12), 1));
            p.setBrush(glow);
            // Moving in by 3.5 on each side leaves a disc of 16 in the 23-pixel picture.
            p.drawEllipse(r.adjusted(3.5, 3.5, -3.5, -3.5));
        });
    }
    save("toolbar_mixerview", {28, 20}, [light](QPainter& p, QRectF) {
        p.setPen(light);
        for (int i = 0; i < 4; ++i) {
            const double x = 5 + i * 6;
            p.drawLine(QPointF(x, 2), QPointF(x, 18));
            // The remainder gives the knobs an uneven but fixed pattern: y 4, 9, 14 and 8. The
            // lowest one ends at 17, still on its track, which ends at 18.
            p.fillRect(QRectF(x - 2.5, 4 + (i * 5) % 11, 5, 3), QColor(235, 236, 240));
        }
    });
    save("toolbar_stack", {28, 20}, [light](QPainter& p, QRectF) {
        p.setPen(light);
        // Each bar begins 2 further right and is 2 narrower, so they share their right end at x
        // 22.
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(4 + i * 2, 3 + i * 5, 18 - i * 2, 4), 1.5, 1.5);
    });
    save("addicon", {18, 18}, [](QPainter& p, QRectF) {
        p.setPen(QPen(QColor(235, 236, 240), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 3), QPointF(9, 15));
        p.drawLine(QPointF(3, 9), QPointF(15, 9));
    });
    save("toolbar_listview", {22, 18}, [light](QPainter& p, QRectF) {
        p.setPen(light);
        for (int i = 0; i < 3; ++i) {
            // The round-ended pen makes a dot of the single point, used here as the list's bullet.
            p.drawPoint(QPointF(3, 3 + i * 6));
            p.drawLine(QPointF(8, 3 + i * 6), QPointF(20, 3 + i * 6));
        }
    });
    save("toolbar_cuebuttons", {22, 18}, [](QPainter& p, QRectF) {
        // Two rows of three squares. With a step of 7 and a size of 6, one clear pixel separates
        // the columns.
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column)
                p.fillRect(QRectF(1 + column * 7, 2 + row * 8, 6, 6), QColor(235, 236, 240));
        }
    });
    save("coverflow_toolbar", {26, 18}, [](QPainter& p, QRectF) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(180, 182, 190));
        // The side covers are taller towards the middle, 14 against 10, which makes them look
        // turned. The second mirrors the first in the width of 26.
        p.drawPolygon(QPolygonF({QPointF(1, 4), QPointF(7, 2), QPointF(7, 16), QPointF(1, 14)}));
        p.drawPolygon(QPolygonF({QPointF(25, 4), QPointF(19, 2), QPointF(19, 16), QPointF(25, 14)}));
        p.setBrush(QColor(235, 236, 240));
        p.drawRect(QRectF(9, 1, 8, 16));
    });
    save("coverflow_exit", {28, 28}, [](QPainter& p, QRectF) {
        p.setPen(QPen(QColor(235, 236, 240), 2));
        p.setBrush(QColor(60, 62, 70, 200));
        // The disc is drawn with the translucent brush and the same pen as the cross on it.
        p.drawEllipse(QRectF(2, 2, 24, 24));
        p.drawLine(QPointF(10, 10), QPointF(18, 18));
        p.drawLine(QPointF(18, 10), QPointF(10, 18));
    });
    save("coverflow_lock", {28, 28}, [](QPainter& p, QRectF) {
        p.setPen(QPen(QColor(235, 236, 240), 2.5));
        p.setBrush(Qt::NoBrush);
        // The upper half of the oval ends at y 10. The legs continue to 13, where the body begins.
        p.drawArc(QRectF(9, 4, 10, 12), 0, 180 * 16);
        p.drawLine(QPointF(9, 10), QPointF(9, 13));
        p.drawLine(QPointF(19, 10), QPointF(19, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(235, 236, 240));
        p.drawRoundedRect(QRectF(6, 13, 16, 12), 2, 2);
    });
    save("coverflow_selected_frame", {256, 256}, [](QPainter& p, QRectF) {
        p.setPen(QPen(QColor(255, 214, 90), 10));
        p.setBrush(Qt::NoBrush);
        // The ten-pixel line is centred on a rectangle 5 inside the picture, so it fills exactly
        // the outer ten pixels and nothing is cut off.
        p.drawRect(QRectF(5, 5, 246, 246));
    });
    save("toolbar_input", {22, 20}, [light](QPainter& p, QRectF) {
        p.setPen(light);
        p.drawLine(QPointF(3, 10), QPointF(15, 10));
        // Both strokes of the arrow head meet the shaft's end at (15, 10), and the bar at x 19
        // stands clear of it.
        p.drawLine(QPointF(10, 5), QPointF(15, 10));
        p.drawLine(QPointF(10, 15), QPointF(15, 10));
        p.drawLine(QPointF(19, 3), QPointF(19, 17));
    });
    save("barbutton_action", {22, 20}, [light](QPainter& p, QRectF) {
        p.setPen(light);
        p.drawRect(QRectF(3, 8, 16, 10));
        p.drawLine(QPointF(11, 2), QPointF(11, 12));
        p.drawLine(QPointF(7, 6), QPointF(11, 2));
        p.drawLine(QPointF(15, 6), QPointF(11, 2));
    });
    for (const char* name : {"toolbar_arrow_up", "toolbar_arrow_down"}) {
        // The direction is read from the end of the name, so the names in the list above decide
        // what is drawn.
        const bool up = QString(name).endsWith("up");
        save(name, {16, 12}, [up](QPainter& p, QRectF) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(235, 236, 240));
            p.drawPolygon(up ? QPolygonF({QPointF(8, 1), QPointF(15, 11), QPointF(1, 11)})
                             : QPolygonF({QPointF(1, 1), QPointF(15, 1), QPointF(8, 11)}));
        });
    }
    save("slider_master_fg", {32, 10}, [](QPainter& p, QRectF r) {
        // Foreground and background share size and radius. A radius of 5 in a height of 10 rounds
        // the ends completely.
        roundedPlate(p, r, 5, QColor(250, 190, 70), QColor(210, 120, 20), QColor(40, 20, 0));
    });
    save("slider_master_bg", {32, 10},
        [](QPainter& p, QRectF r) { roundedPlate(p, r, 5, QColor(20, 20, 24), QColor(60, 62, 68), QColor(0, 0, 0)); });
    save("slider_master_knob", {27, 27}, [](QPainter& p, QRectF r) {
        QRadialGradient knob(r.center() - QPointF(4, 4), 16);
        knob.setColorAt(0, QColor(250, 250, 252));
        knob.setColorAt(1, QColor(140, 142, 150));
        p.setPen(QPen(QColor(20, 20, 24), 1));
        p.setBrush(knob);
        p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
    });
    save("stacks_bg", {16, 16}, [](QPainter& p, QRectF r) {
        p.fillRect(r, QColor(34, 35, 40));
        // One faint light row at the top, which becomes a line every 16 pixels when the picture is
        // repeated downwards.
        p.fillRect(QRectF(0, 0, r.width(), 1), QColor(255, 255, 255, 12));
    });
    // A heavier pen for the 64-pixel icons below.
    const QPen icon(QColor(240, 240, 244), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    save("bezelicon_controls_off", {64, 64}, [icon](QPainter& p, QRectF) {
        p.setPen(icon);
        for (int i = 0; i < 4; ++i) {
            const double x = 11 + i * 14;
            p.drawLine(QPointF(x, 6), QPointF(x, 58));
            // As in the small mixer icon, the remainder spreads the knobs: y 14, 27, 40 and 23,
            // all within the track from 6 to 58.
            p.fillRect(QRectF(x - 6, 14 + (i * 13) % 30, 12, 8), QColor(240, 240, 244));
        }
    });
    save("bezelicon_stacks_off", {64, 64}, [icon](QPainter& p, QRectF) {
        p.setPen(icon);
        // The boxes are 48, 40 and 32 wide and stay centred on x 32.
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(8 + i * 4, 10 + i * 16, 48 - i * 8, 10), 3, 3);
    });
    save("bezelicon_airport_off", {64, 64}, [icon](QPainter& p, QRectF) {
        p.setPen(icon);
        for (int i = 0; i < 3; ++i) {
            const double radius = 10 + i * 10;
            // Arcs of a quarter turn from 45 to 135 degrees, opening upwards. All of them have
            // their centre at (32, 44) and the radii are 10, 20 and 30.
            p.drawArc(QRectF(32 - radius, 44 - radius, 2 * radius, 2 * radius), 45 * 16, 90 * 16);
        }
        // The red stroke is drawn last, so it crosses the arcs on top.
        p.setPen(QPen(QColor(230, 60, 50), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 56), QPointF(52, 8));
    });
    for (bool touched : {false, true}) {
        save(touched ? "black_confirm_button_touch" : "black_confirm_button", {28, 44},
            [touched](QPainter& p, QRectF r) {
                roundedPlate(p, r, 8, touched ? QColor(20, 20, 22) : QColor(70, 72, 78),
                    touched ? QColor(50, 52, 58) : QColor(12, 12, 14), QColor(0, 0, 0));
            });
    }
    save("about", {420, 280}, [](QPainter& p, QRectF r) {
        p.setPen(QPen(QColor(10, 10, 12), 1));
        p.setBrush(vertical(r, QColor(238, 238, 232), QColor(200, 202, 196)));
        // Half a pixel in, as in roundedPlate(), to keep the outline sharp.
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        QPainterPath star;
        // Ten points, 36 degrees apart, alternate between radius 34 and 14. The first lies
        // straight up, since the sine is subtracted from y and y grows downwards.
        for (int i = 0; i < 10; ++i) {
            const double angle = M_PI / 2 + i * M_PI / 5;
            const double radius = i % 2 ? 14 : 34;
            const QPointF point(90 + radius * std::cos(angle), 100 - radius * std::sin(angle));
            // The first point opens the path and the others extend it.
            i ? star.lineTo(point) : star.moveTo(point);
        }
        star.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 170, 40));
        p.drawPath(star);
        QFont title(QStringLiteral("DejaVu Sans"));
        title.setPixelSize(40);
        title.setBold(true);
        p.setFont(title);
        p.setPen(QColor(40, 42, 48));
        p.drawText(QRectF(140, 70, 260, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ostrella"));
        QFont line(QStringLiteral("DejaVu Sans"));
        line.setPixelSize(14);
        // A second font in the normal weight for the line beneath the name.
        p.setFont(line);
        p.setPen(QColor(90, 92, 98));
        p.drawText(QRectF(30, 200, 360, 40), Qt::AlignCenter, QStringLiteral("A lighting console for one operator"));
    });
}
// The stack playback bar's transport and loop buttons, its background and the stack screens'
// toolbar icons and list pictures.
void stackTransportArtwork()
{
    const QColor glyph(235, 236, 240);
    // Puts a glyph on the common button plate. The plate is 52 × 40 and centred on (32, 24), which
    // the glyphs are built around. Pen and brush are both in the glyph colour, so closed shapes
    // come out filled; a glyph that wants outlines switches the brush off itself.
    const auto button = [glyph](const std::function<void(QPainter&)>& symbol) {
        return [glyph, symbol](QPainter& p, QRectF r) {
            roundedPlate(p, r.adjusted(6, 4, -6, -4), 6, QColor(70, 72, 80), QColor(28, 29, 33), QColor(10, 10, 12));
            p.setPen(QPen(glyph, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(glyph);
            symbol(p);
        };
    };
    // The flat side stands at `x` and the point lies 12 away, to the right for a `dir` of 1 and to
    // the left for -1. The height runs from 16 to 32, around the button's middle at 24.
    const auto triangle = [](QPainter& p, qreal x, qreal dir) {
        p.drawPolygon(QPolygonF({QPointF(x, 16), QPointF(x + dir * 12, 24), QPointF(x, 32)}));
    };
    save("cuestack_playback", {64, 48}, button([triangle](QPainter& p) { triangle(p, 27, 1); }));
    save("cuestack_stopplay", {64, 48}, button([](QPainter& p) { p.drawRect(QRectF(25, 17, 14, 14)); }));
    save("cuestack_forward", {64, 48}, button([triangle](QPainter& p) {
        // Two triangles reaching from 22 to 34 and from 32 to 44. They overlap by 2, so no gap
        // shows between them.
        triangle(p, 22, 1);
        triangle(p, 32, 1);
    }));
    save("cuestack_prev", {64, 48}, button([triangle](QPainter& p) {
        // The forward glyph mirrored about x 32: its flat sides at 22 and 32 become 42 and 32.
        triangle(p, 42, -1);
        triangle(p, 32, -1);
    }));
    save("cuestack_reset", {64, 48}, button([triangle](QPainter& p) {
        p.drawLine(QPointF(24, 16), QPointF(24, 32));
        triangle(p, 40, -1);
    }));
    const auto loopArrows = [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        // Starts at 30 degrees and sweeps 300, which leaves a gap of 60 degrees centred on the
        // right side.
        p.drawArc(QRectF(20, 14, 24, 20), 30 * 16, 300 * 16);
    };
    save("cuestack_loop", {64, 48}, button(loopArrows));
    save("cuestack_infinity", {64, 48}, button([](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        // Two ovals of the same width that touch at x 32, the middle of the button.
        p.drawEllipse(QRectF(19, 18, 13, 12));
        p.drawEllipse(QRectF(32, 18, 13, 12));
    }));
    save("cuestack_allstacks", {64, 48}, button([](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        for (int layer = 0; layer < 3; ++layer)
            p.drawRect(QRectF(22 + layer * 3, 14 + layer * 6, 18, 6));
    }));
    save("cuestack_playonce", {64, 48}, button([](QPainter& p) {
        p.drawLine(QPointF(22, 24), QPointF(38, 24));
        p.drawPolygon(QPolygonF({QPointF(38, 18), QPointF(44, 24), QPointF(38, 30)}));
    }));
    save("cuestack_playcue", {64, 48}, button([](QPainter& p) {
        // The size in this QFont constructor is in points. Unlike setPixelSize() elsewhere, the
        // height in pixels follows the image's dots per inch.
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold));
        p.drawText(QRectF(16, 12, 32, 24), Qt::AlignCenter, QStringLiteral("1"));
    }));
    save("cuestack_action_up", {64, 48}, button([](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(24, 21, 16, 12));
        p.drawLine(QPointF(32, 13), QPointF(32, 26));
        // The head starts and ends 4 below the tip at y 13, and its shaft runs down into the box,
        // which begins at 21.
        p.drawPolyline(QPolygonF({QPointF(28, 17), QPointF(32, 13), QPointF(36, 17)}));
    }));
    save("shuffle_playctrl", {64, 48}, button([](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        // Two strokes with the same ends swapped, so they cross at (32, 24).
        p.drawLine(QPointF(20, 18), QPointF(44, 30));
        p.drawLine(QPointF(20, 30), QPointF(44, 18));
    }));
    save("bpm", {64, 48}, button([](QPainter& p) {
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
        p.drawText(QRectF(12, 12, 40, 24), Qt::AlignCenter, QStringLiteral("BPM"));
    }));
    save("barbutton_arrowright", {20, 20}, [glyph](QPainter& p, QRectF) {
        p.setPen(QPen(glyph, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(3, 10), QPointF(16, 10));
        // The head meets the shaft at x 16, where the round joins blend them into one shape.
        p.drawPolyline(QPolygonF({QPointF(11, 5), QPointF(16, 10), QPointF(11, 15)}));
    });
    save("barbutton_clock", {20, 20}, [glyph](QPainter& p, QRectF) {
        p.setPen(QPen(glyph, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(2, 2, 16, 16));
        // One line for both hands, bent at the clock's centre (10, 10).
        p.drawPolyline(QPolygonF({QPointF(10, 5), QPointF(10, 10), QPointF(14, 12)}));
    });
    save("mainbg_stackplayback", {1024, 768},
        [](QPainter& p, QRectF r) { p.fillRect(r, vertical(r, QColor(44, 46, 52), QColor(12, 12, 14))); });
    // Three upright lines for tracks or a filled disc otherwise. The disabled icons use the same
    // shapes in grey, so a row keeps its layout when it is switched off.
    const auto smallIcon = [](QColor colour, bool tracks) {
        return [colour, tracks](QPainter& p, QRectF) {
            p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            if (tracks) {
                for (int fader = 0; fader < 3; ++fader)
                    p.drawLine(QPointF(6 + fader * 6, 4), QPointF(6 + fader * 6, 20));
            } else {
                p.setBrush(colour);
                p.drawEllipse(QRectF(5, 5, 14, 14));
            }
        };
    };
    save("addcue_tracks_24", {24, 24}, smallIcon(QColor(30, 120, 50), true));
    save("addcue_tracks_disabled_24", {24, 24}, smallIcon(QColor(150, 150, 150), true));
    save("addcue_record_24", {24, 24}, smallIcon(QColor(200, 30, 30), false));
    save("addcue_record_disabled_24", {24, 24}, smallIcon(QColor(150, 150, 150), false));
}

// The MIDI learn panel: its header while it waits and once it has learned, and the small
// chips of the control kinds.
void midiLearnArtwork()
{
    // Draws one banner. The colour and the text are copied into the paint function; they are all
    // that differs between the two states, so dot and text stay in place when the one replaces the
    // other.
    const auto header = [](const char* name, QColor colour, const QString& text) {
        save(name, {310, 44}, [colour, text](QPainter& p, QRectF r) {
            p.setPen(Qt::NoPen);
            p.setBrush(vertical(r, colour.lighter(125), colour.darker(150)));
            p.drawRect(r);
            p.setBrush(Qt::white);
            // The dot of 16 is centred on y 22, half of the banner's height, and the text starts
            // at x 40 to its right.
            p.drawEllipse(QRectF(14, 14, 16, 16));
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(17);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(r.adjusted(40, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        });
    };
    header("rec_header", QColor(200, 30, 35), QStringLiteral("MIDI LEARN"));
    header("ok_header", QColor(40, 150, 60), QStringLiteral("LEARNED"));
    // The same colours as the large boxes in trackDetailArtwork(). Four more chips follow in
    // channelTypeListArtwork(), and together the two lists match the fourteen boxes there.
    const struct {
        const char* name;
        QColor colour;
    } chips[] = {{"chbox_mini_purp", QColor(120, 60, 190)}, {"chbox_mini_pink1", QColor(220, 90, 160)},
        {"chbox_mini_pink2", QColor(190, 70, 200)}, {"chbox_mini_red", QColor(200, 30, 35)},
        {"chbox_mini_green", QColor(40, 160, 60)}, {"chbox_mini_blue", QColor(40, 80, 210)},
        {"chbox_mini_cyan", QColor(20, 175, 200)}, {"chbox_mini_magenta", QColor(200, 30, 160)},
        {"chbox_mini_yellow", QColor(205, 185, 20)}, {"chbox_mini_orange", QColor(225, 120, 30)}};
    for (const auto& chip : chips) {
        const QColor colour = chip.colour;
        save(chip.name, {18, 18}, [colour](QPainter& p, QRectF r) {
            p.setPen(Qt::NoPen);
            p.setBrush(vertical(r, colour.lighter(130), colour.darker(140)));
            // The small chip is the large box scaled down: the same gradient with a margin of 1
            // and a radius of 3.
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
        });
    }
}

// The focus pad's cursors and buttons, and the tracks list's row images and value boxes.
void focusPadAndListArtwork()
{
    save("focus_cursor", {21, 21}, [](QPainter& p, QRectF r) {
        p.setPen(QPen(QColor(255, 120, 120), 2));
        p.setBrush(QColor(255, 80, 80, 70));
        p.drawEllipse(r.adjusted(2, 2, -2, -2));
        p.setBrush(QColor(255, 230, 230));
        // A light dot marks the exact centre at (10.5, 10.5).
        p.drawEllipse(r.center(), 2, 2);
    });
    save("focus_cursor_scrub", {21, 21}, [](QPainter& p, QRectF r) {
        p.setPen(QPen(QColor(120, 190, 255), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(3, 3, -3, -3));
        // The cross runs through the picture's centre from edge to edge, past the square, which is
        // inset by 3.
        p.drawLine(QPointF(10.5, 0), QPointF(10.5, 21));
        p.drawLine(QPointF(0, 10.5), QPointF(21, 10.5));
    });
    for (const bool down : {false, true}) {
        save(down ? "dark_confirm_button_d" : "dark_confirm_button", {126, 44}, [down](QPainter& p, QRectF r) {
            // Held down, the light colour moves from the top to the bottom.
            roundedPlate(p, r, 8, down ? QColor(30, 32, 38) : QColor(84, 88, 98),
                down ? QColor(70, 74, 84) : QColor(24, 25, 30), QColor(0, 0, 0));
        });
    }
    // Plain, lit and amber colour pairs. The solo button uses all three, the split buttons the
    // first two.
    const QColor plateTop(70, 72, 80), plateBottom(28, 29, 34), litTop(70, 130, 230), litBottom(24, 64, 150);
    const QColor amberTop(230, 160, 50), amberBottom(150, 90, 10);
    save("fxpanel_soloButton1", {74, 32},
        [=](QPainter& p, QRectF r) { roundedPlate(p, r, 6, plateTop, plateBottom, QColor(0, 0, 0)); });
    save("fxpanel_soloButton1_down1", {74, 32},
        [=](QPainter& p, QRectF r) { roundedPlate(p, r, 6, litTop, litBottom, QColor(0, 0, 0)); });
    save("fxpanel_soloButton1_down2", {74, 32},
        [=](QPainter& p, QRectF r) { roundedPlate(p, r, 6, amberTop, amberBottom, QColor(0, 0, 0)); });
    // The `left` flag says which side keeps its round corners. The right halves are a pixel wider
    // than the left ones.
    const struct {
        const char* name;
        QSize size;
        bool left;
    } halves[] = {{"fxpanel_dualButton1_left", {37, 32}, true}, {"fxpanel_dualButton1_right", {38, 32}, false},
        {"fxpanel_dualButton2_left", {54, 32}, true}, {"fxpanel_dualButton2_right", {55, 32}, false}};
    for (const auto& half : halves) {
        for (const bool selected : {false, true}) {
            const QString name = QString::fromLatin1(half.name) + (selected ? "_d" : "");
            save(name, half.size, [=](QPainter& p, QRectF r) {
                QPainterPath path;
                const QRectF inner = r.adjusted(0.5, 0.5, -0.5, -0.5);
                const double radius = 6;
                // The same method as for the segmented audio buttons: the side that meets the
                // other half is pushed out by the radius, and the cut with the frame below makes
                // it square.
                path.addRoundedRect(
                    inner.adjusted(half.left ? 0 : -radius, 0, half.left ? radius : 0, 0), radius, radius);
                QPainterPath clip;
                clip.addRect(inner);
                p.setPen(QPen(QColor(0, 0, 0), 1));
                p.setBrush(vertical(r, selected ? litTop : plateTop, selected ? litBottom : plateBottom));
                p.drawPath(path.intersected(clip));
            });
        }
    }
    for (const bool down : {false, true}) {
        save(down ? "fxpanel_target_down" : "fxpanel_target_up", {33, 30}, [down](QPainter& p, QRectF r) {
            // Pressed, the face turns blue and darker at the top than at the bottom.
            roundedPlate(p, r, 6, down ? QColor(24, 64, 150) : QColor(70, 72, 80),
                down ? QColor(70, 130, 230) : QColor(28, 29, 34), QColor(0, 0, 0));
            p.setPen(QPen(QColor(235, 236, 240), 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.center(), 8, 8);
            p.drawEllipse(r.center(), 3, 3);
            // Strokes above and below the rings, from 4 to 9 and from 21 to 26, equally far from
            // the centre at y 15.
            p.drawLine(QPointF(r.center().x(), 4), QPointF(r.center().x(), 9));
            p.drawLine(QPointF(r.center().x(), 21), QPointF(r.center().x(), 26));
        });
    }
    save("powerbox_black_tablecell", {59, 35},
        [](QPainter& p, QRectF r) { roundedPlate(p, r, 7, QColor(60, 62, 68), QColor(8, 8, 10), QColor(0, 0, 0)); });
    save("group_count_tablecell", {59, 35}, [](QPainter& p, QRectF r) {
        // Has the size and radius of powerbox_black_tablecell, as has the light version after it,
        // so the three can stand in the same cell.
        roundedPlate(p, r, 7, QColor(150, 154, 164), QColor(96, 100, 110), QColor(60, 62, 70));
    });
    save("group_count_tablecell_wh", {59, 35}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r, 7, QColor(255, 255, 255), QColor(228, 232, 240), QColor(160, 170, 190));
    });
    // The name does two jobs: it is the file name, and it decides further down whether a cross or
    // a ring is drawn.
    const struct {
        const char* name;
        QColor colour;
    } trackIcons[] = {{"track_standard", QColor(230, 180, 40)}, {"track_colorchanger", QColor(200, 60, 170)},
        {"track_xy", QColor(60, 150, 230)}};
    for (const auto& icon : trackIcons) {
        for (const bool faded : {false, true}) {
            const QString name = QString::fromLatin1(icon.name) + (faded ? "_fade" : "");
            save(name, {32, 32}, [=](QPainter& p, QRectF r) {
                QColor colour = icon.colour;
                // The faded version lowers all the alphas together: 90 for the plate, 60 instead
                // of 160 for its border and 110 instead of 230 for the mark.
                if (faded)
                    colour.setAlpha(90);
                roundedPlate(p, r.adjusted(1, 1, -1, -1), 7, colour.lighter(130), colour.darker(130),
                    QColor(0, 0, 0, faded ? 60 : 160));
                p.setPen(QPen(QColor(255, 255, 255, faded ? 110 : 230), 2));
                if (QString::fromLatin1(icon.name) == "track_xy") {
                    p.drawLine(QPointF(16, 7), QPointF(16, 25));
                    p.drawLine(QPointF(7, 16), QPointF(25, 16));
                } else {
                    // The plate's gradient is still the brush here, so the ring is filled with the
                    // same shading that lies under it.
                    p.drawEllipse(r.center(), 6, 6);
                }
            });
        }
    }
    save("button_icon_open_grey", {32, 32}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r.adjusted(1, 1, -1, -1), 7, QColor(170, 172, 178), QColor(110, 112, 118), QColor(60, 60, 66));
        p.setPen(QPen(QColor(255, 255, 255), 2));
        p.drawRect(QRectF(8, 11, 16, 12));
        p.drawLine(QPointF(8, 11), QPointF(12, 8));
        p.drawLine(QPointF(12, 8), QPointF(17, 8));
    });
}

// The pictures a cue shows while it has none of its own: a screen with the cue type's mark;
// the gesture pad's are the same at a quarter of the size.
void cuePictureArtwork()
{
    // The cue pictures with their glow and letter. `small` asks for an additional copy with the
    // ending _64.
    const struct {
        const char* name;
        QColor glow;
        const char* mark;
        bool small;
    } defaults[] = {{"coverflow_tracks_tv", QColor(60, 170, 80), "T", false},
        {"coverflow_input_tv", QColor(40, 120, 220), "I", false}, {"coverflow_tracks", QColor(60, 170, 80), "T", true},
        {"coverflow_input", QColor(40, 120, 220), "I", true}, {"cue_generic", QColor(120, 120, 130), "?", false}};
    for (const auto& picture : defaults) {
        // Kept in a variable because the small copy uses it again. All positions come from the
        // rectangle it is given, but font, margins and radii are fixed in pixels for a picture of
        // 256.
        const auto paint = [&picture](QPainter& p, QRectF r) {
            roundedPlate(p, r.adjusted(8, 24, -8, -40), 18, QColor(70, 72, 78), QColor(30, 31, 35), QColor(15, 15, 18));
            // On 256 × 256 the screen is 208 × 160, lying 16 inside its casing on all sides.
            const QRectF screen = r.adjusted(24, 40, -24, -56);
            QRadialGradient glow(screen.center(), screen.width() / 1.4);
            glow.setColorAt(0, picture.glow.lighter(130));
            glow.setColorAt(1, picture.glow.darker(260));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawRoundedRect(screen, 10, 10);
            p.setBrush(QColor(50, 52, 58));
            // The neck begins at y 216, where the casing ends, and the foot overlaps it by 2.
            p.drawRect(QRectF(r.center().x() - 30, r.bottom() - 40, 60, 10));
            p.drawRoundedRect(QRectF(r.center().x() - 70, r.bottom() - 32, 140, 14), 6, 6);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(96);
            font.setBold(true);
            p.setFont(font);
            p.setPen(QColor(255, 255, 255, 220));
            // Centred in the screen, not in the whole picture, which has more room below for the
            // foot.
            p.drawText(screen, Qt::AlignCenter, picture.mark);
        };
        save(picture.name, {256, 256}, paint);
        if (picture.small)
            save(QString::fromLatin1(picture.name) + "_64", {64, 64}, [&paint](QPainter& p, QRectF) {
                // 256 × 0.25 = 64. The painter is scaled and the drawing still gets the full 256
                // rectangle, so font, margins and line widths shrink in proportion. Passing it the
                // small rectangle would leave no screen at all once the margins are taken off.
                p.scale(0.25, 0.25);
                paint(p, QRectF(0, 0, 256, 256));
            });
    }
}

// The main menu's row icons and the start screen's plates, buttons and header.
void menuIcon(const QString& name, const std::function<void(QPainter&)>& draw)
{
    save(name, {32, 32}, [draw](QPainter& p, QRectF) {
        // Pen and brush for all menu icons. A drawing that needs others sets them itself and
        // leaves these alone for the next icon, since each has its own painter.
        p.setPen(QPen(QColor(40, 42, 52), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(vertical(QRectF(0, 0, 32, 32), QColor(250, 250, 252), QColor(200, 202, 210)));
        draw(p);
    });
}

// A sheet with its upper right corner folded, 7 pixels each way. It draws with the pen and brush
// the caller has set. The outline cuts the corner off, and the line after it adds the fold's two
// inner edges.
void page(QPainter& p, QRectF r)
{
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - 7, r.top());
    sheet.lineTo(r.right(), r.top() + 7);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.drawPolyline(QPolygonF(
        {QPointF(r.right() - 7, r.top()), QPointF(r.right() - 7, r.top() + 7), QPointF(r.right(), r.top() + 7)}));
}

// A shaft of the given length with a head whose strokes go back 6 pixels from the tip. `top` is
// where the shaft begins, so the tip lies at top.y + length. It uses the caller's pen.
void downArrow(QPainter& p, QPointF top, double length)
{
    p.drawLine(top, top + QPointF(0, length));
    p.drawPolyline(QPolygonF({top + QPointF(-6, length - 6), top + QPointF(0, length), top + QPointF(6, length - 6)}));
}

void mainMenuArtwork()
{
    menuIcon("document_32", [](QPainter& p) {
        page(p, QRectF(7, 3, 18, 26));
        // Text lines with a margin of 4 to the sheet's sides. They start at 13, below the fold,
        // which ends at 10.
        for (int y : {13, 18, 23})
            p.drawLine(QPointF(11, y), QPointF(21, y));
    });
    menuIcon("button_icon_save", [](QPainter& p) {
        p.drawRoundedRect(QRectF(4, 18, 24, 10), 2, 2);
        // The tip reaches 3 + 19 = 22 and so lies inside the tray, which begins at 18. The tray
        // therefore has to be drawn first.
        downArrow(p, QPointF(16, 3), 19);
    });
    menuIcon("otherdocs", [](QPainter& p) {
        page(p, QRectF(4, 2, 16, 22));
        // The second sheet covers part of the first because it is painted later with the same
        // filled brush.
        page(p, QRectF(12, 8, 16, 22));
    });
    menuIcon("button_icon_prefs", [](QPainter& p) {
        QPainterPath gear;
        // Eight small discs on a circle of radius 13 form the teeth. They reach in to 10, where
        // the body's own circle lies.
        for (int tooth = 0; tooth < 8; ++tooth) {
            const double angle = tooth * M_PI / 4;
            const QPointF out(16 + 13 * std::cos(angle), 16 + 13 * std::sin(angle));
            gear.addEllipse(out, 3, 3);
        }
        gear.addEllipse(QPointF(16, 16), 10, 10);
        // Merging the circles leaves a single outer outline; without it the inner edges of all
        // nine would be drawn as well.
        p.drawPath(gear.simplified());
        p.setBrush(QColor(40, 42, 52));
        p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
    });
    menuIcon("transfer", [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 42, 52), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(4, 11), QPointF(26, 11));
        p.drawPolyline(QPolygonF({QPointF(20, 5), QPointF(26, 11), QPointF(20, 17)}));
        // The second arrow runs the other way, with its head at x 6 where the first has its own at
        // 26.
        p.drawLine(QPointF(28, 22), QPointF(6, 22));
        p.drawPolyline(QPolygonF({QPointF(12, 16), QPointF(6, 22), QPointF(12, 28)}));
    });
    save("button_icon_redflag", {32, 32}, [](QPainter& p, QRectF) {
        p.setPen(QPen(QColor(60, 60, 66), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 3), QPointF(7, 30));
        QPainterPath flag;
        flag.moveTo(8, 4);
        // The upper edge waves from the pole to the tip. The lower edge runs back over the same
        // curve moved down by 12, for instance (14, 1) against (14, 13), so the cloth has the same
        // height throughout.
        flag.cubicTo(14, 1, 20, 8, 27, 5);
        flag.lineTo(27, 17);
        flag.cubicTo(20, 20, 14, 13, 8, 16);
        flag.closeSubpath();
        p.setPen(QPen(QColor(120, 10, 10), 1));
        p.setBrush(vertical(QRectF(8, 3, 19, 16), QColor(240, 70, 60), QColor(180, 20, 20)));
        p.drawPath(flag);
    });
    save("download_arrow32", {32, 32}, [](QPainter& p, QRectF) {
        p.setPen(QPen(QColor(40, 42, 52), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The arrow's tip stops at y 23, clear of the ground line at 28.
        downArrow(p, QPointF(16, 3), 20);
        p.drawLine(QPointF(5, 28), QPointF(27, 28));
    });
    save("main_grey", {30, 30}, [](QPainter& p, QRectF r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 150, 155));
        p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 4, 4);
    });
}

void startScreenArtwork()
{
    // The menu rows and the big buttons: light plates with a dark face for pressed.
    const auto plate = [](const QString& name, QSize size, QColor top, QColor bottom, double radius) {
        // Captures by value, so the lambda carries the colours and the radius given for this
        // plate. Border colour and method are the same for all of them.
        save(name, size, [=](QPainter& p, QRectF r) { roundedPlate(p, r, radius, top, bottom, QColor(90, 92, 100)); });
    };
    plate("button_dgrey_norm", {238, 50}, QColor(218, 220, 226), QColor(172, 174, 182), 6);
    plate("button_lgrey_norm", {238, 50}, QColor(236, 237, 240), QColor(196, 198, 204), 6);
    // The pressed faces are much darker than the normal ones instead of turned round. Their size
    // is that of the normal faces, so the rows do not move.
    plate("button_dgrey_press", {238, 50}, QColor(70, 72, 80), QColor(36, 37, 42), 6);
    plate("button_bott_dgrey_norm", {238, 50}, QColor(206, 208, 214), QColor(160, 162, 170), 6);
    plate("button_bott_dgrey_press", {238, 50}, QColor(70, 72, 80), QColor(36, 37, 42), 6);
    plate("grayButton", {35, 40}, QColor(130, 132, 140), QColor(70, 72, 80), 8);
    plate("blueButton", {35, 40}, QColor(90, 140, 230), QColor(30, 70, 170), 8);
    save("gradient_bg", {8, 480},
        [](QPainter& p, QRectF r) { p.fillRect(r, vertical(r, QColor(226, 228, 234), QColor(150, 153, 162))); });
    // Edge to edge: the Open button lies along its top, so the two top lines are one.
    save("main_palette", {278, 223}, [](QPainter& p, QRectF r) {
        // Alpha 200 in both colours lets the screen's background gradient shine through a little.
        roundedPlate(p, r, 10, QColor(250, 250, 252, 200), QColor(210, 212, 220, 200), QColor(120, 122, 130));
    });
    save("main_ostrella2", {278, 79}, [](QPainter& p, QRectF r) {
        // A star of light beside the name.
        QRadialGradient glow(QPointF(40, 40), 30);
        glow.setColorAt(0, QColor(255, 240, 170));
        // The outer stop keeps an orange tone at alpha 0, so the glow ends without a visible edge
        // at its radius of 30.
        glow.setColorAt(1, QColor(255, 160, 40, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(40, 40), 30, 30);
        QPainterPath star;
        for (int point = 0; point < 10; ++point) {
            // Here the sine is added, so the first point needs -π/2 to lie straight up. The points
            // alternate between radius 18 and 7.
            const double angle = -M_PI / 2 + point * M_PI / 5;
            const double radius = point % 2 ? 7 : 18;
            const QPointF at(40 + radius * std::cos(angle), 40 + radius * std::sin(angle));
            point ? star.lineTo(at) : star.moveTo(at);
        }
        star.closeSubpath();
        p.setBrush(QColor(255, 250, 230));
        p.drawPath(star);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(40);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(255, 255, 255));
        // The name is written twice: first in white one pixel lower, then in dark over it. The
        // light edge that remains under the letters makes them look engraved.
        p.drawText(r.adjusted(78, 1, 0, 1), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Ostrella"));
        p.setPen(QColor(40, 42, 60));
        p.drawText(r.adjusted(78, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Ostrella"));
    });
    save("quintaro_logo_big", {148, 36}, [](QPainter& p, QRectF r) {
        p.setPen(Qt::NoPen);
        for (int bar = 0; bar < 4; ++bar) {
            p.setBrush(QColor::fromHsv(200 + bar * 30, 160, 200));
            // The bars grow by 7 and start 7 higher from one to the next, so they all stand on the
            // same line at y 34.
            p.drawRoundedRect(QRectF(4 + bar * 9, 28 - bar * 7, 7, 6 + bar * 7), 2, 2);
        }
        p.setBrush(QColor(60, 62, 80));
        // The width of the long bar follows from the picture's: it starts at 44 and ends 4 before
        // the right edge.
        p.drawRoundedRect(QRectF(44, 14, r.width() - 48, 8), 4, 4);
    });
    for (const auto& [name, face] :
        {std::pair{"manual_icon", QColor(120, 122, 130)}, std::pair{"manual_icon_touch", QColor(60, 110, 210)}}) {
        // `face` is copied by name because it is a structured binding, as in toolbarArtwork().
        save(name, {40, 20}, [face = face](QPainter& p, QRectF r) {
            roundedPlate(p, r.adjusted(0, 0, 0, 0), 4, face.lighter(130), face, QColor(30, 30, 36));
            p.setPen(QPen(QColor(255, 255, 255), 1.5));
            p.drawLine(QPointF(20, 5), QPointF(20, 15));
            // The two half circles bulge outwards from the middle line, the first over the left
            // side from 90 degrees on, the second over the right side from 270.
            p.drawArc(QRectF(9, 5, 11, 10), 90 * 16, 180 * 16);
            p.drawArc(QRectF(20, 5, 11, 10), 270 * 16, 180 * 16);
        });
    }
}
} // namespace

// The project rows' document and the large icons of files handed over by other applications:
// a page with a turned corner, marked with what it holds.
void documentPage(QPainter& p, QRectF r, QColor top, QColor bottom)
{
    const double fold = r.width() * 0.28;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(QColor(70, 72, 82), r.width() / 48));
    p.setBrush(vertical(r, top, bottom));
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    // The turned corner has its own gradient, taken from its own bounds and darker at the top,
    // which sets it off against the paper. It is painted after the sheet and reuses its pen.
    p.setBrush(vertical(corner.boundingRect(), QColor(200, 202, 210), QColor(240, 241, 245)));
    p.drawPath(corner);
}

// A star with five points and a soft glow around it, everything in proportion to `radius`: the
// glow reaches 1.7 times as far, the inner corners lie at 0.4, and the outline is a twelfth wide.
// At radius 62 that line is about 5 pixels, at 9 it is 0.75.
void ostrellaStar(QPainter& p, QPointF centre, double radius)
{
    QRadialGradient glow(centre, radius * 1.7);
    glow.setColorAt(0, QColor(255, 220, 120));
    glow.setColorAt(1, QColor(255, 160, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 1.7, radius * 1.7);
    QPainterPath star;
    for (int point = 0; point < 10; ++point) {
        const double angle = -M_PI / 2 + point * M_PI / 5;
        // Even points lie on the outer circle and odd ones on the inner. The first is straight up,
        // as in the start screen's star.
        const double reach = point % 2 ? radius * 0.4 : radius;
        const QPointF at(centre.x() + reach * std::cos(angle), centre.y() + reach * std::sin(angle));
        point ? star.lineTo(at) : star.moveTo(at);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(200, 120, 20), radius / 12));
    p.setBrush(QColor(255, 246, 214));
    p.drawPath(star);
}

// A filled strip with a centred white caption. The font follows the height: a band of 40 gives
// 24.8, cut to 24 pixels. The width is not looked at, so a caption has to be short enough for its
// band.
void labelBand(QPainter& p, QRectF band, QColor colour, const QString& text)
{
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(band, colour.lighter(125), colour));
    p.drawRect(band);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(int(band.height() * 0.62));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, text);
}

// A spot lamp on its yoke throwing its beam downwards, in the 320-point document icon's frame.
void spotLamp(QPainter& p)
{
    // The beam is painted first. It begins at y 150, two above the lower edge of the lamp's body,
    // which covers the start of it.
    QPainterPath beam;
    beam.moveTo(142, 150);
    beam.lineTo(178, 150);
    beam.lineTo(214, 236);
    beam.lineTo(106, 236);
    beam.closeSubpath();
    // The light fades out completely at y 236, the beam's lower edge, so no hard line appears
    // there.
    QLinearGradient light(QPointF(160, 150), QPointF(160, 236));
    light.setColorAt(0, QColor(255, 230, 140, 230));
    light.setColorAt(1, QColor(255, 230, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(beam);
    p.setPen(QPen(QColor(40, 42, 52), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The yoke's arms stand at x 116 and 204, ten away from the body on both sides, and the stem
    // rises from the middle of its crossbar.
    p.drawPolyline(QPolygonF({QPointF(116, 112), QPointF(116, 70), QPointF(204, 70), QPointF(204, 112)}));
    p.drawLine(QPointF(160, 70), QPointF(160, 52));
    p.setPen(QPen(QColor(30, 31, 36), 3));
    p.setBrush(vertical(QRectF(126, 86, 68, 66), QColor(96, 98, 108), QColor(42, 44, 50)));
    p.drawRoundedRect(QRectF(126, 86, 68, 66), 10, 10);
}

void documentArtwork()
{
    const QColor paperTop(252, 252, 254);
    const QColor paperBottom(214, 216, 224);
    // The drawings may capture everything by reference, because save() runs them before it
    // returns.
    save("ostrella_doc48", {48, 48}, [&](QPainter& p, QRectF) {
        documentPage(p, QRectF(8, 3, 32, 42), paperTop, paperBottom);
        ostrellaStar(p, QPointF(23, 27), 9);
    });
    // The page shared by the three large icons. It is centred on x 160, which star, lamp and band
    // rely on.
    const QRectF big(52, 16, 216, 288);
    save("icon_ostrella_doc_320", {320, 320}, [&](QPainter& p, QRectF) {
        documentPage(p, big, paperTop, paperBottom);
        ostrellaStar(p, QPointF(160, 150), 62);
        // The band stays 3 inside the page on both sides. Half of the page's outline is 2.25 wide,
        // so the outline remains visible beside it.
        labelBand(p, QRectF(big.left() + 3, 246, big.width() - 6, 40), QColor(40, 70, 150), QStringLiteral("Ostrella"));
    });
    save("icon_ostrella_fixture_320", {320, 320}, [&](QPainter& p, QRectF) {
        documentPage(p, big, paperTop, paperBottom);
        spotLamp(p);
        labelBand(p, QRectF(big.left() + 3, 246, big.width() - 6, 40), QColor(30, 120, 70), QStringLiteral("Fixture"));
    });
    // The fixture browser's row icon: the same lamp, alone.
    save("qtxfixture", {32, 32}, [&](QPainter& p, QRectF) {
        // Shrinks the lamp's own coordinates: 190 units become 32 pixels.
        constexpr double kScale = 32.0 / 190;
        // The shift is given before the scaling and is thus in real pixels. A point x ends up at x
        // × kScale + 16 - 160 × kScale, so the lamp's middle at 160 lands on 16 and its y of 50 on
        // 1.
        p.translate(16 - 160 * kScale, 1 - 50 * kScale);
        p.scale(kScale, kScale);
        spotLamp(p);
    });
    save("icon_pdf_doc_320", {320, 320}, [&](QPainter& p, QRectF) {
        documentPage(p, big, paperTop, paperBottom);
        p.setPen(QPen(QColor(150, 152, 162), 6, Qt::SolidLine, Qt::RoundCap));
        // Seven lines of text from y 96 to 216, which stays clear of the band at 246. Every third
        // one stops 80 before the page's edge instead of 28, like the end of a paragraph.
        for (int line = 0; line < 7; ++line) {
            const double y = 96 + line * 20;
            p.drawLine(QPointF(big.left() + 28, y), QPointF(big.right() - (line % 3 == 2 ? 80 : 28), y));
        }
        labelBand(p, QRectF(big.left() + 3, 246, big.width() - 6, 40), QColor(190, 30, 30), QStringLiteral("PDF"));
    });
}

// The patch number panels' backing, repeated over them: dark slate with a fine diagonal grain.
// And the chevron at the end of the channel map's type row.
void patchPanelArtwork()
{
    save("track_value_bg", {16, 16}, [](QPainter& p, QRectF r) {
        p.fillRect(r, QColor(38, 40, 44));
        p.setPen(QPen(QColor(48, 50, 56), 1));
        // The lines rise from the lower to the upper edge. Starting at -16 fills the left part
        // too, and since the step of 4 divides 16, they continue unbroken in the neighbouring
        // tiles.
        for (int step = -16; step < 16; step += 4)
            p.drawLine(QPointF(step, 16), QPointF(step + 16, 0));
    });
    save("disclosure", {8, 15}, [](QPainter& p, QRectF) {
        p.setPen(QPen(QColor(235, 236, 240), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The point lies at y 7.5, half of the height, and the ends are 1.5 from the edges, so the
        // rounded pen is not cut off.
        p.drawPolyline(QPolygonF({QPointF(1.5, 1.5), QPointF(6.5, 7.5), QPointF(1.5, 13.5)}));
    });
}

// The tilt-steering bar's backing, repeated along it: dark brushed metal with a lit top edge.
void actionBarArtwork()
{
    save("actionview_bg", {64, 62}, [](QPainter& p, QRectF r) {
        p.fillRect(r, vertical(r, QColor(72, 75, 84), QColor(26, 27, 32)));
        // Light streaks on every other column. The remainder gives alphas between 2 and 12 that
        // look random, such as 2, 10 and 7 for the first three, yet each run draws the same
        // picture.
        for (int x = 0; x < 64; x += 2)
            p.fillRect(QRectF(x, 0, 1, r.height()), QColor(255, 255, 255, (x * 37) % 11 + 2));
        // The two edge lines come after the streaks, so they stay even along the bar.
        p.fillRect(QRectF(0, 0, r.width(), 1), QColor(150, 154, 166));
        p.fillRect(QRectF(0, 1, r.width(), 1), QColor(0, 0, 0, 90));
    });
}

// The channel type list's row chips that the MIDI learn chips leave out; "none" is an empty box.
void channelTypeListArtwork()
{
    // These four share their colours with the large boxes in trackDetailArtwork() and their
    // drawing with the chips in midiLearnArtwork(). Changes to the chip's shape have to be made in
    // both places.
    const struct {
        const char* name;
        QColor colour;
    } chips[] = {{"chbox_mini_coolgrey", QColor(96, 110, 128)}, {"chbox_mini_grey", QColor(120, 120, 120)},
        {"chbox_mini_pink1b", QColor(240, 150, 200)}, {"chbox_mini_pink2b", QColor(215, 140, 230)}};
    for (const auto& chip : chips) {
        const QColor colour = chip.colour;
        save(chip.name, {18, 18}, [colour](QPainter& p, QRectF r) {
            p.setPen(Qt::NoPen);
            p.setBrush(vertical(r, colour.lighter(130), colour.darker(140)));
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
        });
    }
    save("chbox_mini_none", {18, 18}, [](QPainter& p, QRectF r) {
        p.setPen(QPen(QColor(150, 150, 150), 1.5));
        p.setBrush(Qt::NoBrush);
        // The outline is 1.5 wide and therefore moved in by 1.5, so its outer edge stays 0.75
        // inside the picture.
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    });
}

// The channel map page: its box frame, clear and action buttons, the slide-up action menu and
// the input monitor's level bar.
void channelMapArtwork()
{
    save("outputchannels_box", {17, 309}, [](QPainter& p, QRectF r) {
        roundedPlate(p, r, 7, QColor(28, 29, 33), QColor(12, 12, 14), QColor(90, 92, 100));
    });
    save("chbox_newblue", {50, 52}, [](QPainter& p, QRectF r) {
        // The colour leaves one clear column at either side but fills the full height.
        p.fillRect(r.adjusted(1, 0, -1, 0), vertical(r, QColor(70, 150, 255), QColor(20, 70, 200)));
    });
    for (const bool touched : {false, true}) {
        // The suffix goes to all five button names, so each picture exists plain and touched.
        const QString suffix = touched ? "_touch" : "";
        const QColor top = touched ? QColor(120, 122, 128) : QColor(250, 250, 252);
        const QColor bottom = touched ? QColor(80, 82, 88) : QColor(196, 200, 208);
        const QColor ink = touched ? QColor(Qt::white) : QColor(50, 54, 64);
        save("channel_clear" + suffix, {32, 32}, [=](QPainter& p, QRectF r) {
            roundedPlate(p, r.adjusted(1, 1, -1, -1), 6, top, bottom, QColor(70, 70, 76));
            p.setPen(QPen(touched ? QColor(Qt::white) : QColor(190, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
            // A cross of two strokes around (16, 16), red on the light plate and white on the dark
            // touched one.
            p.drawLine(QPointF(11, 11), QPointF(21, 21));
            p.drawLine(QPointF(21, 11), QPointF(11, 21));
        });
        // Closed: three dots; open (the "2" look): a chevron pointing down to close the menu.
        save("action_button" + suffix, {40, 32}, [=](QPainter& p, QRectF r) {
            roundedPlate(p, r.adjusted(1, 1, -1, -1), 6, top, bottom, QColor(70, 70, 76));
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            // Dots at x 12, 20 and 28, centred in the width of 40.
            for (int dot = 0; dot < 3; ++dot)
                p.drawEllipse(QPointF(12 + dot * 8, 16), 2.5, 2.5);
        });
        save("action_button2" + suffix, {40, 32}, [=](QPainter& p, QRectF r) {
            roundedPlate(p, r.adjusted(1, 1, -1, -1), 6, touched ? QColor(60, 110, 200) : QColor(110, 170, 255),
                touched ? QColor(30, 70, 150) : QColor(40, 100, 220), QColor(20, 40, 90));
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The chevron is centred on x 20 like the dots, so the mark stays in place when the
            // button changes its look.
            p.drawPolyline(QPolygonF({QPointF(13, 13), QPointF(20, 20), QPointF(27, 13)}));
        });
        // The next and offset icons have no plate of their own; a touch shows in their line colour
        // alone.
        const QColor icon = touched ? QColor(170, 230, 253) : QColor(230, 230, 235);
        save("action_next" + suffix, {30, 30}, [=](QPainter& p, QRectF) {
            p.setPen(QPen(icon, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(5, 15), QPointF(22, 15));
            p.drawPolyline(QPolygonF({QPointF(16, 8), QPointF(23, 15), QPointF(16, 22)}));
        });
        save("action_offset" + suffix, {30, 30}, [=](QPainter& p, QRectF) {
            p.setPen(QPen(icon, 2));
            p.setBrush(Qt::NoBrush);
            // Three outlines, each 5 further right and down. With the brush off, the lines of all
            // of them remain visible where they overlap.
            for (int copy = 0; copy < 3; ++copy)
                p.drawRoundedRect(QRectF(4 + copy * 5, 4 + copy * 5, 12, 12), 2, 2);
        });
    }
    for (const char* side : {"left", "center", "right"}) {
        const QString name = side;
        // The left button is two pixels wider, so that the three fill 108 + 106 + 106 = 320.
        const QSize size = name == "left" ? QSize(108, 75) : QSize(106, 75);
        for (const bool pressed : {false, true}) {
            // The pressed name ends in a bare "d", as in actionmenu_button_leftd, without the
            // underscore used for other pictures.
            save("actionmenu_button_" + name + (pressed ? "d" : ""), size, [pressed](QPainter& p, QRectF r) {
                p.fillRect(r,
                    vertical(r, pressed ? QColor(20, 40, 70) : QColor(58, 60, 66),
                        pressed ? QColor(10, 20, 40) : QColor(26, 27, 31)));
                p.setPen(QPen(QColor(0, 0, 0), 1));
                // A dark line at the right end and a light one at the left. Where two buttons
                // meet, they form a groove between them. Both stop 4 before the upper and lower
                // edges.
                p.drawLine(QPointF(r.right() - 0.5, 4), QPointF(r.right() - 0.5, r.bottom() - 4));
                p.setPen(QPen(QColor(255, 255, 255, 30), 1));
                p.drawLine(QPointF(0.5, 4), QPointF(0.5, r.bottom() - 4));
            });
        }
    }
}

// Takes the images folder as its one argument and draws everything into it. Existing files of the
// same names are replaced; others in the folder are left alone.
int main(int argc, char** argv)
{
    // Qt needs the application object before fonts can be used, and several pictures contain text.
    QGuiApplication app(argc, argv);
    // A missing or an extra argument ends the program with code 2 before a file is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <images folder>\n", argv[0]);
        return 2;
    }
    outputFolder = QString::fromLocal8Bit(argv[1]);
    // Creates the folder along with any missing parents. An existing one is no problem.
    QDir().mkpath(outputFolder);
    // The drawings share nothing but the output folder. The order matters where a name is drawn
    // twice: black_confirm_button and its touched version come from trackDetailArtwork() and again
    // from toolbarArtwork(), and the later ones, 28 wide, are the files that remain.
    faderOverlays();
    mixerButtons();
    cueArtwork();
    stripsAndBars();
    magnifier();
    colourWheel();
    chooserParts();
    overlays();
    windowArtwork();
    statusArtwork();
    audioToolArtwork();
    trackDetailArtwork();
    stackArtwork();
    stackTransportArtwork();
    toolbarArtwork();
    midiLearnArtwork();
    focusPadAndListArtwork();
    cuePictureArtwork();
    channelTypeListArtwork();
    mainMenuArtwork();
    startScreenArtwork();
    channelMapArtwork();
    documentArtwork();
    actionBarArtwork();
    patchPanelArtwork();
    return 0;
}
