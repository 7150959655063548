#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/atomic_write.h"

// A serial line of this system (a terminal device) opened raw with the settings of one device
// link. The port only reads what is waiting; whoever owns it watches Descriptor() and reads when
// it becomes readable, on its own thread.

namespace tw {

enum class Parity { None, Odd, Even };

struct SerialSettings {
    std::string port;  // a device path; the factory names ("COM1") are no device of this system
    int baudRate = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;
    bool hardwareFlow = false;
    bool softwareFlow = false;
    bool dtr = true;
    bool rts = false;
    int readInterval = 1000;  // milliseconds
};

// The settings in `file` (section "ComPort"), `defaults` for what it does not hold. A missing
// file gives the defaults.
SerialSettings LoadSerialSettings(const std::filesystem::path& file,
                                  const SerialSettings& defaults);
// On failure the file is left as it was, and the result names it and the reason.
FileResult StoreSerialSettings(const std::filesystem::path& file, const SerialSettings& settings);
// The terminal devices of this system an operator may choose from.
std::vector<std::string> SerialDevices();

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort() { Close(); }
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device of `settings`; the message naming the device when it cannot be opened
    // or set up, none when open. An open port is closed first.
    std::optional<std::string> Open(const SerialSettings& settings);
    void Close();
    bool Connected() const { return fd_ >= 0; }
    const std::string& Device() const { return device_; }
    int Descriptor() const { return fd_; }

    // Writes all of `bytes`; false (and the reason in LastError) when the line refused them.
    bool Write(std::string_view bytes);
    // What has arrived and not been read; empty when nothing waits.
    std::string ReadAvailable();
    // Drops what has arrived and not been read.
    void Purge();
    const std::string& LastError() const { return lastError_; }

private:
    int fd_ = -1;
    std::string device_;
    std::string lastError_;
};

}  // namespace tw
