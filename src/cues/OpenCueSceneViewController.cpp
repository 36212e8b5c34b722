/*
 * Lays out a scroll view by hand in two sections: section 0 has two rows that post a request for a
 * new cue, section 1 one row per entry of the shared cue list. A tap reaches didSelectRow through
 * a button laid over the cell; it changes marks or passes cues to the delegate, then has
 * reloadData rebuild the whole list, so that checkmarks, icons and enabled states are read afresh
 * instead of patched. The marks live in the cues and are reached through marks_, which works on
 * the same list as items_.
 */
#include "cues/OpenCueSceneViewController.h"

#include "platform/foundation/DataHome.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TableViewCell.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/ScrollContent.h"

namespace {
const QColor kGroupedBackground(197, 204, 212);
constexpr int kInset = 10;
constexpr int kImageSize = 48;
constexpr int kNewRowFontSize = 15;
constexpr int kNewRowIndent = 18;
constexpr int kHeaderFontSize = 17;

QString localized(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}

// The row picture of a cue without its own: by the way it was recorded.
QString defaultImageFor(const QTXOstrellaCue& cue)
{
    // A cue without a type counts as 0. The FromTracks test runs first, so it wins even if its
    // value also lies within 1 to 3; a type that matches neither test gives an empty image name.
    const int type = cue.cueType().value_or(0);
    if (type == QTXOstrellaCue::FromTracks)
        return QStringLiteral("coverflow_tracks_tv.png");
    return type >= 1 && type <= 3 ? QStringLiteral("coverflow_input_tv.png") : QString();
}
} // namespace

// The cue's rounded 48-point thumbnail, made once from its picture; the default without one.
Image OpenCueSceneViewController::rowPicture(const QTXOstrellaCue& cue) const
{
    // Two cases end in a null thumbnail and so in the default image: a cue without a picture, and
    // a picture from which no thumbnail could be made.
    const QImage thumbnail = CuePictureFiles::hasPicture(cue) ? pictures_.roundThumbnail(cue) : QImage();
    return thumbnail.isNull() ? Image::named(defaultImageFor(cue)) : Image(thumbnail);
}

// The list is held by reference, here and in marks_, so it must outlive this controller, including
// the destructor, which still clears marks in it.
OpenCueSceneViewController::OpenCueSceneViewController(CueList& items, std::function<int()> trackCount)
    : items_(items)
    , pictures_(DataHome::standard())
    , marks_(items)
    , trackCount_(std::move(trackCount))
{
    addButton_ = new BarButtonItem(localized("Add"), BarButtonItem::Style::Bordered, this);
    addButton_->setEnabled(false);
    navigationItem().setLeftBarButtonItem(addButton_);
    connect(addButton_, &BarButtonItem::triggered, this, [this] {
        // Without a delegate there is nothing to take: didSelectRow then marks no cue, and the
        // button stays disabled as set above.
        if (addCues_)
            addCues_(marks_.takeMarked());
        // Turned off by hand, because otherwise only a tap on a cue row updates the button.
        addButton_->setEnabled(false);
        reloadData();
    });
}

OpenCueSceneViewController::~OpenCueSceneViewController()
{
    // Marks live in the cues; closing the list drops them.
    marks_.clearMarks();
}

void OpenCueSceneViewController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kSize));
    root->setBackgroundColor(kGroupedBackground);
    tableView_ = new ScrollView(root->bounds(), root);
    // The list ends where the popover's content ends, under the navigation bar, so that its
    // last rows can be scrolled into reach.
    tableView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    tableView_->show();
    setView(root);
    reloadData();
}

void OpenCueSceneViewController::reloadData()
{
    // A reload may be asked for before the view is loaded; loadView fills the list itself once the
    // scroll view exists.
    if (!tableView_)
        return;
    // The reload often runs inside the tap of a button in one of these rows, so the old rows must
    // survive this call; deleting them at once would destroy the sender during its own signal.
    ScrollContent::removeLater(*tableView_);
    View* content = tableView_->contentView();
    // These vectors only point at cells that the content view owns, so they are emptied together
    // with it; otherwise cellForRow would hand out cells of the old list.
    newRows_.clear();
    cueRows_.clear();
    // The running top edge of the next row. The new-cue rows sit at 10 and 58, the header at 116
    // and the first cue at 152; with three cues the rows end at 329 and the content is 339 high.
    int top = kInset;
    for (int row = 0; row < 2; ++row, top += kNewRowHeight)
        newRows_.push_back(makeNewCueRow(row, top));
    top += kInset;
    auto* header = new Label(QRect(2 * kInset, top, kSize.width() - 4 * kInset, kHeaderHeight), content);
    header->setFont(Fonts::boldSystem(kHeaderFontSize));
    header->setText(localized("Select Cues"));
    header->show();
    top += kHeaderHeight;
    for (int row = 0; row < int(items_.size()); ++row, top += kCueRowHeight)
        cueRows_.push_back(makeCueRow(row, top));
    if (items_.empty()) {
        auto* footer = new Label(QRect(2 * kInset, top, kSize.width() - 4 * kInset, kHeaderHeight), content);
        footer->setTextAlignment(Qt::AlignCenter);
        footer->setText(localized("No cues found"));
        footer->show();
        top += kHeaderHeight;
    }
    tableView_->setContentSize(QSize(kSize.width(), top + kInset));
}

