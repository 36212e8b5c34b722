#pragma once

#include "platform/uikit/TextField.h"
#include "prefs/ArtNetNodeChoice.h"
#include "prefs/PrefsTableViewController.h"

// "Art-Net": where Art-Net output goes. The "Unicast" switch, the address of the node
// output goes to, and the nodes found by polling, one of which a tap picks.
class LightProtocolSourcesTableViewController : public PrefsTableViewController, public TextFieldDelegate {
    Q_OBJECT
public:
    explicit LightProtocolSourcesTableViewController(QObject* parent = nullptr);

    void setInterfaces(const ArtNetNodeChoice::Nodes& nodes);
    const ArtNetNodeChoice& choice() const { return choice_; }
    TextField* textField() const { return textField_; }

    int numberOfSections() const override { return 2; }
    int numberOfRows(int section) const override { return choice_.numberOfRows(section); }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    QString titleForFooter(int section) const override { return choice_.footer(section); }
    bool canSelectRow(int section, int) const override { return section == 1; }
    void didSelectRow(int section, int row) override;

    bool textFieldShouldReturn(TextField* field) override;

private:
    // Rebuilds the rows unless the address is being typed, which a rebuild would lose.
    void reloadUnlessEditing();

    ArtNetNodeChoice choice_;
    QPointer<TextField> textField_;
};
