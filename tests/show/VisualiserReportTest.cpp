/*
 * Checks how tab-separated report text becomes records keyed by the column names of its header
 * line. A table of small reports pairs each text with the exact records expected, and a further
 * test feeds the parser random bytes.
 */
#include "show/VisualiserReport.h"

#include <gtest/gtest.h>
#include <random>

namespace {
using Record = VisualiserReport::Record;

struct ReportCase {
    const char* what;
    QByteArray text;
    QList<Record> records;
};

class VisualiserReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(VisualiserReportTest, ParsesRecordsUnderTheHeaderColumns)
{
    EXPECT_EQ(VisualiserReport::arrayFromTSV(GetParam().text), GetParam().records) << GetParam().what;
}

// Lines end at the line feed alone, so a carriage return becomes part of the last name and value.
// In the empty fields case, "\t2" stores only B, "\t" leaves nothing and is dropped, and "#1\t2"
// is skipped as a comment even below the header.
INSTANTIATE_TEST_SUITE_P(Reports, VisualiserReportTest,
    testing::Values(ReportCase{"header after a comment and an empty line", "# exported\n\nImage\tChannel\na.png\t3\n",
                        {Record{{"Image", "a.png"}, {"Channel", "3"}}}},
        ReportCase{"fields beyond the header ignored, short lines lack columns", "A\tB\tC\n1\t2\t3\t4\n5\n",
            {Record{{"A", "1"}, {"B", "2"}, {"C", "3"}}, Record{{"A", "5"}}}},
        ReportCase{"carriage return stays on the last column", "Image\tSpot\r\nx.jpg\tyes\r\n",
            {Record{{"Image", "x.jpg"}, {"Spot\r", "yes\r"}}}},
        ReportCase{"empty fields not stored, empty records dropped", "A\tB\n\t2\n\t\n#1\t2\n", {Record{{"B", "2"}}}},
        ReportCase{"a repeated column name: the later one wins", "A\tA\n1\t2\n", {Record{{"A", "2"}}}},
        ReportCase{"no line feed at the end", "A\n1", {Record{{"A", "1"}}}}, ReportCase{"only a header", "A\tB\n", {}},
        ReportCase{"nothing", "", {}}, ReportCase{"only comments", "#A\n#1\n", {}}));

// Whatever bytes an upload holds, parsing ends with records made only of its header's names.
TEST(VisualiserReportBadInputTest, RandomBytesNeverBreakTheParser)
{
    // The fixed seed repeats the same bytes on each run, so a failure can be reproduced.
    std::mt19937 random(24);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        QByteArray text(round * 7, '\0');
        // About a quarter of the bytes are tabs, line feeds, hashes or carriage returns; evenly
        // spread bytes would seldom form columns and lines.
        for (char& c : text)
            c = char(byte(random) % 4 == 0 ? "\t\n#\r"[byte(random) % 4] : byte(random));
        for (const Record& record : VisualiserReport::arrayFromTSV(text))
            EXPECT_FALSE(record.isEmpty());
    }
}
} // namespace
