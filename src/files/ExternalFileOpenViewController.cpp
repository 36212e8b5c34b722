/*
 * Builds the panel that asks what to do with a handed-over file. The constructor just keeps the
 * stored record. loadView later makes the views from it, choosing message and icon by the record's
 * kind and showing the last part of its path as the name. The buttons get no action here: the code
 * that shows the panel connects them through the accessors, which give null until loadView has
 * run.
 */
#include "files/ExternalFileOpenViewController.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

#include <QFileInfo>

namespace {
constexpr int kMargin = 20;
constexpr QSize kIconSize{96, 96};
constexpr QSize kButtonSize{160, 44};
const QColor kPanelColour(230, 233, 238);
const QString kTrashTitle = QStringLiteral("Delete");
} // namespace

ExternalFileOpenViewController::ExternalFileOpenViewController(
    const ExternalFileIntake::Stored& stored, QObject* parent)
    : ViewController(parent)
    , stored_(stored)
{
}

QString ExternalFileOpenViewController::messageFor(ExternalFileIntake::Kind kind)
{
    switch (kind) {
    case ExternalFileIntake::Kind::Project:
        return kProjectMessage;
    case ExternalFileIntake::Kind::Fixture:
        return kFixtureMessage;
    case ExternalFileIntake::Kind::Document:
        // Document leaves the switch and shares the final return, so a kind added later without
        // its own case also gets the document wording.
        break;
    }
    return kDocumentMessage;
}

// Matches the kinds as messageFor does, with the PDF icon as the fallback. Change both together,
// or text and picture disagree.
QString ExternalFileOpenViewController::iconFor(ExternalFileIntake::Kind kind)
{
    switch (kind) {
    case ExternalFileIntake::Kind::Project:
        return QStringLiteral("icon_ostrella_doc_320.png");
    case ExternalFileIntake::Kind::Fixture:
        return QStringLiteral("icon_ostrella_fixture_320.png");
    case ExternalFileIntake::Kind::Document:
        break;
    }
    return QStringLiteral("icon_pdf_doc_320.png");
}

Label* ExternalFileOpenViewController::addLabel(View* root, int y, int height, const QFont& font, const QString& text)
{
    auto* label = new Label(QRect(kMargin, y, root->width() - 2 * kMargin, height), root);
    label->setFont(font);
    label->setText(text);
    label->setTextAlignment(Qt::AlignCenter);
    return label;
}

// The messages are shown as they stand, not looked up.
void ExternalFileOpenViewController::loadView()
{
    auto* root = new View(QRect(QPoint(), kPanelSize));
    root->setBackgroundColor(kPanelColour);
    iconView_ = new ImageView(Image::named(iconFor(stored_.kind)), root);
    // Centres the icon: (540 - 96) / 2 puts it at x 222. It ends at y 116, 14 above the first
    // label.
    iconView_->setGeometry(QRect(QPoint((root->width() - kIconSize.width()) / 2, kMargin), kIconSize));
    messagelabel1_ = addLabel(root, 130, 30, Fonts::system(18), messageFor(stored_.kind));
    filenameLabel_ = addLabel(root, 170, 40, Fonts::boldSystem(22), QFileInfo(stored_.path).fileName());
    messagelabel2_ = addLabel(root, 220, 30, Fonts::system(18), kOpenNowMessage);
    // 420 - 44 - 40 gives 336, which leaves 40 free below the buttons.
    const int buttonsY = root->height() - kButtonSize.height() - 2 * kMargin;
    // The pair is symmetrical about the middle, 270: Cancel spans 100 to 260 and OK 280 to 440, so
    // the gap equals kMargin.
    cancelButton_
        = new Button(QRect(QPoint(root->width() / 2 - kButtonSize.width() - kMargin / 2, buttonsY), kButtonSize), root);
    okButton_ = new Button(QRect(QPoint(root->width() / 2 + kMargin / 2, buttonsY), kButtonSize), root);
    for (const auto& [button, title] :
        {std::pair{cancelButton_, ButtonTitle::kCancel}, std::pair{okButton_, ButtonTitle::kOK}}) {
        button->setButtonType(Button::RoundedRect);
        button->setTitle(LocalizedStrings::localizedString(title));
        button->setTitleFont(Fonts::boldSystem(18));
    }
    trashButton_ = new BarButtonItem(LocalizedStrings::localizedString(kTrashTitle), BarButtonItem::Style::Plain, this);
    // The trash button belongs to the navigation item, not to root, so the panel has to be shown
    // inside a navigation bar for it to appear.
    navigationItem().setRightBarButtonItem(trashButton_);
    setView(root);
}
