#pragma once

#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"

class Image;
class ImageView;

// One row of a table: a content view that holds the row's controls, a selected state
// (highlighted with a blue background unless the selection style is none) and the
// identifier under which the table reuses it.
class TableViewCell : public View {
    Q_OBJECT
public:
    enum class SelectionStyle { None, Blue, Gray };
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };
    static constexpr int kDefaultHeight = 44;

    TableViewCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return reuseIdentifier_; }
    View* contentView() const { return contentView_; }
    // The plain cell's own text label (created on first use).
    Label* textLabel();
    // The plain cell's image at its left, at `size` (the image's own by default); the text
    // label keeps beside it whatever else is set.
    void setImage(const Image& image, QSize size = {});
    ImageView* imageView() const { return imageView_; }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style);
    AccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(AccessoryType type);
    // Whether the touch lies on this row. A row is chosen only when both the press and the
    // release fall on it: a finger that slides onto another row chooses nothing.
    bool isUnder(const Touch& touch) const;

protected:
    void draw(QPainter& painter) override;
    void layoutSubviews() override;

private:
    void layoutImageAndText();
    QRect textLabelFrame() const;

    QString reuseIdentifier_;
    View* contentView_;
    Label* textLabel_ = nullptr;
    ImageView* imageView_ = nullptr;
    bool selected_ = false;
    SelectionStyle selectionStyle_ = SelectionStyle::Blue;
    AccessoryType accessoryType_ = AccessoryType::None;
};
