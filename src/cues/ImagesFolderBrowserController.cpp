/*
 * Shows the pictures of a folder as rows of thumbnail buttons and either reports the one tapped
 * or, in edit mode, deletes it after a confirmation. The file list is the source for everything
 * shown: a slot's position gives an index into it, and the same index keys the thumbnail cache.
 * Whatever changes the list or the mode is followed by a rebuild of the rows. Deletion spans two
 * calls, with the chosen path kept in between while the alert is open.
 */
#include "cues/ImagesFolderBrowserController.h"

#include "cues/ThumbnailsTableViewCell.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ScrollView.h"

#include <QFile>

namespace {
const QString kEditTitle = QStringLiteral("Edit");
const QString kDoneTitle = QStringLiteral("Done");
const QString kEmptyText = QStringLiteral("No files found");
const QString kConfirmDeleteTitle = QStringLiteral("Confirm Delete");
const QString kDeleteMark = QStringLiteral("delete_mixer.png");
constexpr int kDeleteAlertTag = 10001;
constexpr int kOKButtonIndex = 1;
constexpr int kTopInset = 4;
constexpr int kEmptyLabelHeight = 40;

QString text(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}
} // namespace

ImagesFolderBrowserController::ImagesFolderBrowserController(CuePictureFiles pictures)
    : pictures_(std::move(pictures))
{
    resetCache();
}

ImagesFolderBrowserController::~ImagesFolderBrowserController() = default;

void ImagesFolderBrowserController::loadView()
{
    tableView_ = new ScrollView(QRect(QPoint(), kViewSize));
    tableView_->setBackgroundColor(Qt::white);
    setView(tableView_);
    editButton_ = new BarButtonItem(text(kEditTitle), BarButtonItem::Style::Plain, this);
    // Both buttons are made once and take turns in the navigation bar, so switching modes only
    // swaps them.
    doneButton_ = new BarButtonItem(text(kDoneTitle), BarButtonItem::Style::Done, this);
    connect(editButton_, &BarButtonItem::triggered, this, &ImagesFolderBrowserController::editSavedFiles);
    connect(doneButton_, &BarButtonItem::triggered, this, &ImagesFolderBrowserController::finishEditSavedFiles);
    navigationItem().setRightBarButtonItem(editButton_);
}

void ImagesFolderBrowserController::viewWillAppear(bool)
{
    // Asking for the view makes sure it is loaded, since the code below uses the table and the
    // edit button.
    view();
    listFolder();
    if (items_.isEmpty())
        showEmpty();
    else
        reloadData();
}

void ImagesFolderBrowserController::listFolder()
{
    items_ = pictures_.imagesFolderItems();
}

void ImagesFolderBrowserController::resetCache()
{
    // Replacing the cache drops every entry at once; thumbnails are then fetched again as rows are
    // built.
    imageCache_ = std::make_unique<DataCache<QImage>>(kCacheCapacity);
}

// Rows are built afresh: the folder is small and a reload follows every change.
void ImagesFolderBrowserController::reloadData()
{
    for (ThumbnailsTableViewCell* cell : rows_)
        delete cell;
    rows_.clear();
    // Rounds up, so a partly filled last row still counts. If a row had 4 slots, 9 files would
    // give (9 + 3) / 4 = 3 rows, and an empty list gives none.
    const int rowCount = int((items_.size() + ThumbnailsTableViewCell::kSlots - 1) / ThumbnailsTableViewCell::kSlots);
    for (int r = 0; r < rowCount; ++r) {
        auto* cell = new ThumbnailsTableViewCell(QRect(0, kTopInset + r * ThumbnailsTableViewCell::kRowHeight,
                                                     kViewSize.width(), ThumbnailsTableViewCell::kRowHeight),
            tableView_->contentView());
        // The row number is captured by value, because the handler runs long after this loop has
        // ended.
        cell->setSelectedSlot([this, r](int slot) { thumbsTableViewCellDidSelectIndex(r, slot); });
        for (int slot = 0; slot < ThumbnailsTableViewCell::kSlots; ++slot) {
            const int index = r * ThumbnailsTableViewCell::kSlots + slot;
            Button* button = cell->thumbnail(slot);
            // In edit mode the mark lies over the thumbnail, which is the button's background;
            // outside it an empty image takes its place.
            button->setImage(editing_ ? Image::named(kDeleteMark) : Image());
            // Slots past the last file are hidden but keep their place in the row.
            button->setVisible(index < items_.size());
            if (index < items_.size())
                button->setBackgroundImage(Image(getImageFromCacheAtIndex(index)));
        }
        cell->show();
        rows_.push_back(cell);
    }
    tableView_->setContentSize(QSize(kViewSize.width(), kTopInset + rowCount * ThumbnailsTableViewCell::kRowHeight));
}

