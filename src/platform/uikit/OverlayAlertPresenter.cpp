#include "platform/uikit/OverlayAlertPresenter.h"

#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/OutsideTap.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/View.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int kAlertWidth = 284;
constexpr int kSheetWidth = 272;
const QColor kSheetColour(20, 26, 38, 240);
const QColor kBlackTranslucentSheetColour(0, 0, 0, 200);
constexpr int kPadding = 12;
constexpr int kButtonHeight = 42;
constexpr int kFieldHeight = 28;
constexpr int kReasonHeight = 20;
// Opaque, so nothing behind competes with the alert's text.
const QColor kAlertFill(14, 32, 74);

// A window that takes no focus (a second screen's output) is watched by the audience, not by
// the operator: an alert there would go unseen.
bool operatorSees(const QWidget* window)
{
    return window->isVisible() && !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

QWidget* hostWindow(QWidget* preferred)
{
    if (preferred)
        return preferred->window();
    if (QWidget* active = QApplication::activeWindow(); active && operatorSees(active))
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (operatorSees(widget))
            return widget;
    }
    return nullptr;
}

Image plate(QSize size, QColor top, QColor bottom)
{
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
    painter.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    return Image(pixels);
}

Button* makeButton(QWidget* parent, const QString& title, QRect frame, bool emphasised)
{
    auto* button = new Button(frame, parent);
    button->setTitle(title);
    button->setTitleFont(Fonts::boldSystem(16));
    button->setTitleColor(Qt::white);
    button->setBackgroundImage(emphasised ? plate(frame.size(), QColor(120, 136, 170), QColor(60, 76, 112))
                                          : plate(frame.size(), QColor(96, 112, 146), QColor(40, 56, 92)));
    button->show();
    return button;
}

// Disables the button (which then shows greyed) and puts its reason under it; returns the
// height the reason takes.
int disableWithReason(Button* button, const QString& reason, QWidget* box, int y)
{
    button->setEnabled(false);
    auto* label = new Label(QRect(button->x(), y - 6, button->width(), kReasonHeight), box);
    label->setText(reason);
    label->setFont(Fonts::system(13));
    label->setTextColor(QColor(210, 214, 224));
    label->setTextAlignment(Qt::AlignHCenter);
    label->show();
    return kReasonHeight;
}

// The button a key answers with: Escape the cancel button, and for an alert Return the first
// other one; an alert with a single button answers both with it. -1 for none.
int buttonForKey(const ButtonPrompt& prompt, int key, bool isAlert)
{
    const bool escape = key == Qt::Key_Escape;
    const bool confirm = isAlert && (key == Qt::Key_Return || key == Qt::Key_Enter);
    const int cancel = prompt.cancelButtonIndex();
    if (!escape && !confirm)
        return -1;
    if (isAlert && prompt.numberOfButtons() == 1)
        return 0;
    if (escape)
        return cancel;
    for (int index = 0; index < prompt.numberOfButtons(); ++index) {
        if (index != cancel)
            return index;
    }
    return -1;
}

// Covers the window and takes every tap on it. It holds the keyboard while shown, and Escape
// and Return answer the prompt (keys a field in the box leaves unused come here too).
class Overlay : public View {
public:
    Overlay(QWidget* window, QColor dim, std::weak_ptr<ButtonPrompt> prompt, bool isAlert)
        : View(window->rect(), window)
        , prompt_(std::move(prompt))
        , isAlert_(isAlert)
        , heldTheKeyboardBefore_(QApplication::focusWidget())
    {
        setProperty(OutsideTap::kOverlayProperty, true);
        setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
        setBackgroundColor(dim);
        setFocusPolicy(Qt::StrongFocus);
    }
    void touchesBegan(const Touches&) override {}
    void touchesEnded(const Touches&) override {}
    void answer(int key)
    {
        const auto shown = prompt_.lock();
        const int index = shown ? buttonForKey(*shown, key, isAlert_) : -1;
        if (index >= 0)
            shown->buttonTapped(index);
    }
    // To whoever held it before, while still shown; otherwise to no one, for hiding a holder
    // of the keyboard hands it to the next field of the window.
    void giveTheKeyboardBack()
    {
        if (heldTheKeyboardBefore_ && heldTheKeyboardBefore_->isVisible())
            heldTheKeyboardBefore_->setFocus();
        else if (QWidget* holder = QApplication::focusWidget(); holder && (holder == this || isAncestorOf(holder)))
            holder->clearFocus();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const auto shown = prompt_.lock();
        if (shown && buttonForKey(*shown, event->key(), isAlert_) >= 0)
            answer(event->key());
        else
            View::keyPressEvent(event);
    }

private:
    std::weak_ptr<ButtonPrompt> prompt_;
    bool isAlert_;
    QPointer<QWidget> heldTheKeyboardBefore_;
};