TableViewCell* OpenCueSceneViewController::makeNewCueRow(int row, int top)
{
    auto* cell = new TableViewCell(QRect(kInset, top, kSize.width() - 2 * kInset, kNewRowHeight),
        QStringLiteral("OpenNewViewCell"), tableView_->contentView());
    // A disabled row is only drawn differently; it still gets a tap target, and didSelectRow turns
    // the tap away.
    const bool enabled = isRowEnabled(0, row);
    const char* image = row == 0 ? (enabled ? "addcue_tracks_24.png" : "addcue_tracks_disabled_24.png")
                                 : (enabled ? "addcue_record_24.png" : "addcue_record_disabled_24.png");
    auto* icon = new ImageView(Image::named(QString::fromLatin1(image)), cell->contentView());
    icon->setFrame(QRect(kNewRowIndent, (kNewRowHeight - 24) / 2, 24, 24));
    icon->show();
    Label* text = cell->textLabel();
    text->setFont(Fonts::boldSystem(kNewRowFontSize));
    text->setTextColor(enabled ? Qt::black : Qt::gray);
    text->setText(localized(row == 0 ? "From Current Tracks" : "Record Input"));
    // The icon ends at 42 and the text starts at 52. In the 300-point cell it is 238 wide, which
    // leaves 10 points at the right edge.
    text->setFrame(QRect(kNewRowIndent + 34, 0, cell->width() - kNewRowIndent - 44, kNewRowHeight));
    addTapTarget(cell, 0, row);
    cell->show();
    return cell;
}

TableViewCell* OpenCueSceneViewController::makeCueRow(int row, int top)
{
    const QTXOstrellaCue& cue = *items_[size_t(row)];
    auto* cell = new TableViewCell(QRect(kInset, top, kSize.width() - 2 * kInset, kCueRowHeight),
        QStringLiteral("OpenViewCell"), tableView_->contentView());
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    auto* picture = new ImageView(rowPicture(cue), cell->contentView());
    picture->setFrame(QRect(6, (kCueRowHeight - kImageSize) / 2, kImageSize, kImageSize));
    picture->show();
    // The accessory first: setting it lays the text out again at the cell's default inset,
    // over the picture.
    cell->setAccessoryType(
        cue.addToStackFlag() ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::None);
    Label* text = cell->textLabel();
    text->setFont(Fonts::boldSystem(kNewRowFontSize + 2));
    text->setText(cue.name().value_or(QString()));
    // The picture ends at 54 and the text runs from 64 to 260, so that a long name stays clear of
    // the checkmark in the last 40 points.
    text->setFrame(QRect(kImageSize + 16, 0, cell->width() - kImageSize - 56, kCueRowHeight));
    addTapTarget(cell, 1, row);
    cell->show();
    return cell;
}

// Called after the cell's other views are made, so the button lies over them and takes taps across
// the whole cell. The row number is fixed in the handler and stays right because a reload makes
// new buttons.
void OpenCueSceneViewController::addTapTarget(TableViewCell* cell, int section, int row)
{
    auto* target = new Button(cell->bounds(), cell);
    target->setTrackingSlop(0);
    connect(target, &Control::touchUpInside, this, [this, section, row] { didSelectRow(section, row); });
    target->show();
}

// Gives null for a row out of range or before the first load. The cell is good only until the next
// reloadData.
TableViewCell* OpenCueSceneViewController::cellForRow(int section, int row) const
{
    const auto& rows = section == 0 ? newRows_ : cueRows_;
    return row >= 0 && row < int(rows.size()) ? rows[size_t(row)] : nullptr;
}

// Worked out from the current track count and settings on each call, so a row's look is as old as
// the last reload while a tap is judged by the present state. A missing track counter counts as no
// tracks.
bool OpenCueSceneViewController::isRowEnabled(int section, int row) const
{
    if (section != 0)
        return true;
    if (row == 0)
        return SelectCuesList::fromTracksEnabled(trackCount_ ? trackCount_() : 0);
    const UserDefaults& settings = UserDefaults::standard();
    return SelectCuesList::recordInputEnabled(
        settings.boolForKey(SettingsKey::NodeInputEnabled), settings.boolForKey(SettingsKey::NodeEnabled));
}

void OpenCueSceneViewController::didSelectRow(int section, int row)
{
    if (!isRowEnabled(section, row))
        return;
    if (section == 0) {
        // The controller appends the new cue to the show's list before the post returns.
        NotificationCenter::defaultCenter().post(row == 0 ? NotificationName::BuildCueSceneForTracksWithDefaultName
                                                          : NotificationName::BuildCueSceneFromInput);
        if (addCues_)
            addCues_(marks_.takeNewest());
    } else if (addCues_) {
        // The result of the toggle decides whether "Add" can be pressed.
        addButton_->setEnabled(marks_.toggle(row));
    }
    // Needed after both kinds of tap: a new cue needs a row of its own, and a toggled one needs
    // its checkmark redrawn.
    reloadData();
}
