#pragma once

#include "platform/uikit/ButtonPrompt.h"

class AlertView;

class AlertViewDelegate : public PromptDelegate {
public:
    virtual void alertViewClickedButtonAtIndex(AlertView*, int /*buttonIndex*/) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView*, int /*buttonIndex*/) {}
};

// A message with buttons that stands over everything until answered. show() returns at
// once; the answer reaches the delegate later as the index of the tapped button (the cancel
// button is 0 when there is one, the other buttons follow in order). The numeric tag tells
// a delegate's alerts apart. The current AlertPresenter shows it.
class AlertView : public ButtonPrompt {
public:
    enum class Style { Default, PlainTextInput, SecureTextInput };

    static std::shared_ptr<AlertView> create(const QString& title, const QString& message, AlertViewDelegate* delegate,
        const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});

    QString title() const { return title_; }
    QString message() const { return message_; }
    AlertViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AlertViewDelegate* delegate) { delegate_ = delegate; }

    // An alert with a one-line text field; the secure style masks what is typed.
    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }
    QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

    void show();

private:
    AlertView() = default;
    void reportClicked(int buttonIndex) override;
    void reportDismissed(int buttonIndex) override;
    void removeFromScreen() override;

    QString title_;
    QString message_;
    PromptDelegateRef<AlertViewDelegate> delegate_;
    Style style_ = Style::Default;
    QString text_;
};
