#pragma once

#include "prefs/PrefsTableViewController.h"

// "OSC Input": OSC input on and off, its UDP port, the flip of the OSC play faders, and
// where feedback goes, where the console receives OSC (its service name and address, each with the port).
class RCoscViewController : public PrefsTableViewController, public TextFieldDelegate {
    Q_OBJECT
public:
    static const QString kDefaultPort;

    explicit RCoscViewController(QObject* parent = nullptr);

    TextField* textField() const { return textField_; }
    QString addresses() const { return addresses_; }

    int numberOfSections() const override { return 3; }
    // The input port, then the row that opens where feedback goes.
    int numberOfRows(int section) const override { return section == 1 ? 2 : 1; }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    QString titleForFooter(int section) const override;
    bool canSelectRow(int section, int row) const override { return section == 1 && row == 1; }
    void didSelectRow(int section, int row) override;

    bool textFieldShouldReturn(TextField* field) override;

    void viewWillAppear(bool animated) override;

private:
    // Where OSC arrives, from the console's service name and network address.
    void resolveAddresses();
    void enableOSC(bool on);
    TableViewCell* feedbackCell() const;

    QPointer<TextField> textField_;
    QString addresses_;
};
