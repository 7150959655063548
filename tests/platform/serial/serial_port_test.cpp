/*
 * Runs the serial port against a pseudo terminal, so that opening, writing and reading go through
 * a real terminal device without hardware. Open returns no value on success and a message
 * otherwise. The settings are also stored in an ini file and loaded again, with a set of defaults
 * standing in for a missing file.
 */
#include "platform/serial/serial_port.h"

#include <gtest/gtest.h>
#include <poll.h>

#include "platform/files/temp_folder.h"
#include "support/pseudo_terminal.h"

namespace tw {
namespace {

using namespace std::string_literals;

// Bytes may arrive in several pieces, so reads are gathered until `count` is reached or five
// seconds have passed. The result can be shorter after a timeout, or longer when the last read
// brought more than was still wanted.
std::string ReadWithin(SerialPort& port, size_t count) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.size() < count && std::chrono::steady_clock::now() < end) {
        pollfd in{port.Descriptor(), POLLIN, 0};
        // Waits at most 100 ms at a time, so the deadline is looked at again even when nothing
        // arrives.
        if (poll(&in, 1, 100) > 0) got += port.ReadAvailable();
    }
    return got;
}

TEST(SerialPort, OpensAPseudoTerminalAndCarriesBytesBothWays) {
    PseudoTerminal device;
    ASSERT_FALSE(device.Device().empty());
    SerialPort port;
    SerialSettings settings;
    settings.port = device.Device();
    settings.baudRate = 19200;
    ASSERT_EQ(port.Open(settings), std::nullopt);
    EXPECT_TRUE(port.Connected());

    // The literals are split because a hex escape takes every hex digit that follows: "\x01"
    // joined to "0118" would be read as one number. The control bytes matter, since a terminal not
    // in raw mode can act on 0x04 as end of input.
    const std::string frame =
        "\x01"
        "0118$AL\x04\x5A"s;  // raw: no byte is translated
    ASSERT_TRUE(port.Write(frame));
    EXPECT_EQ(device.Receive(frame.size()), frame);
    device.Send(
        "\x01"
        "01AL0005\x02"
        "0870\x04\r\n"s);
    // 17 is the full length sent: 1 for the first byte, 9 up to and including \x02, and 7 for the
    // rest with its CR LF.
    EXPECT_EQ(ReadWithin(port, 17),
              "\x01"
              "01AL0005\x02"
              "0870\x04\r\n"s);
    // With everything taken, a further read gives an empty text.
    EXPECT_EQ(port.ReadAvailable(), "");

    // After closing, a write reports failure through its result.
    port.Close();
    EXPECT_FALSE(port.Connected());
    EXPECT_FALSE(port.Write("x"));
}

TEST(SerialPort, OpenFailuresNameTheDevice) {
    SerialPort port;
    struct Case {
        std::string device;
        int baud;
        const char* says;
    };
    // Each case fails for its own reason: a name that is no device here, a path that does not
    // exist, a device that opens but is no serial line, and a baud rate that is not supported.
    for (const Case& c : std::vector<Case>{
             {"COM9", 19200, "The port \"COM9\" is no serial device of this computer"},
             {"/dev/tidewell-none", 9600, "The port /dev/tidewell-none cannot be opened"},
             {"/dev/null", 9600, "The port /dev/null is no serial line."},
             {"/dev/ttyS0", 12345, "The port /dev/ttyS0 cannot run at 12345 baud."},
         }) {
        SerialSettings settings;
        settings.port = c.device;
        settings.baudRate = c.baud;
        const auto error = port.Open(settings);
        // Fatal, because the next line reads through the optional.
        ASSERT_TRUE(error) << c.device;
        // Compares only the beginning of the message, so more text may follow it.
        EXPECT_EQ(error->rfind(c.says, 0), 0u) << *error;
        EXPECT_FALSE(port.Connected());
    }
}

TEST(SerialPort, SettingsKeepTheirFileKeys) {
    TempFolder folder;
    const auto file = folder.Path() / "AutoScb.ini";
    SerialSettings defaults;
    defaults.port = "COM1";
    EXPECT_EQ(LoadSerialSettings(file, defaults).port, "COM1");  // no file: the defaults

    SerialSettings settings = defaults;
    settings.port = "/dev/ttyUSB1";
    settings.dataBits = 7;
    settings.parity = Parity::Even;
    settings.hardwareFlow = true;
    ASSERT_TRUE(StoreSerialSettings(file, settings));
    // The raw text is checked as well, because a key misspelt alike in storing and loading would
    // still survive the round trip. Baud rate, stop bits and timeout were not set here, so the
    // defaults are written out too.
    const std::string text = ReadBytes(file);
    for (const char* line : {"Port=/dev/ttyUSB1", "BaudRate=9600", "DataBits=7", "Parity=Even",
                             "StopBits=1", "FlowControl=Hardware", "Timeouts.ReadInterval=1000"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The defaults still say COM1 here, so the port read must come from the file.
    const SerialSettings read = LoadSerialSettings(file, defaults);
    EXPECT_EQ(read.port, "/dev/ttyUSB1");
    EXPECT_EQ(read.dataBits, 7);
    EXPECT_EQ(read.parity, Parity::Even);
    EXPECT_TRUE(read.hardwareFlow);
}

}  // namespace
}  // namespace tw
