/*
 * Lays out five wheels under captions and a time label, and converts between wheel rows and
 * seconds through HoldTimeWheels. Setting a value goes from seconds to rows to wheels; a turned
 * wheel goes the other way, from all five selected rows to a total for the label and the delegate.
 * The wheels themselves hold the chosen time, so no second copy has to be kept in step. They exist
 * only after loadView(), so the setter loads the view first, while the getter copes without it.
 */
#include "widgets/TimePickerViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Toolbar.h"
#include "widgets/PickerView.h"

#include <QPainter>

#include <array>

namespace {
constexpr QSize kViewSize{320, 454};
constexpr int kCaptionTop = 120;
constexpr int kCaptionHeight = 20;
constexpr int kCaptionFontSize = 14;
constexpr std::array<int, HoldTimeWheels::kWheelCount> kWidths{46, 56, 56, 56, 42};
// Each frame starts where the one before ends: 30 + 46 = 76, then 76 + 56 = 132. A changed width
// in kWidths has to be carried over here by hand.
constexpr std::array<QRect, HoldTimeWheels::kWheelCount> kCaptionFrames{QRect(30, kCaptionTop, 46, kCaptionHeight),
    QRect(76, kCaptionTop, 56, kCaptionHeight), QRect(132, kCaptionTop, 56, kCaptionHeight),
    QRect(188, kCaptionTop, 56, kCaptionHeight), QRect(244, kCaptionTop, 56, kCaptionHeight)};
constexpr std::array<const char*, HoldTimeWheels::kWheelCount> kCaptions{"D", "HH", "MM", "SS", "1/10"};

// The stacks' pattern, tiled.
class PatternBackground : public View {
public:
    using View::View;

protected:
    void draw(QPainter& painter) override
    {
        painter.fillRect(rect(), QBrush(Image::named(QStringLiteral("stacks_bg.png")).pixels()));
    }
};
} // namespace

TimePickerViewController::TimePickerViewController()
{
    setTitle(LocalizedStrings::localizedString(QStringLiteral("Hold Time")));
}

void TimePickerViewController::loadView()
{
    auto* root = new PatternBackground(QRect(QPoint(0, 0), kViewSize));
    Autoresizing::setMask(root, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    label_ = new Label(root);
    label_->setFrame(QRect(0, 0, root->width(), kLabelHeight));
    label_->setFont(Fonts::boldSystem(kLabelFontSize));
    label_->setTextAlignment(Qt::AlignCenter);
    label_->setTextColor(Qt::white);
    Autoresizing::setMask(label_, Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin);
    for (int wheel = 0; wheel < HoldTimeWheels::kWheelCount; ++wheel) {
        // The captions span 120 to 140, the bottom strip of the 140-high label, and are created
        // after it so that they stack above it.
        auto* caption = new Label(root);
        caption->setFrame(kCaptionFrames[size_t(wheel)]);
        caption->setFont(Fonts::system(kCaptionFontSize));
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setTextColor(Qt::gray);
        caption->setText(QString::fromLatin1(kCaptions[size_t(wheel)]));
    }
    std::vector<PickerView::Component> components;
    // The title function captures the wheel number by value because it is called after this loop
    // variable is gone.
    for (int wheel = 0; wheel < HoldTimeWheels::kWheelCount; ++wheel)
        components.push_back({HoldTimeWheels::kRowCounts[size_t(wheel)], kWidths[size_t(wheel)],
            [wheel](int row) { return HoldTimeWheels::rowTitle(wheel, row); }});
    timePickerView_ = new PickerView(std::move(components), root);
    // With a root 454 high, the picker's bottom edge lies at 454 - 44 = 410, exactly where the
    // toolbar begins.
    timePickerView_->setFrame(QRect(0, root->height() - PickerView::kNaturalHeight - kToolbarHeight, kViewSize.width(),
        PickerView::kNaturalHeight));
    Autoresizing::setMask(timePickerView_, Autoresizing::FlexibleTopMargin);
    connect(timePickerView_, &PickerView::didSelectRow, this, [this] { wheelDidTurn(); });
    auto* toolbar = new Toolbar(QRect(0, root->height() - kToolbarHeight, root->width(), kToolbarHeight), root);
    Autoresizing::setMask(toolbar, Autoresizing::FlexibleWidth | Autoresizing::FlexibleTopMargin);
    setView(root);
}

QSize TimePickerViewController::contentSizeForViewInPopover() const
{
    // The cast is needed because view() is not const; asking for the size can therefore load the
    // view.
    return QSize(kViewSize.width(), const_cast<TimePickerViewController*>(this)->view()->height());
}

void TimePickerViewController::setSelectionsFromTotalSeconds(float seconds)
{
    view();
    const HoldTimeWheels::Rows rows = HoldTimeWheels::rowsFor(seconds);
    for (int wheel = 0; wheel < HoldTimeWheels::kWheelCount; ++wheel)
        timePickerView_->selectRow(rows[size_t(wheel)], wheel);
    // The text is computed from the wheels, not from the argument, so it matches what
    // numberOfTotalSeconds() reports.
    label_->setText(timecodeStringFromTotalSeconds(numberOfTotalSeconds()));
}

float TimePickerViewController::numberOfTotalSeconds() const
{
    if (!timePickerView_)
        return 0.0f;
    HoldTimeWheels::Rows rows{};
    for (int wheel = 0; wheel < HoldTimeWheels::kWheelCount; ++wheel)
        rows[size_t(wheel)] = timePickerView_->selectedRow(wheel);
    return HoldTimeWheels::totalSeconds(rows);
}

void TimePickerViewController::wheelDidTurn()
{
    const float total = numberOfTotalSeconds();
    label_->setText(timecodeStringFromTotalSeconds(total));
    if (delegate_)
        delegate_(total);
}