// The rounded box with a title and a message above its controls.
class Box : public View {
public:
    Box(QWidget* parent, QString title, QString message, QColor fill)
        : View(parent)
        , title_(std::move(title))
        , message_(std::move(message))
        , fill_(fill)
    {
    }
    int textHeight(int width) const
    {
        int height = 0;
        if (!title_.isEmpty())
            height += int(QFontMetricsF(Fonts::boldSystem(17))
                              .boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, title_)
                              .height())
                + 4;
        if (!message_.isEmpty())
            height += int(QFontMetricsF(Fonts::system(15))
                              .boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, message_)
                              .height())
                + 4;
        return height;
    }
    void touchesBegan(const Touches&) override {}
    void touchesEnded(const Touches&) override {}

protected:
    void draw(QPainter& painter) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
        painter.setBrush(fill_);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
        painter.setPen(Qt::white);
        QRectF text(kPadding, kPadding, width() - 2 * kPadding, height());
        if (!title_.isEmpty()) {
            painter.setFont(Fonts::boldSystem(17));
            const QRectF used = painter.boundingRect(text, Qt::AlignHCenter | Qt::TextWordWrap, title_);
            painter.drawText(text, Qt::AlignHCenter | Qt::TextWordWrap, title_);
            text.setTop(used.bottom() + 4);
        }
        if (!message_.isEmpty()) {
            painter.setFont(Fonts::system(15));
            painter.drawText(text, Qt::AlignHCenter | Qt::TextWordWrap, message_);
        }
    }

private:
    QString title_;
    QString message_;
    QColor fill_;
};
} // namespace

void OverlayAlertPresenter::presentAlert(std::shared_ptr<AlertView> alert)
{
    QWidget* window = hostWindow(nullptr);
    if (!window)
        return;
    auto* overlay = new Overlay(window, QColor(0, 0, 0, 100), alert, true);
    auto* box = new Box(overlay, alert->title(), alert->message(), kAlertFill);
    const int inner = kAlertWidth - 2 * kPadding;
    int y = kPadding + box->textHeight(inner);
    if (alert->style() != AlertView::Style::Default) {
        auto* field = new TextField(QRect(kPadding, y, inner, kFieldHeight), box);
        field->setBackgroundColor(Qt::white);
        field->setTextColor(Qt::black);
        field->setSecureTextEntry(alert->style() == AlertView::Style::SecureTextInput);
        field->setText(alert->text());
        QObject::connect(
            field, &QLineEdit::textChanged, field, [weak = std::weak_ptr<AlertView>(alert)](const QString& text) {
                if (auto shown = weak.lock())
                    shown->setText(text);
            });
        QObject::connect(field, &QLineEdit::returnPressed, overlay, [overlay] { overlay->answer(Qt::Key_Return); });
        // Whatever gives the alert the keyboard (showing it, a click on it) gives it to the field.
        overlay->setFocusProxy(field);
        y += kFieldHeight + kPadding;
    }
    const int count = alert->numberOfButtons();
    const bool sideBySide = count == 2;
    for (int index = 0; index < count; ++index) {
        const QRect frame = sideBySide ? QRect(kPadding + index * (inner / 2 + 4), y, inner / 2 - 4, kButtonHeight)
                                       : QRect(kPadding, y + index * (kButtonHeight + 8), inner, kButtonHeight);
        Button* button = makeButton(box, alert->buttonTitleAtIndex(index), frame, index != alert->cancelButtonIndex());
        QObject::connect(button, &Button::touchUpInside, button, [weak = std::weak_ptr<AlertView>(alert), index] {
            if (auto shown = weak.lock())
                shown->buttonTapped(index);
        });
    }
    const int rows = count == 0 ? 0 : (sideBySide ? 1 : count);
    const int height = y + rows * (kButtonHeight + 8) + kPadding - (rows ? 8 : 0);
    box->setFrame(QRect((window->width() - kAlertWidth) / 2, (window->height() - height) / 2, kAlertWidth, height));
    overlay->show();
    overlay->raise();
    overlay->setFocus();
    // The overlay keeps the alert alive while it is up.
    QObject::connect(overlay, &QObject::destroyed, [alert] {});
    overlays_.insert(alert.get(), overlay);
}

