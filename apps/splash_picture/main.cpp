// Draws the meet manager's splash for the design screen when the program is built and writes it
// as a C++ source file defining tw::BuiltSplash(): the picture's pixels as runs of one colour
// (the splash is mostly flat colour) and where the program's name lies on it.
//
//   splash_picture <output.cpp>      (run with the offscreen platform)

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "shell/ui/splash_picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: splash_picture <output.cpp>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const tw::SplashPicture picture = tw::DrawSplash(tw::kDesignScreen);
    const QImage image = picture.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;  // count, colour
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!runs.empty() && runs.back().second == line[x])
                ++runs.back().first;
            else
                runs.emplace_back(1, line[x]);
        }
    }

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Written by the splash_picture tool when the program is built.\n"
           "#include <algorithm>\n#include <cstdint>\n#include <iterator>\n\n"
           "#include \"shell/ui/splash_picture.h\"\n\nnamespace tw {\n\n"
           "namespace {\n\n// Runs of pixels of one colour: count, premultiplied ARGB.\n"
           "constexpr std::uint32_t kRuns[] = {\n";
    int column = 0;
    for (const auto& [count, colour] : runs) {
        char pair[32];
        std::snprintf(pair, sizeof pair, "%u,0x%08x,", count, colour);
        out << pair << (++column % 6 == 0 ? "\n" : "");
    }
    const QRect& title = picture.title;
    out << "};\n\n}  // namespace\n\nSplashPicture BuiltSplash() {\n"
        << "    QImage image(" << image.width() << ", " << image.height()
        << ", QImage::Format_ARGB32_Premultiplied);\n"
        << "    image.setDotsPerMeterX(" << image.dotsPerMeterX() << ");\n"
        << "    image.setDotsPerMeterY(" << image.dotsPerMeterY() << ");\n"
        << "    auto* pixel = reinterpret_cast<std::uint32_t*>(image.bits());\n"
        << "    for (size_t i = 0; i + 1 < std::size(kRuns); i += 2)\n"
        << "        pixel = std::fill_n(pixel, kRuns[i], kRuns[i + 1]);\n"
        << "    return {image, QRect(" << title.x() << ", " << title.y() << ", " << title.width()
        << ", " << title.height() << ")};\n}\n\n}  // namespace tw\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "splash_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
