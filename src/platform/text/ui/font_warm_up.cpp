/*
 * Runs fontconfig's initialisation on a thread of its own and announces its end through one shared
 * future, which both the database fill and the static wait use.
 */
#include "platform/text/ui/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <atomic>

namespace tw {

namespace {

std::atomic<FontWarmUp*> running{nullptr};

}  // namespace

FontWarmUp::FontWarmUp() {
    std::promise<void> read;
    configured_ = read.get_future().share();
    configuration_ = std::thread([read = std::move(read)]() mutable {
        FcInit();
        read.set_value();
    });
    running = this;
}

FontWarmUp::~FontWarmUp() {
    running = nullptr;
    // Destroying a std::thread that is still joinable would end the program.
    configuration_.join();
}

std::future<void> FontWarmUp::FillDatabase() {
    return std::async(std::launch::async, [configured = configured_] {
        configured.wait();
        QFontDatabase::families();
    });
}

void FontWarmUp::AwaitConfiguration() {
    if (const FontWarmUp* warmUp = running.load()) warmUp->configured_.wait();
}

}  // namespace tw
