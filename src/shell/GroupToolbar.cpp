/*
 * Builds a bar with a fixed set of buttons and a separate title button in its middle, and paints
 * its own background. The constructor places the bar one full height above its parent's top edge,
 * so something else has to move it into view. The title is a child widget laid over the bar, not
 * one of the items, so the item layout neither moves nor counts it.
 */
#include "shell/GroupToolbar.h"

#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr int kLeadingSpace = 2;
constexpr int kTrailingSpace = 4;
constexpr int kTitleY = 7;
constexpr int kTitleHeight = 30;
const QColor kTint{179, 179, 179, 77};
const QColor kTitleColor{77, 77, 89};
const QColor kBottomLine{77, 77, 77};
} // namespace

GroupToolbar::GroupToolbar(int width, QWidget* parent)
    : Toolbar(QRect(0, -kHeight, width, kHeight), parent)
{
    setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleWidth
        | Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleBottomMargin);
    auto* leading = new BarButtonItem(BarButtonItem::SystemItem::FixedSpace, this);
    leading->setWidth(kLeadingSpace);
    startChannelButton_ = new BarButtonItem(BarButtonItem::SystemItem::Action, this);
    saveButton_ = new BarButtonItem(BarButtonItem::SystemItem::Save, this);
    // Takes up all the spare width, which pushes the show-all button to the right end whatever the
    // bar's width.
    auto* flexible = new BarButtonItem(BarButtonItem::SystemItem::FlexibleSpace, this);
    showAllButton_ = new BarButtonItem(QString(kShowAllTitle), BarButtonItem::Style::Done, this);
    auto* trailing = new BarButtonItem(BarButtonItem::SystemItem::FixedSpace, this);
    trailing->setWidth(kTrailingSpace);

    // Centres the title and rounds to a whole pixel: a width of 1024 gives 512 - 170 = 342. The
    // two flexible side margins below keep it centred when the bar is resized.
    groupTitleButton_ = new Button(
        QRect(int(std::nearbyint(width / 2.0 - kTitleWidth / 2.0)), kTitleY, kTitleWidth, kTitleHeight), this);
    groupTitleButton_->setTitle(QStringLiteral("Group Name"));
    groupTitleButton_->setTitleFont(Fonts::boldSystem(20));
    groupTitleButton_->setTitleColor(kTitleColor);
    groupTitleButton_->setTitleShadowColor(Qt::white);
    groupTitleButton_->setTitleShadowOffset(QPointF(0, 1));
    Autoresizing::setMask(groupTitleButton_,
        Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleBottomMargin);
    setItems({leading, startChannelButton_, saveButton_, flexible, showAllButton_, trailing}, false);
}

void GroupToolbar::draw(QPainter& painter)
{
    painter.fillRect(rect(), kTint);
    // Without antialiasing the line fills exactly one pixel row, the last one inside the bar at
    // height() - 1.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kBottomLine);
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
