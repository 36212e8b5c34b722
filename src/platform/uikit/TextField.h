#pragma once

#include "platform/uikit/Image.h"

#include <QLineEdit>

class TextField;

// What a text field asks of its owner; every answer defaults to allowing.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
    // `replacement` replaces `length` characters at `position`; empty for a deletion.
    virtual bool textFieldShouldChangeCharacters(
        TextField*, int /*position*/, int /*length*/, const QString& /*replacement*/)
    {
        return true;
    }
    virtual bool textFieldShouldReturn(TextField*) { return true; }
    virtual void textFieldDidEndEditing(TextField*) {}
};

// A one-line text field. Where the text sits is given by textRectForBounds() (and
// editingRectForBounds() while editing), which subclasses override. Editing means having
// the keyboard focus.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    enum class KeyboardType { Default, NumberPad };
    enum class ReturnKeyType { Default, Done };

    explicit TextField(QWidget* parent = nullptr);
    explicit TextField(const QRect& frame, QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    TextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }

    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    bool isSecureTextEntry() const { return echoMode() == Password; }
    void setSecureTextEntry(bool on) { setEchoMode(on ? Password : Normal); }

    void setTextColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setBackgroundImage(const Image& image);

    bool isEditing() const { return hasFocus(); }
    bool becomeFirstResponder();
    void resignFirstResponder();

    // What was typed and not yet taken by Return (text set from code is not typing) goes to
    // the delegate as Return would send it: for a screen that goes while its field is typed in.
    void confirmTyping();

    virtual QRectF textRectForBounds(const QRectF& bounds) const;
    virtual QRectF editingRectForBounds(const QRectF& bounds) const;
    // Re-applies the text rectangle (after a change that moves it).
    void updateTextRect();

    // Typing as the keyboard would: each character (or a deletion, for an empty text) goes
    // through the delegate; Return asks textFieldShouldReturn.
    void typeText(const QString& text);
    void pressReturn();

signals:
    void editingDidEnd();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool confirm();
    bool allowsChange(int position, int length, const QString& replacement);

    int tag_ = 0;
    TextFieldDelegate* delegate_ = nullptr;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    Image backgroundImage_;
    QColor backgroundColor_;
};
