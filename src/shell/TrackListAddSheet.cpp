/*
 * Asks in one or two action sheets what to add and passes the answer to the callbacks it was
 * given. show() puts up the first question, and ask() stores which question is open in step_. The
 * button index means nothing without that step: index 0 is RGB, coarse or a new group in turn.
 */
#include "shell/TrackListAddSheet.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"

namespace {
using Kind = NewTrackPatch::Kind;

// The order matches the rows built in show(). Group comes last, so leaving it out does not shift
// the others.
enum TypeChoice { kCustomLayout, kColorChanger, kXYControl, kGroup };

QString text(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}
} // namespace

TrackListAddSheet::TrackListAddSheet(Actions actions)
    : actions_(std::move(actions))
{
}

TrackListAddSheet::~TrackListAddSheet()
{
    // The sheet is shared and may outlive this object, so it must not keep calling it.
    if (sheet_)
        sheet_->setDelegate(nullptr);
}

void TrackListAddSheet::show(QWidget* inView, bool groupOpen)
{
    view_ = inView;
    QStringList types{text("Custom Layout"), text("Color Changer"), text("XY Control")};
    if (!groupOpen)
        types << text("Group");
    ask(Step::PickType, LocalizedStrings::localizedString(kTitle), types);
}

void TrackListAddSheet::ask(Step step, const QString& title, const QStringList& choices)
{
    // The view may have been destroyed between the first question and the second.
    if (!view_)
        return;
    step_ = step;
    sheet_ = ActionSheet::create(title, this, LocalizedStrings::localizedString(ButtonTitle::kCancel), QString(), choices);
    sheet_->showInView(view_);
}

void TrackListAddSheet::actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex)
{
    // Answers from a sheet that has since been replaced, negative indexes and the cancel button
    // all end here.
    if (sheet != sheet_.get() || buttonIndex < 0 || buttonIndex == sheet->cancelButtonIndex())
        return;
    switch (step_) {
    case Step::PickType:
        pickType(buttonIndex);
        break;
    case Step::ColorMode:
        actions_.addTrack(buttonIndex == 0 ? Kind::RGB : Kind::CMY);
        break;
    case Step::XYControl:
        actions_.addTrack(buttonIndex == 0 ? Kind::XY : Kind::XYFine);
        break;
    case Step::Group:
        actions_.addGroup();
        break;
    }
}

void TrackListAddSheet::pickType(int choice)
{
    switch (choice) {
    case kCustomLayout:
        actions_.addTrack(Kind::CustomLayout);
        break;
    case kColorChanger:
        ask(Step::ColorMode, text("Color Mode"), {QStringLiteral("RGB"), QStringLiteral("CMY")});
        break;
    case kXYControl:
        ask(Step::XYControl, text("XY Control"), {text("Coarse"), text("Fine")});
        break;
    case kGroup:
        ask(Step::Group, text("Group"), {text("New Group")});
        break;
    default:
        break;
    }
}
