#pragma once

#include <QLineEdit>
#include <QMouseEvent>

namespace tw::cardeditor {

// A read-only field of the editor row that opens its picker when clicked: the coach never types
// into it.
class ClickEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit ClickEdit(QWidget* parent = nullptr) : QLineEdit(parent) { setReadOnly(true); }

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLineEdit::mousePressEvent(event);
        if (event->button() == Qt::LeftButton) emit Clicked();
    }
};

}  // namespace tw::cardeditor
