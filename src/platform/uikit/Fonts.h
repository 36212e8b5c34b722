#pragma once

#include <QFont>

// The console's fonts. The system font of the screens is a free sans serif of the same
// metrics (Liberation Sans, DejaVu Sans when it is missing); sizes are in points.
class Fonts {
public:
    static QFont system(double size);
    static QFont boldSystem(double size);
    // The handwritten face of the name notes.
    static QFont marker(double size);
    // Width of `text` set in `font`, in points.
    static double textWidth(const QString& text, const QFont& font);
};
