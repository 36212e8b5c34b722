#pragma once

#include "platform/uikit/View.h"

class Button;
class Label;

// The paired computer's name on its plate, with the unpair button and the instructions.
class FileTransferPairedView : public View {
    Q_OBJECT
public:
    static constexpr QLatin1String kPlaceholder{"Mac-Pro"};

    explicit FileTransferPairedView(const QRect& frame, QWidget* parent = nullptr);

    Label* machineLabel() const { return machineLabel_; }
    Button* unpairButton() const { return unpairButton_; }

protected:
    void draw(QPainter& painter) override;

private:
    Label* machineLabel_;
    Button* unpairButton_;
    QString descText_;
};
