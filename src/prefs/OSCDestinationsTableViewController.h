#pragma once

#include "platform/net/ServiceBrowser.h"
#include "platform/uikit/TextField.h"
#include "prefs/OSCDestinationChoice.h"
#include "prefs/PrefsTableViewController.h"

#include <memory>

// "Feedback": where OSC feedback goes. The "Enabled" switch, the port and address typed in,
// and the OSC hosts found on the network, one of which a tap picks.
class OSCDestinationsTableViewController : public PrefsTableViewController, public TextFieldDelegate {
    Q_OBJECT
public:
    explicit OSCDestinationsTableViewController(QObject* parent = nullptr);

    // A service that resolved; the console's own address is left out.
    void serviceDidResolve(const OSCDestinationChoice::Host& host, const QString& ownAddress);
    void serviceDidDisappear(const QString& name, const QString& hostName);

    // The OSC services on the network are searched for while the screen is shown.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const OSCDestinationChoice& choice() const { return choice_; }
    TextField* portField() const { return portField_; }
    TextField* addressField() const { return addressField_; }

    int numberOfSections() const override { return 2; }
    int numberOfRows(int section) const override { return choice_.numberOfRows(section); }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    QString titleForFooter(int section) const override { return choice_.footer(section); }
    bool canSelectRow(int section, int) const override { return section == 1; }
    void didSelectRow(int section, int row) override;

    bool textFieldShouldReturn(TextField* field) override;
    // Leaving the port field (a click elsewhere, the popover closing) commits it as Return
    // does, as the tablet commits it when its keyboard goes down.
    void textFieldDidEndEditing(TextField* field) override;

private:
    // Rebuilds the rows unless a field holds typed text not yet stored, which a rebuild would
    // lose. A field can hold the focus without anything typed, and the hosts must still show.
    void reloadUnlessEditing();
    bool commitPort(const QString& typed);
    bool commitAddress();

    void startBrowsing();

    OSCDestinationChoice choice_;
    std::unique_ptr<ServiceBrowser> browser_;
    QPointer<TextField> portField_;
    QPointer<TextField> addressField_;
};
