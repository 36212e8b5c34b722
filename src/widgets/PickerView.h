#pragma once

#include "platform/uikit/View.h"

#include <QString>

#include <functional>
#include <vector>

// Spinning wheels side by side, each a column of titled rows with the chosen row in the
// middle band. A drag turns the wheel under it by whole rows; a tap above or below the band
// turns it by one. Every turn the operator makes emits didSelectRow.
class PickerView : public View {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kNaturalHeight = 216;

    struct Component {
        int rows = 0;
        int width = 0;
        std::function<QString(int row)> title;
    };

    explicit PickerView(std::vector<Component> components, QWidget* parent = nullptr);

    int numberOfComponents() const { return int(components_.size()); }
    int selectedRow(int component) const { return selected_.at(size_t(component)); }
    // Turns the wheel without reporting it.
    void selectRow(int row, int component);

signals:
    void didSelectRow(int row, int component);

protected:
    void draw(QPainter& painter) override;
    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

private:
    int componentAt(double x) const;
    int componentLeft(int component) const;

    std::vector<Component> components_;
    std::vector<int> selected_;
    QPointF pressedAt_;
};
