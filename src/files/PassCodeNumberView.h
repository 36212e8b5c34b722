#pragma once

#include "platform/uikit/View.h"

#include <array>

// The pairing code: four digits in boxes under "Pass-code", with the instructions below.
class PassCodeNumberView : public View {
    Q_OBJECT
public:
    static constexpr std::array<int, 4> kDigitX{35, 111, 187, 263};
    static constexpr std::array<int, 4> kBoxX{13, 89, 165, 241};

    explicit PassCodeNumberView(const QRect& frame, QWidget* parent = nullptr);

    // The four digits of the code (a shorter code leaves the rest empty).
    void setCode(const QString& code);
    QString code() const { return code_; }
    QString descText() const { return descText_; }

protected:
    void draw(QPainter& painter) override;

private:
    QString code_;
    QString descText_;
};
