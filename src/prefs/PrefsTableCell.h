#pragma once

#include "platform/uikit/TableViewCell.h"

// The plain settings row: a bold label on the left; the screen adds its own controls.
class PrefsTableCell : public TableViewCell {
    Q_OBJECT
public:
    // The width of a row inside its group (the table's width less the group insets).
    static constexpr QSize kDefaultSize{300, 44};
    static constexpr double kLabelFontSize = 15;

    explicit PrefsTableCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
};
