#pragma once

#include "widgets/TableViewController.h"

#include <QStringList>

#include <functional>
#include <memory>

// The second step of adding a colour changer or an X/Y track from the add menu: a short
// list of modes ("RGB" / "CMY", or "Normal" / "Fine (16-Bit)"). Choosing one hands the mode
// (the row) to the owner, which makes the track.
class AddTrackModeViewController : public TableViewController {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;

    static std::shared_ptr<AddTrackModeViewController> colorMode(std::function<void(int mode)> chosen);
    static std::shared_ptr<AddTrackModeViewController> xyMode(std::function<void(int mode)> chosen);

    AddTrackModeViewController(const QString& title, const QString& header, QStringList modes, QString reuseIdentifier,
        std::function<void(int mode)> chosen);

    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override { reloadData(); }

private:
    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return int(modes_.size()); }
    QString titleForHeader(int) const override { return header_; }
    TableViewCell* cellForRow(int section, int row) override;
    bool canSelectRow(int section, int) const override { return section == 0; }
    void didSelectRow(int section, int row) override;

    QString header_;
    QStringList modes_;
    QString reuseIdentifier_;
    std::function<void(int mode)> chosen_;
};
