#pragma once

#include "platform/uikit/View.h"

#include <QColor>
#include <QFont>
#include <QString>

// A caption turned a quarter turn so that it reads upwards, for the side of a graph.
class TurnedLabel : public View {
    Q_OBJECT
public:
    // `frame` is the upright box the turned text fills.
    TurnedLabel(const QRect& frame, const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setFont(const QFont& font);
    void setTextColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
    QColor textColour_ = Qt::black;
};
