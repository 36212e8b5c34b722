/*
 * Builds a small popover with a caption and the last input text. The label accessors call view()
 * first, so the labels exist before they are used, even when text arrives before the popover is
 * shown.
 */
#include "prefs/MIDIStatusViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"

const QString MIDIStatusViewController::kNoData = QStringLiteral("No Data");

MIDIStatusViewController::MIDIStatusViewController(QObject* parent)
    : ViewController(parent)
{
    setContentSizeForViewInPopover(kContentSize);
}

void MIDIStatusViewController::loadView()
{
    auto* root = new View(QRect(QPoint(), kContentSize));
    root->setBackgroundColor(QColor(224, 226, 230));
    statusLabel_ = new Label(QRect(20, 14, 280, 30), root);
    statusLabel_->setFont(Fonts::boldSystem(17));
    statusLabel_->setText(LocalizedStrings::localizedString(QStringLiteral("Last MIDI Input")));
    // The root view is the parent of both labels and owns them; the members are plain pointers to
    // them.
    inputLabel_ = new Label(QRect(20, 52, 280, 30), root);
    inputLabel_->setFont(Fonts::system(17));
    inputLabel_->setText(kNoData);
    setView(root);
}

Label* MIDIStatusViewController::statusLabel()
{
    view();
    return statusLabel_;
}

Label* MIDIStatusViewController::inputLabel()
{
    view();
    return inputLabel_;
}

void MIDIStatusViewController::setInputText(const QString& text)
{
    inputLabel()->setText(text);
}

void MIDIStatusViewController::viewWillAppear(bool)
{
    // Text set before the popover appears is replaced here.
    inputLabel()->setText(kNoData);
}
