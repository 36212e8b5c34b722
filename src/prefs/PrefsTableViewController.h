#pragma once

#include "platform/uikit/TextField.h"
#include "widgets/TableViewController.h"

#include <QPointer>

#include <functional>

class Label;
class PrefsSwitch;
class TableViewCell;

// The base of the settings and status screens: a table screen that reloads as it appears,
// with the settings rows. A value field takes what is typed on Return; leaving the screen (by
// its back button or by its popover or sheet closing) drops the typing unless the screen made
// the field one that commits on leaving, as hiding the keyboard commits it on the tablet.
class PrefsTableViewController : public TableViewController {
    Q_OBJECT
public:
    static constexpr QSize kContentSize{320, 480};

    explicit PrefsTableViewController(QObject* parent = nullptr);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    // A row with a switch showing `on`, whose taps call `changed` with the new state.
    static TableViewCell* switchCell(const QString& title, bool on, std::function<void(bool)> changed);
    // A row with a blue, right-aligned value field; the screen is its delegate.
    TableViewCell* fieldCell(const QString& title, const QString& text, QPointer<TextField>& field,
        TextFieldDelegate* delegate, int fieldWidth = 145);
    // Leaving the screen confirms what was typed into `field` and not yet confirmed, as Return
    // would.
    void confirmsOnLeaving(TextField* field);
    // Shows an alert with one "OK" button; both texts go through the strings table.
    static void showAlert(const QString& title, const QString& message = {});

private:
    QList<QPointer<TextField>> valueFields_;
};
