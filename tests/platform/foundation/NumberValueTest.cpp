/*
 * Checks that a text's leading number is read up to the first character that does not belong to
 * it, with 0 for no number or no finite one, and that a decimal point is still read under a German
 * locale.
 */
#include "platform/foundation/NumberValue.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

struct LeadingNumberCase {
    const char* text;
    double number;
};

// "  -3.5e2x" skips the spaces, stops at the x and gives -3.5 times 100, so -350. 1e400 is too
// large for a double and gives 0, not infinity.
const LeadingNumberCase kLeadingNumbers[] = {
    {"12abc", 12},
    {"  -3.5e2x", -350},
    {"+0.25", 0.25},
    {".5", 0.5},
    {"abc", 0},
    {"", 0},
    {"+-5", 0},
    {"1e400", 0},
    {"inf", 0},
    {"nan", 0},
};

TEST(NumberValueTest, ReadsTheNumberATextStartsWith)
{
    for (const LeadingNumberCase& entry : kLeadingNumbers)
        EXPECT_DOUBLE_EQ(NumberValue::leadingNumber(QString::fromLatin1(entry.text)), entry.number) << entry.text;
}

constexpr const char* kCommaLocale = "de_DE.UTF-8";

// The locale installed, or else compiled from the system's locale sources into `folder`.
bool useCommaLocale(const QString& folder)
{
    if (std::setlocale(LC_NUMERIC, kCommaLocale))
        return true;
    const QString compiled = folder + "/" + kCommaLocale;
    QProcess::execute(QStringLiteral("localedef"), {"-i", "de_DE", "-f", "UTF-8", compiled});
    // Tells the C library to look in this folder for the second attempt only; it is unset again so
    // that later lookups are not led there.
    qputenv("LOCPATH", folder.toLocal8Bit());
    const bool found = std::setlocale(LC_NUMERIC, kCommaLocale) != nullptr;
    qunsetenv("LOCPATH");
    return found;
}

// Qt takes the system's locale on Linux; one with a decimal comma must not cut "0.5" to 0.
TEST(NumberValueTest, ReadsADecimalPointUnderALocaleWithADecimalComma)
{
    // A null locale only asks for the current one. The name is copied, since a later setlocale may
    // overwrite the returned text.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const QTemporaryDir folder;
    if (!useCommaLocale(folder.path()))
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    const double read = NumberValue::leadingNumber(QStringLiteral("0.5"));
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_DOUBLE_EQ(read, 0.5);
}

} // namespace
