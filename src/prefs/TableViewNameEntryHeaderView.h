#pragma once

#include "platform/uikit/ViewController.h"

#include <QPointer>

class Button;
class TextField;

// The name entry at the top of a list: a one-line field and its button.
class TableViewNameEntryHeaderView : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{300, 54};

    explicit TableViewNameEntryHeaderView(QObject* parent = nullptr);

    TextField* nameField();
    Button* addButton();

protected:
    void loadView() override;

private:
    QPointer<TextField> nameField_;
    QPointer<Button> addButton_;
};
