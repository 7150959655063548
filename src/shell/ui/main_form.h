#pragma once

#include <QMainWindow>
#include <filesystem>
#include <optional>

namespace tw {

// The meet manager's main window: the frame of its pages, menus and toolbar.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // `dataFolder`, when given, replaces the data folder the program would choose itself.
    explicit TMainForm(std::optional<std::filesystem::path> dataFolder = std::nullopt,
                       QWidget* parent = nullptr);

    const std::optional<std::filesystem::path>& DataFolderOverride() const {
        return dataFolderOverride_;
    }

private:
    std::optional<std::filesystem::path> dataFolderOverride_;
};

}  // namespace tw
