#pragma once

#include "mixer/TrackListRowContent.h"
#include "platform/foundation/Topic.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/TableViewCell.h"

#include <QLatin1String>

class ImageView;
class Label;

// A row of the tracks list for one track: its image, name and value in a box. Held for
// 0.75 s it asks for the edit menu (a sound track's row takes no touches at all); in edit
// mode the value box narrows away.
class OutputItemTableCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr QRect kFrame{0, 0, 320, 44};
    static constexpr int kRowHeight = 62;
    static constexpr double kMenuHoldSeconds = 0.75;
    static constexpr int kBoxWidth = 59;
    static constexpr Topic<QObject*> kLaunchMenu{"LaunchMenuControllerFromOutputTableView"};

    explicit OutputItemTableCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    void setContent(const TrackListRowContent& content, const TrackItem& item);
    const TrackItem& representedItem() const { return representedItem_; }
    Label* nameLabel() const { return nameLabel_; }
    Label* powerLabel() const { return powerLabel_; }
    ImageView* powerImageView() const { return powerImageView_; }
    void setEditing(bool editing, bool animated);

    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

signals:
    // A tap released before the hold: the row is chosen.
    void tapped();

protected:
    virtual Topic<QObject*> launchMenuName() const { return kLaunchMenu; }
    virtual bool takesTouches() const;
    HoldWatcher& holdWatcher() { return holdWatcher_; }
    void draw(QPainter& painter) override;

private:
    void launchMenuController();

    Label* nameLabel_ = nullptr;
    Label* powerLabel_ = nullptr;
    ImageView* powerImageView_ = nullptr;
    TrackItem representedItem_;
    QString imageName_;
    bool dimmed_ = false;
    HoldWatcher holdWatcher_{kMenuHoldSeconds};
};
