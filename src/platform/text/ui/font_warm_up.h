#pragma once

#include <future>
#include <thread>

namespace tw {

// Reading the system's font configuration and filling Qt's font database from it are a good
// part of a program's start, and Qt does both on the main thread when it first measures a text.
// A FontWarmUp does them on other threads: the configuration from before the application
// object exists, the database as soon as it does, while the main thread does what needs no
// font.
//
//     tw::FontWarmUp fonts;                        // before the QApplication
//     QApplication app(argc, argv);
//     const auto filled = fonts.FillDatabase();    // ends before the QApplication does
//     ...
//     tw::FontWarmUp::AwaitConfiguration();        // before the main thread's first text
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Once the QApplication exists: Qt fills its font database on another thread when the
    // configuration is read. The future waits for that thread as it goes, which must be before
    // the QApplication goes.
    [[nodiscard]] std::future<void> FillDatabase();

    // Returns once the configuration of the running warm-up, if any, is read. The main thread
    // calls it before its first text: finding none read yet, Qt would read it a second time
    // beside the first.
    static void AwaitConfiguration();

private:
    std::shared_future<void> configured_;
    std::thread configuration_;
};

}  // namespace tw
