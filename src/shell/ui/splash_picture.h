#pragma once

#include <QImage>
#include <QRect>

namespace tw {

// The screen a splash is drawn for: its logical dots per inch, which turn the design's point
// sizes into pixels, and its device pixel ratio.
struct SplashScreen {
    qreal logicalDpi = 96;
    qreal pixelRatio = 1;

    bool operator==(const SplashScreen&) const = default;
};

// The screen the program's own splash picture is drawn for.
inline constexpr SplashScreen kDesignScreen{96, 1};

// The splash as the operator sees it, and where the program's name lies on it.
struct SplashPicture {
    QImage image;
    QRect title;
};

// Draws the splash for `screen`: the program's name, what it is for and its version, in the
// program's colours. It needs the font database, which takes a good part of a start to fill.
SplashPicture DrawSplash(const SplashScreen& screen);

// The splash drawn for kDesignScreen by DrawSplash when the program was built (the
// splash_picture tool writes it into the program), so that the start shows it at once, before
// any font is loaded.
SplashPicture BuiltSplash();

}  // namespace tw
