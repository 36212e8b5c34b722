#pragma once

#include "platform/uikit/TableViewCell.h"

class ColorPreviewer;

// A table row carrying a colour previewer at its right end.
class ColorPickerCell : public TableViewCell {
    Q_OBJECT
public:
    ColorPickerCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent = nullptr);

    ColorPreviewer* colorPreviewer() const { return colorPreviewer_; }
    void setColorPreviewer(ColorPreviewer* previewer) { colorPreviewer_ = previewer; }

private:
    ColorPreviewer* colorPreviewer_;
};