void OverlayAlertPresenter::presentActionSheet(
    std::shared_ptr<ActionSheet> sheet, QWidget* inView, const QRect& fromRect)
{
    QWidget* window = hostWindow(inView);
    if (!window)
        return;
    std::weak_ptr<ActionSheet> weak = sheet;
    auto* overlay = new Overlay(window, QColor(0, 0, 0, 0), sheet, false);
    const bool blackTranslucent = sheet->style() == ActionSheet::Style::BlackTranslucent;
    auto* box
        = new Box(overlay, sheet->title(), QString(), blackTranslucent ? kBlackTranslucentSheetColour : kSheetColour);
    OutsideTap::closeOnTapOutside(box, [weak] {
        if (auto shown = weak.lock())
            shown->buttonTapped(shown->cancelButtonIndex());
    });
    const int inner = kSheetWidth - 2 * kPadding;
    int y = kPadding + box->textHeight(inner);
    for (int index = 0; index < sheet->numberOfButtons(); ++index) {
        if (index == sheet->cancelButtonIndex())
            continue;
        Button* button
            = makeButton(box, sheet->buttonTitleAtIndex(index), QRect(kPadding, y, inner, kButtonHeight), false);
        if (index == sheet->destructiveButtonIndex())
            button->setBackgroundImage(plate(button->size(), QColor(220, 70, 70), QColor(150, 20, 20)));
        QObject::connect(button, &Button::touchUpInside, button, [weak, index] {
            if (auto shown = weak.lock())
                shown->buttonTapped(index);
        });
        y += kButtonHeight + 8;
        if (!sheet->isButtonEnabled(index))
            y += disableWithReason(button, sheet->disabledReasonAtIndex(index), box, y);
    }
    const int height = y + kPadding - 8;
    const QRect anchor = inView ? QRect(inView->mapTo(window, fromRect.topLeft()), fromRect.size()) : window->rect();
    const int x = std::clamp(anchor.center().x() - kSheetWidth / 2, 0, std::max(0, window->width() - kSheetWidth));
    const int below = anchor.bottom() + 1;
    const int top = below + height <= window->height() ? below : std::max(0, anchor.top() - height);
    box->setFrame(QRect(x, top, kSheetWidth, height));
    overlay->show();
    overlay->raise();
    overlay->setFocus();
    // The overlay keeps the sheet alive while it is up.
    QObject::connect(overlay, &QObject::destroyed, [sheet] {});
    overlays_.insert(sheet.get(), overlay);
}

void OverlayAlertPresenter::removeAlert(AlertView* alert)
{
    removeOverlay(alert);
}

void OverlayAlertPresenter::removeActionSheet(ActionSheet* sheet)
{
    removeOverlay(sheet);
}

// Hidden at once, so the next click reaches the window; deleted on a later pass, since the
// answer often comes from one of its buttons. A prompt it covered takes the keyboard back,
// else whoever held it before the prompt.
void OverlayAlertPresenter::removeOverlay(const void* alertOrSheet)
{
    const QPointer<QWidget> overlay = overlays_.take(alertOrSheet);
    if (!overlay)
        return;
    if (QWidget* below = newestOverlay(overlay->parentWidget()))
        below->setFocus();
    else
        static_cast<Overlay*>(overlay.data())->giveTheKeyboardBack();
    overlay->hide();
    overlay->deleteLater();
}

QWidget* OverlayAlertPresenter::newestOverlay(const QWidget* window) const
{
    if (!window)
        return nullptr;
    const QObjectList& stacked = window->children();
    for (auto child = stacked.crbegin(); child != stacked.crend(); ++child) {
        auto* widget = qobject_cast<QWidget*>(*child);
        const bool ours = std::any_of(overlays_.cbegin(), overlays_.cend(),
            [widget](const QPointer<QWidget>& overlay) { return overlay == widget; });
        if (widget && ours && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QWidget* OverlayAlertPresenter::overlayFor(const void* alertOrSheet) const
{
    return overlays_.value(alertOrSheet);
}
