/*
 * A line edit with no frame or background of its own, which asks a delegate before typed
 * characters, deletions, pastes and Return take effect. Real key presses and those made by
 * typeText() and pressReturn() meet in keyPressEvent(), which works out the range an edit replaces
 * and hands the event to QLineEdit once it is allowed. Focus and size changes turn the text
 * rectangle into margins again. QLineEdit's modified flag serves as the record of typing that
 * confirm() has not yet settled.
 */
#include "platform/uikit/TextField.h"

#include "platform/uikit/Fonts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setFont(Fonts::system(17));
    // A menu command or a drop would change the text without a key press, and so without asking
    // the delegate.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The line edit must stay transparent, or it would cover the colour and image that
    // paintEvent() puts under it.
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
}

TextField::TextField(const QRect& frame, QWidget* parent)
    : TextField(parent)
{
    setGeometry(frame);
}

void TextField::setTextColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
}

void TextField::setBackgroundColor(const QColor& color)
{
    backgroundColor_ = color;
    update();
}

void TextField::setBackgroundImage(const Image& image)
{
    backgroundImage_ = image;
    update();
}

bool TextField::becomeFirstResponder()
{
    if (delegate_ && !delegate_->textFieldShouldBeginEditing(this))
        return false;
    setFocus(Qt::OtherFocusReason);
    return true;
}

void TextField::resignFirstResponder()
{
    clearFocus();
}

QRectF TextField::textRectForBounds(const QRectF& bounds) const
{
    return bounds;
}

QRectF TextField::editingRectForBounds(const QRectF& bounds) const
{
    return textRectForBounds(bounds);
}

void TextField::updateTextRect()
{
    // Only the top, left and right of the text rectangle count, not its height. In a field 200
    // wide, a rectangle from x 10 to 190 with its top at 4 gives margins of 10, 4, 10 and -4.
    const QRectF bounds = rect();
    const QRectF text = hasFocus() ? editingRectForBounds(bounds) : textRectForBounds(bounds);
    // QLineEdit centres its line in what the margins leave; shifting both vertical margins
    // by the same amount moves the line without shrinking it.
    const int down = int(std::lround(text.top() - bounds.top()));
    setTextMargins(
        int(std::lround(text.left() - bounds.left())), down, int(std::lround(bounds.right() - text.right())), -down);
}

bool TextField::allowsChange(int position, int length, const QString& replacement)
{
    return !delegate_ || delegate_->textFieldShouldChangeCharacters(this, position, length, replacement);
}

void TextField::typeText(const QString& text)
{
    if (text.isEmpty()) {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        keyPressEvent(&backspace);
        return;
    }
    for (const QChar character : text) {
        // With key code 0 the event matches neither Return nor a deletion and is judged by its
        // text. Each character is asked about separately, so a refused one does not stop those
        // after it.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        keyPressEvent(&key);
    }
}

void TextField::pressReturn()
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    keyPressEvent(&key);
}

void TextField::confirmTyping()
{
    if (isModified())
        confirm();
}

// The typing counts as confirmed once the delegate takes it.
bool TextField::confirm()
{
    // A refusal leaves the modified flag set, so a later confirmTyping() asks again.
    if (delegate_ && !delegate_->textFieldShouldReturn(this))
        return false;
    setModified(false);
    return true;
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (confirm())
            emit returnPressed();
        return;
    }
    const int position = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selected = hasSelectedText() ? int(selectedText().size()) : 0;
    if (event->matches(QKeySequence::Paste)) {
        if (allowsChange(position, selected, QGuiApplication::clipboard()->text()))
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // With the cursor at 5 and no selection, Backspace asks about position 4 and Delete about
        // position 5, one character each; a selection of three from 2 asks about position 2,
        // length 3.
        const int length = selected > 0 ? selected : 1;
        const int start = selected > 0 ? position : (event->key() == Qt::Key_Backspace ? position - 1 : position);
        if (allowsChange(std::max(0, start), length, QString()))
            QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // Arrows and other keys without printable text change nothing the delegate judges by
    // character, so they go straight on.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !allowsChange(position, selected, typed))
        return;
    QLineEdit::keyPressEvent(event);
}

void TextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    updateTextRect();
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    updateTextRect();
    if (delegate_)
        delegate_->textFieldDidEndEditing(this);
    emit editingDidEnd();
}

void TextField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    updateTextRect();
}

void TextField::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QLineEdit opens its own: a widget can have only
        // one active painter at a time.
        QPainter painter(this);
        if (backgroundColor_.isValid())
            painter.fillRect(rect(), backgroundColor_);
        backgroundImage_.draw(painter, rect());
    }
    QLineEdit::paintEvent(event);
}
