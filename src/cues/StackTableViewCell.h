#pragma once

#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/TableViewCell.h"

class Label;

class Button;
class StackTableView;

// What the rows of both stack lists share: a backdrop below the content with a touch
// highlight, an edit button at the right end, and the long press of 0.75 s that asks the
// pane for the edit menu instead of selecting the row. A touch on the edit button goes to
// the button alone.
class StackTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr double kLongPressSeconds = 0.75;
    static constexpr double kHighlightFadeSeconds = 0.33;
    static constexpr char kEditImageName[] = "cuestack_edit.png";

    StackTableViewCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent = nullptr);

    Button* editButton() const { return editButton_; }
    // The row's colour, under the highlight.
    void setBackdropColor(const QColor& color);
    // Places the content for the list's mode; the list calls it after sizing the row.
    virtual void layoutContent(bool editing) = 0;

    void setSelected(bool selected, bool animated) override;
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    // How far a row's content moves right in edit mode.
    static constexpr int kEditingShift = 8;
    // A row's text: left-aligned, the same colour when highlighted.
    static Label* newLabel(const QColor& color, double size, bool bold, QWidget* parent);

    // The backdrop the subclass made; the cell keeps it under the content.
    void setBackdrop(View* backdrop, View* highlightView);
    StackTableView* table() const;
    // Long press: the subclass posts its notification with the cell.
    virtual void launchMenuController() = 0;
    // The edit button was tapped: the subclass posts its notification with the cell.
    virtual void editAction() = 0;
    void draw(QPainter& painter) override;
    void layoutSubviews() override;

private:
    void fadeHighlight(double seconds);
    void abandonPress();

    View* backdrop_ = nullptr;
    View* highlightView_ = nullptr;
    Button* editButton_;
    HoldWatcher watcher_{kLongPressSeconds};
    bool isTouched_ = false;
    bool moved_ = false;
};