// The cache is never given an empty entry: a file that is no picture shows an empty slot.
QImage ImagesFolderBrowserController::getImageFromCacheAtIndex(int index)
{
    if (const auto cached = imageCache_->objectForKey(index))
        return *cached;
    // The value lookup gives an empty name for an index outside the list, where at would assert.
    const QImage image = pictures_.browserThumbnail(items_.value(index));
    if (!image.isNull())
        imageCache_->setObject(image, index);
    return image;
}

void ImagesFolderBrowserController::showEmpty()
{
    // With an empty list this removes the old rows and shrinks the content to the top inset.
    reloadData();
    // The label is created the first time it is needed and reused afterwards, as a child of the
    // table and not of its content.
    if (!emptyLabel_) {
        emptyLabel_ = new Label(QRect(0, kViewSize.width() / 2 - 20, kViewSize.width(), kEmptyLabelHeight), tableView_);
        emptyLabel_->setBackgroundColor(Qt::white);
        emptyLabel_->setTextColor(Qt::gray);
        emptyLabel_->setTextAlignment(Qt::AlignCenter);
        emptyLabel_->setFont(Fonts::system(17));
        emptyLabel_->setText(text(kEmptyText));
    }
    emptyLabel_->show();
    // There is nothing left to delete, so edit mode cannot be entered from here.
    editButton_->setEnabled(false);
}

void ImagesFolderBrowserController::editSavedFiles()
{
    editing_ = true;
    navigationItem().setRightBarButtonItem(doneButton_);
    reloadData();
}

void ImagesFolderBrowserController::finishEditSavedFiles()
{
    editing_ = false;
    navigationItem().setRightBarButtonItem(editButton_);
    reloadData();
}

void ImagesFolderBrowserController::thumbsTableViewCellDidSelectIndex(int row, int slot)
{
    const int index = row * ThumbnailsTableViewCell::kSlots + slot;
    // Guards the list access below, as the last row can have more slots than files.
    if (index >= items_.size())
        return;
    if (!editing_) {
        if (chose_)
            chose_(items_.at(index));
        return;
    }
    // The path is kept rather than the index, so the answer to the alert applies to the file that
    // was tapped.
    objectToDelete_ = items_.at(index);
    deleteAlert_ = AlertView::create(
        text(kConfirmDeleteTitle), QString(), this, text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)});
    deleteAlert_->setTag(kDeleteAlertTag);
    deleteAlert_->show();
}

// The cache is keyed by index, and every index after the deleted file shifts.
void ImagesFolderBrowserController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    if (alert->tag() != kDeleteAlertTag || buttonIndex != kOKButtonIndex)
        return;
    resetCache();
    // The exchange empties the kept path as it hands it over, so a later answer cannot act on the
    // same file again.
    QFile::remove(std::exchange(objectToDelete_, {}));
    listFolder();
    if (!items_.isEmpty()) {
        // Edit mode stays on while files remain, so several can be deleted in a row.
        reloadData();
        return;
    }
    // The order matters: leaving edit mode puts the edit button back in the bar, and showing the
    // empty state then disables it.
    finishEditSavedFiles();
    showEmpty();
}
