/*
 * Builds the two rows in one pass and wires them to the caller. Slider moves and hold taps go to
 * the functions in the wiring, while the fade field reports to its delegate. The returned struct
 * keeps bare pointers to the slider, field and label for later updates; nothing here keeps slider
 * and field in step.
 */
#include "cues/StackTimingRows.h"

#include "cues/FadeTimeEntry.h"
#include "cues/StackTimecode.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Slider.h"
#include "widgets/SliderDisplayCell.h"
#include "widgets/TimeDisplayCell.h"

#include <algorithm>

namespace {
constexpr int kRowHeight = 44;
constexpr int kNameFontSize = 14;
constexpr QRect kSliderFrame{0, 0, 148, 7};

QString localized(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}
} // namespace

StackTimingRows StackTimingRows::build(
    View* parent, QPoint topLeft, int width, const Values& values, const Wiring& wiring)
{
    StackTimingRows rows;
    auto* fadeRow = new SliderDisplayCell(
        QRect(topLeft, QSize(width, kRowHeight)), SliderDisplayCell::reuseIdentifierName, parent);
    fadeRow->setSelectionStyle(TableViewCell::SelectionStyle::None);
    fadeRow->nameLabel()->setText(localized("Fade Time"));
    fadeRow->nameLabel()->setFont(Fonts::boldSystem(kNameFontSize));
    rows.slider = new Slider(kSliderFrame);
    rows.slider->setMaximumValue(values.fadeMaximum);
    rows.slider->setContinuous(true);
    // The slider stops at its maximum while the field below gets the uncapped time: with a maximum
    // of 10, a fade of 25 leaves the slider at 10.
    rows.slider->setValue(std::min(values.fadeSeconds, values.fadeMaximum));
    // Connected after the start value is set, so setting it cannot call fadeChanged. The lambda
    // keeps its own copy of the function, since the wiring is only borrowed for this call.
    QObject::connect(rows.slider, &Control::valueChanged, wiring.owner,
        [slider = rows.slider, changed = wiring.fadeChanged] { changed(slider->value()); });
    fadeRow->setView(rows.slider);
    rows.fadeField = fadeRow->valueLabelField();
    rows.fadeField->setText(FadeTimeEntry::shownText(values.fadeSeconds));
    rows.fadeField->setDelegate(wiring.fadeFieldDelegate);

    auto* holdRow = new TimeDisplayCell(
        QRect(topLeft + QPoint(0, kRowHeight), QSize(width, kRowHeight)), TimeDisplayCell::reuseIdentifierName, parent);
    holdRow->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    holdRow->nameLabel()->setText(localized("Hold Time"));
    holdRow->nameLabel()->setFont(Fonts::boldSystem(kNameFontSize));
    rows.holdValue = holdRow->valueLabel();
    rows.holdValue->setText(StackTimecode::fromTotalSeconds(values.holdSeconds));
    // The whole row is the tap target, as a table row would be.
    auto* holdTap = new Button(holdRow->bounds(), holdRow);
    QObject::connect(holdTap, &Control::touchUpInside, wiring.owner, wiring.holdTapped);
    // Qt leaves a child hidden when it is added to a parent already on screen, so each is shown
    // explicitly.
    for (QWidget* view :
        {static_cast<QWidget*>(fadeRow), static_cast<QWidget*>(holdRow), static_cast<QWidget*>(holdTap)})
        view->show();
    return rows;
}
