#pragma once

class QWidget;

// Every text box of the program's windows takes only what its texts can hold: a character the
// code page of the windows (TextCodePage) has no bytes for is refused as it is typed, pasted,
// dropped or composed, and the box stays as it was, instead of the character being stored as "?".
// Boxes that hold names of files, which are UTF-8 on disk, take any character: Qt's file dialogs
// and the boxes marked TakesFileNames.

namespace tw {

// Installed once on the application, by each program's main() before its first window.
void GuardTypedTexts();

// `box`, and every box inside it, holds a file's name.
void TakesFileNames(QWidget& box);

}  // namespace tw
