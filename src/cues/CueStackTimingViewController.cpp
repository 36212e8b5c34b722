/*
 * Lets the user choose one fade time and one hold time for all cues, starting from the stored
 * defaults. The fade comes from a slider or from typing, and both routes end in
 * setTransitionDurationIn; the hold comes from a time picker pushed on the navigation stack. Both
 * are kept here in seconds, and the Apply button on the picker runs the apply_ callback.
 */
#include "cues/CueStackTimingViewController.h"

#include "cues/FadeTimeEntry.h"
#include "cues/StackTimecode.h"
#include "cues/StackTimingRows.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Slider.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "widgets/TimePickerViewController.h"

#include <algorithm>

namespace {
const QColor kGroupedBackground(197, 204, 212);
constexpr int kHeaderFontSize = 17;

QString localized(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}
} // namespace

CueStackTimingViewController::CueStackTimingViewController() = default;
CueStackTimingViewController::~CueStackTimingViewController() = default;

void CueStackTimingViewController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kSize));
    root->setBackgroundColor(kGroupedBackground);
    // Both times are read before the rows are built, since the rows take them as starting values.
    transitionTime_
        = UserDefaults::standard().floatForKey(QString::fromLatin1(QTXOstrellaCueStackItem::kDefaultFadeInTimeKey));
    holdTime_
        = UserDefaults::standard().floatForKey(QString::fromLatin1(QTXOstrellaCueStackItem::kDefaultCueHoldTimeKey));

    auto* header = new Label(QRect(kRowInset + 10, 8, kSize.width() - 2 * kRowInset, kHeaderHeight - 16), root);
    header->setFont(Fonts::boldSystem(kHeaderFontSize));
    header->setTextColor(QColor(76, 86, 108));
    header->setText(localized("Adjust timing for all cues"));

    header->show();
    const StackTimingRows rows = StackTimingRows::build(root, QPoint(kRowInset, kHeaderHeight),
        kSize.width() - 2 * kRowInset, {transitionTime_, holdTime_, kSliderMaximum},
        {this, this, [this](float seconds) { setTransitionDurationIn(seconds); }, [this] { selectHoldRow(); }});
    sliderCtl_ = rows.slider;
    valueLabelField_ = rows.fadeField;
    holdValueLabel_ = rows.holdValue;
    setView(root);
}

// Leaves the slider alone: a drag has already moved it, and a typed value positions it in
// textFieldShouldReturn.
void CueStackTimingViewController::setTransitionDurationIn(float seconds)
{
    transitionTime_ = seconds;
    if (valueLabelField_)
        valueLabelField_->setText(FadeTimeEntry::shownText(seconds));
}

void CueStackTimingViewController::setCueDurationTime(float seconds)
{
    holdTime_ = seconds;
    if (holdValueLabel_)
        holdValueLabel_->setText(StackTimecode::fromTotalSeconds(seconds));
}

void CueStackTimingViewController::selectHoldRow()
{
    // A tap on the hold row is ignored while the fade is being typed, so the picker does not slide
    // over an unfinished entry.
    if (valueLabelField_ && valueLabelField_->isEditing())
        return;
    // Built at the first tap and then reused, so the delegate and the Apply button are connected
    // just once.
    if (!timePickerViewController_) {
        timePickerViewController_ = std::make_shared<TimePickerViewController>();
        timePickerViewController_->setDelegate([this](float seconds) { setCueDurationTime(seconds); });
        auto* apply
            = new BarButtonItem(localized("Apply"), BarButtonItem::Style::Done, timePickerViewController_.get());
        // apply_ is tested at the press, so it may be set after the picker is built; with none
        // set, the press does nothing.
        connect(apply, &BarButtonItem::triggered, this, [this] {
            if (apply_)
                apply_();
        });
        timePickerViewController_->navigationItem().setRightBarButtonItem(apply);
    }
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(timePickerViewController_, true);
    // Done at each opening, so the reused picker starts from the current hold and not from where
    // it was left.
    timePickerViewController_->setSelectionsFromTotalSeconds(holdTime_);
}

void CueStackTimingViewController::viewWillDisappear(bool)
{
    // A fade typed without Return is not taken.
    if (valueLabelField_ && valueLabelField_->isEditing())
        valueLabelField_->resignFirstResponder();
}

bool CueStackTimingViewController::textFieldShouldChangeCharacters(
    TextField* field, int, int, const QString& replacement)
{
    // Other fields accept any edit; the fade field passes the new characters and its present text
    // to FadeTimeEntry.
    return field != valueLabelField_ || FadeTimeEntry::acceptsReplacement(replacement, field->text());
}

bool CueStackTimingViewController::textFieldShouldReturn(TextField* field)
{
    if (field != valueLabelField_) {
        field->resignFirstResponder();
        return true;
    }
    const std::optional<float> value = FadeTimeEntry::valueOf(field->text());
    if (!value) {
        AlertView::create(localized("Invalid Value"), localized("Must be between 0 and 60 seconds"), nullptr,
            LocalizedStrings::localizedString(ButtonTitle::kOK))
            ->show();
        // The rejected text never reached transitionTime_, so the field can be restored from it.
        // It keeps the focus for another try.
        field->setText(FadeTimeEntry::keptText(transitionTime_));
        return false;
    }
    setTransitionDurationIn(*value);
    // Only the slider position is capped. If kSliderMaximum were 10, a typed 45 would be passed on
    // as a fade of 45 while the slider is set to 10.
    sliderCtl_->setValue(std::min(*value, kSliderMaximum));
    field->resignFirstResponder();
    return true;
}
