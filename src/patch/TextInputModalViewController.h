#pragma once

#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"

#include <functional>

// A one-field screen for a new name. Return with at least one character asks its presenter to
// close it (the field then holds the name, blanks and all); an empty field is refused.
class TextInputModalViewController : public ViewController, private TextFieldDelegate {
    Q_OBJECT
public:
    explicit TextInputModalViewController(QObject* parent = nullptr);

    // Who showed the screen closes it.
    void setDismiss(std::function<void()> dismiss) { dismiss_ = std::move(dismiss); }
    TextField* textField();
    bool textFieldShouldReturn(TextField* field) override;

protected:
    void loadView() override;

private:
    TextField* textField_ = nullptr;
    std::function<void()> dismiss_;
};
