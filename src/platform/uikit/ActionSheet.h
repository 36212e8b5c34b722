#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class ActionSheet;
class QWidget;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet*, int /*buttonIndex*/) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet*, int /*buttonIndex*/) {}
};

// A choice of actions shown beside what it concerns. Buttons are numbered in the order they
// are added: the destructive one first, then the others, the cancel button last. A tap
// outside the sheet answers with the cancel button's index (−1 without one).
class ActionSheet : public std::enable_shared_from_this<ActionSheet> {
public:
    static std::shared_ptr<ActionSheet> create(const QString& title, ActionSheetDelegate* delegate,
        const QString& cancelButtonTitle, const QString& destructiveButtonTitle, const QStringList& otherButtonTitles = {});

    QString title() const { return title_; }
    ActionSheetDelegate* delegate() const { return delegate_; }
    void setDelegate(ActionSheetDelegate* delegate) { delegate_ = delegate; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const { return int(buttons_.size()); }
    QString buttonTitleAtIndex(int index) const { return buttons_.value(index); }
    int cancelButtonIndex() const { return cancelIndex_; }
    int destructiveButtonIndex() const { return destructiveIndex_; }

    void showInView(QWidget* view);
    void showFromRect(const QRect& rect, QWidget* inView, bool animated);
    bool isVisible() const { return visible_; }
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

    // For presenters: the user tapped this button (or outside: the cancel index).
    void buttonTapped(int buttonIndex);

private:
    ActionSheet() = default;
    void closed(int buttonIndex);

    QString title_;
    ActionSheetDelegate* delegate_ = nullptr;
    QStringList buttons_;
    int cancelIndex_ = -1;
    int destructiveIndex_ = -1;
    int tag_ = 0;
    bool visible_ = false;
};
