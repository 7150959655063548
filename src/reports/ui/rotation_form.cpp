/*
 * Shows and edits a rotation split: Load copies the ranges into spin boxes, Store copies the boxes
 * back, and Edit runs the two around a modal loop. Ranges are numbered 1 to 8, with slot 0 left
 * unused; figure f has its first range at f and its second at f + 4. Load must come before Store,
 * or the boxes' starting zeros replace the ranges.
 */
#include "reports/ui/rotation_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tw {

namespace {

QSpinBox* RangeBox(QWidget* parent, const QString& name, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // A spin box pulls any value into its range, so a number above the maximum is held as the
    // maximum, and zero stays possible as the mark for an ignored range.
    box->setRange(0, maximum);
    return box;
}

}  // namespace

TRotationForm::TRotationForm(QWidget* parent) : Dialog(parent) {
    setObjectName(QStringLiteral("RotationForm"));
    setWindowTitle(QStringLiteral("Rotation"));
    auto* layout = new QVBoxLayout(this);
    auto* group =
        new QGroupBox(QStringLiteral("Please confirm the splitting of the figures"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(group);
    auto* grid = new QGridLayout(group);

    swimmerCount_ = new QLabel(group);
    swimmerCount_->setObjectName(QStringLiteral("Swimmercount"));
    grid->addWidget(swimmerCount_, 0, 0, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("# of Pre-Swimmers:"), group), 1, 0);
    preSwimmers_ = RangeBox(group, QStringLiteral("Start0"), 9);
    grid->addWidget(preSwimmers_, 1, 1);

    // Column 0 belongs to the figure labels, so the headings start at 1.
    int column = 1;
    for (const char* heading : {"Start", "End", "Start", "End"})
        grid->addWidget(new QLabel(QString::fromLatin1(heading), group), 2, column++,
                        Qt::AlignCenter);
    for (int figure = 1; figure <= 4; ++figure) {
        const int row = figure + 2;
        auto* label = new QLabel(QStringLiteral("Figure #%1").arg(figure), group);
        auto& rowWidgets = rows_[static_cast<size_t>(figure)];
        rowWidgets[0] = label;
        grid->addWidget(label, row, 0);
        // Figure 2, for example, goes on grid row 4 with Start2 and End2 as its first range and
        // Start6 and End6 as its second.
        const auto first = static_cast<size_t>(figure);
        const auto second = static_cast<size_t>(figure + 4);
        start_[first] =
            RangeBox(group, QStringLiteral("Start%1").arg(figure), RotationRanges::kMaximum);
        end_[first] =
            RangeBox(group, QStringLiteral("End%1").arg(figure), RotationRanges::kMaximum);
        start_[second] =
            RangeBox(group, QStringLiteral("Start%1").arg(figure + 4), RotationRanges::kMaximum);
        end_[second] =
            RangeBox(group, QStringLiteral("End%1").arg(figure + 4), RotationRanges::kMaximum);
        rowWidgets[1] = start_[first];
        rowWidgets[2] = end_[first];
        rowWidgets[3] = start_[second];
        rowWidgets[4] = end_[second];
        for (int k = 1; k <= 4; ++k) grid->addWidget(rowWidgets[static_cast<size_t>(k)], row, k);
    }
    auto* note = new QLabel(QStringLiteral("Enter zero to ignore a figure or range."), group);
    note->setObjectName(QStringLiteral("LabelNote"));
    note->setStyleSheet(QStringLiteral("color: red;"));
    grid->addWidget(note, 7, 0, 1, 5);

    auto* accept = new QPushButton(QStringLiteral("Close and Accept"), this);
    accept->setObjectName(QStringLiteral("ButtonRotation"));
    layout->addWidget(accept, 0, Qt::AlignCenter);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
}

void TRotationForm::Load(const RotationRanges& ranges) {
    // Figure 1 keeps its row in every case, so one range pair is left for a single figure.
    for (int figure = 2; figure <= 4; ++figure)
        for (QWidget* widget : rows_[static_cast<size_t>(figure)])
            widget->setVisible(ranges.figures > 1);
    swimmerCount_->setText(QStringLiteral("# of Swimmers: %1").arg(ranges.swimmers));
    preSwimmers_->setValue(ranges.preSwimmers);
    for (size_t k = 1; k <= 8; ++k) {
        // The maximum is set before the value, which would otherwise be cut to the old limit.
        // Without a default split the boxes keep the limit they already have, even one left by an
        // earlier Load.
        for (QSpinBox* box : {start_[k], end_[k]})
            if (ranges.defaultSplit) box->setMaximum(ranges.maximum);
        start_[k]->setValue(ranges.start[k]);
        end_[k]->setValue(ranges.end[k]);
    }
}

void TRotationForm::Store(RotationRanges& ranges) const {
    ranges.preSwimmers = preSwimmers_->value();
    // Hidden rows are stored too; they carry back what Load put in them.
    for (size_t k = 1; k <= 8; ++k) {
        ranges.start[k] = start_[k]->value();
        ranges.end[k] = end_[k]->value();
    }
}

void TRotationForm::Edit(RotationRanges& ranges) {
    Load(ranges);
    // Taking the form's own centre from the parent's gives its top left corner: a parent centred
    // on (500, 400) and a form of 300 by 200, centred on (149, 99), give (351, 301).
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    // The dialog's result is not looked at, so closing it by any route still stores the boxes.
    exec();
    Store(ranges);
}

}  // namespace tw
