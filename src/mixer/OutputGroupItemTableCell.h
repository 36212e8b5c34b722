#pragma once

#include "mixer/OutputItemTableCell.h"

// A row of the tracks list for a group: its track count in a lighter box, which turns blue
// on white while the row is selected. A moving finger never opens the menu.
class OutputGroupItemTableCell : public OutputItemTableCell {
    Q_OBJECT
public:
    static constexpr Topic<QObject*> kLaunchMenu{"LaunchMenuControllerFromOutputGroupTableView"};

    explicit OutputGroupItemTableCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    void setSelected(bool selected, bool animated) override;
    void touchesMoved(const Touches& touches) override;

protected:
    Topic<QObject*> launchMenuName() const override { return kLaunchMenu; }
    bool takesTouches() const override { return true; }
};
