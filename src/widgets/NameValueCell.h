#pragma once

#include "platform/uikit/Label.h"
#include "platform/uikit/TableViewCell.h"

#include <QPointer>

// What the settings-style rows share: a bold name at the left, a value at the right and,
// between them, an optional control whose right edge keeps a fixed distance from the right.
class NameValueCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kPageControlWidth = 160;

    Label* nameLabel() const { return nameLabel_; }
    void setNameLabel(Label* label) { nameLabel_ = label; }
    QWidget* view() const { return view_; }
    // Replaces the control between name and value.
    void setView(QWidget* view);

    void setSelected(bool selected, bool animated) override;

protected:
    NameValueCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent);
    void layoutSubviews() override;
    Label* makeNameLabel(double fontSize, const QColor& highlighted);
    // Where the value goes for content width W, and how far left of W the control ends.
    virtual QRect valueFrame(int contentWidth) const = 0;
    virtual int viewRightInset() const = 0;
    virtual QWidget* valueWidget() const = 0;

private:
    Label* nameLabel_ = nullptr;
    QPointer<QWidget> view_;
};
