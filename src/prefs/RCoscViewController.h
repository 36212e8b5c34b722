#pragma once

#include "prefs/PrefsTableViewController.h"

// "OSC Input": OSC input on and off, its UDP port, the flip of the OSC play faders, and where
// the console receives OSC (its service name and address, each with the port). One row a
// section; the console sends no OSC, so no feedback row is shown.
class RCoscViewController : public PrefsTableViewController, public TextFieldDelegate {
    Q_OBJECT
public:
    static const QString kDefaultPort;

    explicit RCoscViewController(QObject* parent = nullptr);

    TextField* textField() const { return textField_; }
    QString addresses() const { return addresses_; }

    int numberOfSections() const override { return 3; }
    int numberOfRows(int) const override { return 1; }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    QString titleForFooter(int section) const override;

    bool textFieldShouldReturn(TextField* field) override;

    void viewWillAppear(bool animated) override;

private:
    // Where OSC arrives, from the console's service name and network address.
    void resolveAddresses();
    void enableOSC(bool on);

    QPointer<TextField> textField_;
    QString addresses_;
};
