#pragma once

#include "cues/CuePictureFiles.h"
#include "cues/DataCache.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/ViewController.h"

#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class BarButtonItem;
class Label;
class ScrollView;
class ThumbnailsTableViewCell;

// The pictures of the images folder as square thumbnails, four to a row. Outside editing a tap
// hands the file's full path to the opener; in editing a tap asks to delete the file. The
// thumbnails are made once, kept as files and held in a small cache keyed by item index.
class ImagesFolderBrowserController : public ViewController, private AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kCacheCapacity = 24;
    static constexpr QSize kViewSize{320, 432};

    explicit ImagesFolderBrowserController(CuePictureFiles pictures);
    ~ImagesFolderBrowserController() override;

    void setDelegate(std::function<void(const QString& path)> chose) { chose_ = std::move(chose); }
    QSize contentSizeForViewInPopover() const override { return kViewSize; }
    void viewWillAppear(bool animated) override;

    void editSavedFiles();
    void finishEditSavedFiles();
    bool isEditing() const { return editing_; }
    // Item n = 4 × row + slot.
    void thumbsTableViewCellDidSelectIndex(int row, int slot);
    QImage getImageFromCacheAtIndex(int index);

    const QStringList& items() const { return items_; }
    ThumbnailsTableViewCell* row(int index) const { return rows_.at(size_t(index)); }
    int numberOfRows() const { return int(rows_.size()); }
    Label* emptyLabel() const { return emptyLabel_; }
    BarButtonItem* editButton() const { return editButton_; }

protected:
    void loadView() override;

private:
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    void listFolder();
    void reloadData();
    void showEmpty();
    void resetCache();

    CuePictureFiles pictures_;
    std::function<void(const QString&)> chose_;
    std::unique_ptr<DataCache<QImage>> imageCache_;
    QStringList items_;
    ScrollView* tableView_ = nullptr;
    std::vector<ThumbnailsTableViewCell*> rows_;
    Label* emptyLabel_ = nullptr;
    BarButtonItem* editButton_ = nullptr;
    BarButtonItem* doneButton_ = nullptr;
    bool editing_ = false;
    QString objectToDelete_;
    std::shared_ptr<AlertView> deleteAlert_;
};
