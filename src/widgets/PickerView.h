#pragma once

#include "platform/uikit/View.h"
#include "widgets/WheelSpin.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Spinning wheels side by side, each a column of titled rows with the chosen row in the
// middle band. The wheel under a drag follows the finger and, flicked, spins on until it
// comes to rest on a row; a tap above or below the band spins it by one. Every turn the
// operator makes emits didSelectRow once the wheel has come to rest on a new row.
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
    // The row under the band, also while the wheel spins.
    int selectedRow(int component) const { return wheels_.at(size_t(component))->row(); }
    bool isSpinning(int component) const { return wheels_.at(size_t(component))->isSpinning(); }
    // Turns the wheel at once, without reporting it.
    void selectRow(int row, int component);

signals:
    void didSelectRow(int row, int component);

protected:
    void draw(QPainter& painter) override;
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

private:
    int componentAt(double x) const;
    int componentLeft(int component) const;
    void landed(int component, int row);

    std::vector<Component> components_;
    std::vector<std::unique_ptr<WheelSpin>> wheels_;
    // The row each wheel last reported (or was set to).
    std::vector<int> reported_;
    QPointF pressedAt_;
    int touched_ = -1;
    bool dragging_ = false;
};
