#pragma once

#include <QString>
#include <functional>
#include <string_view>

class QAction;

namespace tw {

class Shell;
class TEditorForm;
class WindowTexts;

// What the main window lends the pages and windows of the subsystems it runs: the record
// editor, the interface language, its named commands, the desktop and the status bar. The frame
// implements it; a page holds it and never the frame itself.
class PageFrame {
public:
    virtual ~PageFrame() = default;

    // The notebook page shown (Page::...).
    virtual int NotebookPage() const = 0;
    // The record editor, made the first time one asks for it.
    virtual TEditorForm& Editor() = 0;
    // The windows that take the interface language; a window adds itself once, when made.
    virtual WindowTexts& Texts() = 0;
    // The desktop's file explorer and programs.
    virtual Shell& GetShell() = 0;
    // A menu item or tool button by its name; it stays disabled until a handler is wired to it.
    virtual QAction* Command(std::string_view name) const = 0;
    virtual void WireCommand(std::string_view name, std::function<void()> handler) = 0;
    // A notice in the status bar for `milliseconds`.
    virtual void ShowStatusNotice(const QString& text, int milliseconds) = 0;
};

}  // namespace tw
