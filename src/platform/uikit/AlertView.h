#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView*, int /*buttonIndex*/) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView*, int /*buttonIndex*/) {}
};

// A message with buttons that stands over everything until answered. show() returns at
// once; the answer reaches the delegate later as the index of the tapped button (the cancel
// button is 0 when there is one, the other buttons follow in order). The numeric tag tells
// a delegate's alerts apart. The current AlertPresenter shows it.
class AlertView : public std::enable_shared_from_this<AlertView> {
public:
    enum class Style { Default, PlainTextInput, SecureTextInput };

    static std::shared_ptr<AlertView> create(const QString& title, const QString& message, AlertViewDelegate* delegate,
        const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});

    QString title() const { return title_; }
    QString message() const { return message_; }
    AlertViewDelegate* delegate() const { return delegate_; }
    void setDelegate(AlertViewDelegate* delegate) { delegate_ = delegate; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const { return int(buttons_.size()); }
    QString buttonTitleAtIndex(int index) const { return buttons_.value(index); }
    int cancelButtonIndex() const { return cancelIndex_; }

    // An alert with a one-line text field; the secure style masks what is typed.
    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }
    QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

    // Cancels touches in progress, as anything that comes up over the screens does.
    void show();
    bool isVisible() const { return visible_; }
    // Closes the alert from code: the delegate hears of the dismissal, not of a tap.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

    // For presenters: the user tapped this button.
    void buttonTapped(int buttonIndex);

private:
    AlertView() = default;
    void closed(int buttonIndex);

    QString title_;
    QString message_;
    AlertViewDelegate* delegate_ = nullptr;
    QStringList buttons_;
    int cancelIndex_ = -1;
    int tag_ = 0;
    Style style_ = Style::Default;
    QString text_;
    bool visible_ = false;
};
