#pragma once

#include "platform/uikit/TextField.h"
#include "prefs/PrefsTableViewController.h"

// "sACN Output": the universe and priority the sACN sender is built with, each typed,
// checked, stored and announced, after which the sender is made anew.
class sACNOutputOptionsTableViewController : public PrefsTableViewController, public TextFieldDelegate {
    Q_OBJECT
public:
    explicit sACNOutputOptionsTableViewController(QObject* parent = nullptr);

    TextField* universeField() const { return universeField_; }
    TextField* priorityField() const { return priorityField_; }

    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return 2; }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    bool canSelectRow(int, int) const override { return false; }

    bool textFieldShouldReturn(TextField* field) override;

private:
    QPointer<TextField> universeField_;
    QPointer<TextField> priorityField_;
};
