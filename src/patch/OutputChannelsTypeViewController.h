#pragma once

#include "platform/uikit/TextField.h"
#include "show/ShowTypes.h"
#include "widgets/TableViewController.h"

#include <QPointer>

#include <memory>

class AlertScreen;
class KVDMXChannel;

// Receives the type chosen in the channel type picker: the channel, the row and the value
// the constant row's field holds.
class OutputChannelsTypeDelegate {
public:
    virtual ~OutputChannelsTypeDelegate() = default;
    virtual void setChannelType(const std::shared_ptr<KVDMXChannel>& channel, int row, int value) = 0;
};

// The channel type picker: the fifteen channel types in the order of the track's fixture
// type, a check mark on the channel's type, and on the constant row a value field that
// commits a fixed value 0 to 255. It stays open after a choice.
class OutputChannelsTypeViewController : public TableViewController, private TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr QSize kSize{260, 220};
    static constexpr QRect kValueFieldFrame{172, 7, 50, 30};

    explicit OutputChannelsTypeViewController(AlertScreen& alerts, QObject* parent = nullptr);

    // The channel of the track whose type is shown and set; the track's fixture type fixes
    // the row order.
    void setRepresentedItem(const TrackPtr& track, const std::shared_ptr<KVDMXChannel>& channel);
    std::shared_ptr<KVDMXChannel> representedItem() const { return representedItem_; }
    void setDelegate(OutputChannelsTypeDelegate* delegate) { delegate_ = delegate; }

    // The constant row's value field, once that row was built.
    TextField* textField() const { return textField_; }
    void selectRow(int row);
    // Commits the value field as the Done key does.
    bool endKeyboardInput();
    // Brings the row of the channel's type into view; the opener calls it again once the
    // popover has given the picker its final, shorter height.
    void scrollToCurrentType();

protected:
    void viewDidLoad() override;

private:
    int numberOfSections() const override { return 1; }
    int numberOfRows(int section) const override;
    TableViewCell* cellForRow(int section, int row) override;
    bool canSelectRow(int section, int row) const override;
    void didSelectRow(int section, int row) override;
    bool textFieldShouldChangeCharacters(
        TextField* field, int position, int length, const QString& replacement) override;
    bool textFieldShouldReturn(TextField* field) override;

    int fixtureType() const;
    bool isConstantRow(int row) const;
    void addValueField(TableViewCell* cell);

    AlertScreen& alerts_;
    TrackPtr track_;
    std::shared_ptr<KVDMXChannel> representedItem_;
    OutputChannelsTypeDelegate* delegate_ = nullptr;
    QPointer<TextField> textField_;
    bool valueFieldShown_ = false;
};
