/*
 * Keeps serial settings in an ini section, lists likely serial devices and runs one serial line
 * over a non-blocking descriptor. Open works on a local descriptor and adopts it only once the
 * line is set up, so a failed Open leaves the port closed. A descriptor below zero means closed,
 * and the other methods test for that. Open returns its failure as text, while Write returns false
 * and leaves the text in lastError_.
 */
#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/ini/ini_file.h"

namespace tw {

namespace {

constexpr std::string_view kSection = "ComPort";

std::string_view ParityName(Parity parity) {
    switch (parity) {
        case Parity::Odd:
            return "Odd";
        case Parity::Even:
            return "Even";
        case Parity::None:
            break;
    }
    return "None";
}

// Names match exactly, case included; an unknown or missing one gives the fallback.
Parity ParityOf(std::string_view name, Parity fallback) {
    if (name == "None") return Parity::None;
    if (name == "Odd") return Parity::Odd;
    if (name == "Even") return Parity::Even;
    return fallback;
}

// One name has to stand for two flags, so hardware wins when both are set, and software flow
// control is then lost on storing.
std::string FlowName(const SerialSettings& settings) {
    if (settings.hardwareFlow) return "Hardware";
    if (settings.softwareFlow) return "Software";
    return "None";
}

// Termios takes speeds as its own constants, not as plain numbers, so a rate outside this list
// yields nothing and Open refuses it.
std::optional<speed_t> Speed(int baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return std::nullopt;
    }
}

std::string Reason() { return std::strerror(errno); }

}  // namespace

SerialSettings LoadSerialSettings(const std::filesystem::path& file,
                                  const SerialSettings& defaults) {
    IniFile ini;
    if (!ini.Load(file)) return defaults;
    SerialSettings settings = defaults;
    settings.port = ini.ReadString(kSection, "Port", defaults.port);
    settings.baudRate = ini.ReadInteger(kSection, "BaudRate", defaults.baudRate);
    settings.dataBits = ini.ReadInteger(kSection, "DataBits", defaults.dataBits);
    settings.parity = ParityOf(ini.ReadString(kSection, "Parity", ""), defaults.parity);
    settings.stopBits = ini.ReadInteger(kSection, "StopBits", defaults.stopBits);
    // A missing entry takes the default's name and so its flow control. Unlike parity, an unknown
    // word does not fall back to the default: both flags become false.
    const std::string flow = ini.ReadString(kSection, "FlowControl", FlowName(defaults));
    settings.hardwareFlow = flow == "Hardware";
    settings.softwareFlow = flow == "Software";
    settings.dtr = ini.ReadBool(kSection, "DTR", defaults.dtr);
    settings.rts = ini.ReadBool(kSection, "RTS", defaults.rts);
    settings.readInterval =
        ini.ReadInteger(kSection, "Timeouts.ReadInterval", defaults.readInterval);
    return settings;
}

FileResult StoreSerialSettings(const std::filesystem::path& file, const SerialSettings& settings) {
    IniFile ini;
    // The result is ignored on purpose of the flow: the values are written whether or not there
    // was a file to load, and only Save decides the outcome.
    ini.Load(file);
    ini.WriteString(kSection, "Port", settings.port);
    ini.WriteInteger(kSection, "BaudRate", settings.baudRate);
    ini.WriteInteger(kSection, "DataBits", settings.dataBits);
    ini.WriteString(kSection, "Parity", ParityName(settings.parity));
    ini.WriteInteger(kSection, "StopBits", settings.stopBits);
    ini.WriteString(kSection, "FlowControl", FlowName(settings));
    ini.WriteBool(kSection, "DTR", settings.dtr);
    ini.WriteBool(kSection, "RTS", settings.rts);
    ini.WriteInteger(kSection, "Timeouts.ReadInterval", settings.readInterval);
    return ini.Save(file);
}

std::vector<std::string> SerialDevices() {
    std::vector<std::string> devices;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields no entries instead of
    // throwing, so the list is simply empty.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
        const std::string name = entry.path().filename().string();
        for (std::string_view prefix : {"ttyS", "ttyUSB", "ttyACM", "ttyAMA", "rfcomm"})
            if (name.starts_with(prefix)) devices.push_back(entry.path().string());
    }
    // The order is by text, so /dev/ttyS10 comes before /dev/ttyS2.
    std::sort(devices.begin(), devices.end());
    return devices;
}

