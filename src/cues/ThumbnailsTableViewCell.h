#pragma once

#include "platform/uikit/TableViewCell.h"

#include <array>
#include <functional>

class Button;

// One row of the images folder browser: four square thumbnail buttons side by side. A tap on
// one reports its slot (0 to 3).
class ThumbnailsTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kSlots = 4;
    static constexpr int kRowHeight = 79;
    static constexpr int kThumbSize = 75;
    static constexpr int kGap = 4;
    static constexpr QPoint kThumbOrigin{4, 0};

    ThumbnailsTableViewCell(const QRect& frame, QWidget* parent = nullptr);

    Button* thumbnail(int slot) const { return thumbnails_[size_t(slot)]; }
    void setSelectedSlot(std::function<void(int slot)> selected) { selected_ = std::move(selected); }

protected:
    void layoutSubviews() override;
    // The browser's rows have no separator line and are never drawn selected.
    void draw(QPainter&) override {}

private:
    void layoutThumbViews();

    std::array<Button*, kSlots> thumbnails_{};
    std::function<void(int)> selected_;
};
