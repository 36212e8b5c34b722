/*
 * Pins down where the cells place their labels and a control handed to them, and how selection
 * colours the name. The cells are built directly with fixed frames and never shown, so the
 * expected numbers are plain layout arithmetic.
 */
#include "widgets/DisplayCell.h"
#include "widgets/SliderDisplayCell.h"
#include "widgets/TimeDisplayCell.h"

#include <gtest/gtest.h>

namespace {
class PageControl : public View {
    Q_OBJECT
public:
    using View::View;
};

TEST(Cells, ControlAndValuePlacement)
{
    TimeDisplayCell time(QRect(0, 0, 700, 45), TimeDisplayCell::reuseIdentifierName);
    auto* pages = new PageControl(QRect(0, 0, 50, 36));
    time.setView(pages);
    // The right edge is 386 + 160 = 546, which is 154 short of the cell's 700. The plain view
    // below ends at the same 546 but keeps its own width of 100.
    EXPECT_EQ(pages->geometry(), QRect(386, 4, 160, 36));
    EXPECT_EQ(time.valueLabel()->geometry(), QRect(548, 8, 136, 25));
    EXPECT_EQ(time.nameLabel()->geometry(), QRect(11, 9, 94, 25));

    auto* second = new View(QRect(0, 0, 100, 20));
    time.setView(second);
    EXPECT_EQ(pages->parentWidget(), nullptr);
    EXPECT_EQ(second->geometry(), QRect(700 - 100 - 154, 12, 100, 20));
    // Replacing the view left it without a parent, so no parent will delete it.
    delete pages;

    SliderDisplayCell slider(QRect(0, 0, 320, 45), SliderDisplayCell::reuseIdentifierName);
    EXPECT_EQ(slider.valueLabelField()->text(), "1.0");
    EXPECT_EQ(slider.valueLabelField()->keyboardType(), TextField::KeyboardType::NumberPad);
    EXPECT_EQ(slider.valueLabelField()->geometry(), QRect(258, 10, 46, 25));
}

TEST(Cells, SelectionHighlightsTheName)
{
    DisplayCell display(QRect(0, 0, 320, 45), "row");
    TimeDisplayCell time(QRect(0, 0, 320, 45), TimeDisplayCell::reuseIdentifierName);
    display.setSelected(true, false);
    time.setSelected(true, false);
    EXPECT_EQ(display.nameLabel()->currentTextColor(), QColor(Qt::black));
    EXPECT_EQ(time.nameLabel()->currentTextColor(), QColor(Qt::white));
}
} // namespace

#include "CellsTest.moc"