std::optional<std::string> SerialPort::Open(const SerialSettings& settings) {
    // The former line is given up first, even if the new settings then turn out to be unusable.
    Close();
    lastError_.clear();
    const std::string& device = settings.port;
    if (!device.starts_with('/'))
        return "The port \"" + device +
               "\" is no serial device of this computer. Choose its device (for example "
               "/dev/ttyUSB0) in the port configuration.";
    const std::optional<speed_t> speed = Speed(settings.baudRate);
    if (!speed)
        return "The port " + device + " cannot run at " + std::to_string(settings.baudRate) +
               " baud.";
    // Non-blocking mode keeps the open from waiting for a carrier and lets ReadAvailable return
    // when nothing is there. The other flags keep the line from becoming the controlling terminal
    // and from passing to programs started later.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "The port " + device + " cannot be opened: " + Reason() + ".";
    termios tio{};
    if (!::isatty(fd) || ::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return "The port " + device + " is no serial line.";
    }
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, *speed);
    ::cfsetospeed(&tio, *speed);
    // The character size is a field of several bits, so it is cleared before a size is put in; CS7
    // merged into a remaining CS8 would still read as CS8.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem's carrier line, and CREAD turns the receiver on.
    tio.c_cflag |= CLOCAL | CREAD;
    // A value other than 5, 6 or 7 is taken as eight data bits.
    tio.c_cflag |= settings.dataBits == 7   ? CS7
                   : settings.dataBits == 6 ? CS6
                   : settings.dataBits == 5 ? CS5
                                            : CS8;
    if (settings.parity != Parity::None) tio.c_cflag |= PARENB;
    // Parity is even once PARENB is set; PARODD turns it to odd.
    if (settings.parity == Parity::Odd) tio.c_cflag |= PARODD;
    if (settings.stopBits == 2) tio.c_cflag |= CSTOPB;
    if (settings.hardwareFlow) tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (settings.softwareFlow) tio.c_iflag |= IXON | IXOFF;
    // With both at zero a read returns at once with whatever has arrived, possibly nothing.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        // The reason is taken before closing, since close may change errno.
        const std::string reason = Reason();
        ::close(fd);
        return "The port " + device + " cannot be set up: " + reason + ".";
    }
    // Pseudo-terminals have no modem lines: their refusal is no fault of the link.
    int lines = 0;
    if (::ioctl(fd, TIOCMGET, &lines) == 0) {
        // The current lines are read and written back with just these two altered, so the others
        // keep their state.
        lines = settings.dtr ? lines | TIOCM_DTR : lines & ~TIOCM_DTR;
        lines = settings.rts ? lines | TIOCM_RTS : lines & ~TIOCM_RTS;
        ::ioctl(fd, TIOCMSET, &lines);
    }
    ::tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    // The name outlives Close, so a later Write can still say which port is not open.
    device_ = device;
    return std::nullopt;
}

void SerialPort::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

bool SerialPort::Write(std::string_view bytes) {
    if (fd_ < 0) {
        lastError_ = "The port " + device_ + " is not open.";
        return false;
    }
    // The line may take part of the data: if 24 of 40 bytes go out, the next turn offers the
    // remaining 16. After a failure the bytes already taken are not called back.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EAGAIN) {
            // The frames are a few dozen bytes: a full output buffer drains within a second.
            pollfd out{fd_, POLLOUT, 0};
            // The one-second limit applies to each wait, not to the whole call, so a slow line
            // that keeps draining goes on.
            if (::poll(&out, 1, 1000) > 0) continue;
        }
        lastError_ = "The port " + device_ + " refused the data: " + Reason() + ".";
        return false;
    }
    return true;
}

std::string SerialPort::ReadAvailable() {
    std::string received;
    if (fd_ < 0) return received;
    char buffer[512];
    // Reads until the line has nothing more or fails; either way the bytes gathered so far are
    // returned. An interrupted read is tried again.
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got > 0) {
            received.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        break;
    }
    return received;
}

void SerialPort::Purge() {
    // Drops received bytes not yet read; output still waiting to be sent is left alone.
    if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
}

}  // namespace tw
