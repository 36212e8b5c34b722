#pragma once

#include "platform/uikit/TableViewCell.h"

// A row of the patch menus: an optional small image at the left, the text beside it, and an
// accessory (a check mark for the current choice, an arrow for a choice that goes further).
class PatchMenuCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr int kWidth = 300;

    PatchMenuCell(const QString& reuseIdentifier, const QString& text, const QString& imageName = {},
        AccessoryType accessory = AccessoryType::None, int height = kHeight);

protected:
    // Keeps the text beside the image when the table sizes the row.
    void layoutSubviews() override;

private:
    int textInset_;
};
