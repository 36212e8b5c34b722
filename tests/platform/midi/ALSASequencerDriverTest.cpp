/*
 * Runs the ALSA driver where no sequencer exists and checks that endpoint queries come back empty,
 * that opening an input gives 0 and that one log line tells why. A Qt message handler collects the
 * log while the driver is built and asked; the checks come after the previous handler is back in
 * place.
 */
#include "platform/midi/ALSASequencerDriver.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Global because a Qt message handler is a plain function pointer and can't capture the test's
// locals.
QStringList logged;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logged << text;
}

// These machines have no sequencer device; where one exists the test has nothing to show.
TEST(ALSASequencerDriverTest, WithoutSequencerListsNothingAndSaysSoOnce)
{
    if (QFile::exists("/dev/snd/seq"))
        GTEST_SKIP() << "a sequencer exists here";
    logged.clear();
    const auto previous = qInstallMessageHandler(recordMessage);
    ALSASequencerDriver driver;
    int calls = 0;
    driver.setSetupChangeHandler([&] { ++calls; });
    const auto sources = driver.endpoints(MIDIDriver::Direction::Source);
    const auto destinations = driver.endpoints(MIDIDriver::Direction::Destination);
    const auto port = driver.openInput(1, [](const MIDIPacketList&) {});
    qInstallMessageHandler(previous);

    EXPECT_FALSE(driver.isAvailable());
    EXPECT_TRUE(sources.empty());
    EXPECT_TRUE(destinations.empty());
    EXPECT_FALSE(driver.info(1));
    EXPECT_EQ(port, 0u);
    // An assertion that ends the test, since the next line reads the first entry.
    ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged[0].contains("no ALSA sequencer"));
}

} // namespace
