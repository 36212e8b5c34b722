#pragma once

#include <QColor>

class QWidget;

// A border drawn along the edge of a view, over its content, as the learn look marks the
// controls of mixer columns: a width of 0 draws nothing.
namespace LayerBorder {
void set(QWidget* view, const QColor& color, double width, double cornerRadius);
// The border a view shows now (width 0 when it has none).
double width(const QWidget* view);
QColor color(const QWidget* view);
double cornerRadius(const QWidget* view);
} // namespace LayerBorder
