/*
 * Builds a list row from a name label and a value box, paints its image directly, and turns
 * touches into either a tap or a menu request. A touch selects the row and starts the hold
 * watcher; a release under the finger while it still watches emits tapped(), and a completed hold
 * posts the menu topic with the cell as its object. setContent supplies what is shown and also the
 * item that decides whether touches count.
 */
#include "mixer/OutputItemTableCell.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "show/QTXOstrellaOutTrack.h"

#include <QPainter>

namespace {
// Insets are measured from the right edge of the 320-point frame. The box starts at 232 and is 59
// wide, the label starts at 242 and is 39 wide, so both centre on 261.5.
constexpr int kBoxRightInset = 88;
constexpr int kBoxTop = 14;
constexpr int kBoxHeight = 35;
constexpr int kLabelRightInset = 78;
constexpr QRect kNameFrame{52, 1, 171, 60};
constexpr QRect kImageFrame{8, 15, 32, 32};
constexpr int kNameFontSize = 20;
constexpr int kPowerFontSize = 14;
constexpr double kEditAnimationSeconds = 0.3;
const QColor kDimmedText(128, 128, 128);
} // namespace

OutputItemTableCell::OutputItemTableCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(kFrame, reuseIdentifier, parent)
{
    const int width = kFrame.width();
    powerImageView_ = new ImageView(Image::named(QStringLiteral("powerbox_black_tablecell.png")), contentView());
    View::setFrameOf(powerImageView_, QRect(width - kBoxRightInset, kBoxTop, kBoxWidth, kBoxHeight));
    powerLabel_ = new Label(QRect(width - kLabelRightInset, 17, 39, 27), contentView());
    // Placeholder text, as with the name below, until setContent fills the row.
    powerLabel_->setText(QStringLiteral("255"));
    powerLabel_->setFont(Fonts::boldSystem(kPowerFontSize));
    powerLabel_->setTextColor(Qt::white);
    powerLabel_->setTextAlignment(Qt::AlignCenter);
    nameLabel_ = new Label(kNameFrame, contentView());
    nameLabel_->setText(QStringLiteral("Track"));
    nameLabel_->setFont(Fonts::boldSystem(kNameFontSize));
    nameLabel_->setTextColor(Qt::black);
    nameLabel_->setHighlightedTextColor(Qt::white);
    setAccessoryType(AccessoryType::DisclosureIndicator);
}

void OutputItemTableCell::setContent(const TrackListRowContent& content, const TrackItem& item)
{
    representedItem_ = item;
    nameLabel_->setText(content.name);
    nameLabel_->setTextColor(content.dimmed ? kDimmedText : QColor(Qt::black));
    powerLabel_->setText(content.value);
    imageName_ = content.imageName;
    dimmed_ = content.dimmed;
    // The image is painted in draw() and not held by a child view, so a new image name needs a
    // repaint.
    update();
}

void OutputItemTableCell::setEditing(bool editing, bool animated)
{
    QRect box = powerImageView_->geometry();
    // The left edge stays in place, so the box closes towards the left and opens again to its full
    // width.
    box.setWidth(editing ? 0 : kBoxWidth);
    Animation(animated ? kEditAnimationSeconds : 0).frame(powerImageView_, box).commit();
    // While editing, the list's reorder grip takes the place of the disclosure arrow.
    setAccessoryType(editing ? AccessoryType::None : AccessoryType::DisclosureIndicator);
}

// Rows of a sound track take no touches: no selection and no menu.
bool OutputItemTableCell::takesTouches() const
{
    // An item that is not a track, such as a group, takes touches, and so does a track without a
    // fixture type, which counts as Intensity.
    auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(representedItem_);
    return !track || track->fixtureType().value_or(QTXOstrellaOutTrack::Intensity) != QTXOstrellaOutTrack::SoundControl;
}

void OutputItemTableCell::touchesBegan(const Touches&)
{
    if (!takesTouches())
        return;
    setSelected(true, false);
    holdWatcher_.start([this] { launchMenuController(); });
}

void OutputItemTableCell::touchesEnded(const Touches& touches)
{
    if (!takesTouches())
        return;
    // Read before the hold is abandoned below, because the result depends on the watcher still
    // running.
    const bool released = holdWatcher_.isWatching() && isUnder(touches.front());
    holdWatcher_.abandon();
    holdWatcher_.dropTouchDownTime();
    // After a tap the row stays selected; any other release clears the highlight set in
    // touchesBegan.
    if (released)
        emit tapped();
    else
        setSelected(false, false);
}

void OutputItemTableCell::touchesCancelled(const Touches&)
{
    holdWatcher_.abandon();
    setSelected(false, false);
}

void OutputItemTableCell::launchMenuController()
{
    setSelected(false, false);
    holdWatcher_.dropTouchDownTime();
    // The topic comes from a virtual call, so a group's row asks for its own menu through this
    // same path.
    NotificationCenter::defaultCenter().post(launchMenuName(), static_cast<QObject*>(this));
}

void OutputItemTableCell::draw(QPainter& painter)
{
    TableViewCell::draw(painter);
    // The image goes over the base drawing; a row without an image name skips it.
    if (!imageName_.isEmpty())
        Image::named(imageName_).draw(painter, kImageFrame);
}
