#pragma once

#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"

// The content of the rename pop-up: one name field on the grouped-table background. Its
// owners set the field's text and delegate and check the name themselves.
class PopUpTextFieldViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 100;

    explicit PopUpTextFieldViewController(QObject* parent = nullptr);

    TextField* nameField();
    void setNameField(TextField* field) { nameField_ = field; }
    QSize contentSizeForViewInPopover() const override;

protected:
    void loadView() override;

private:
    TextField* nameField_ = nullptr;
};
