#include "reports/ui/rotation_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace tw {
namespace {

QSpinBox* Box(const QWidget& window, const QString& name) {
    auto* box = window.findChild<QSpinBox*>(name);
    EXPECT_NE(box, nullptr) << name.toStdString();
    return box;
}

// The window for one, two and four figures: the rows it shows, the split it proposes, what the
// operator types, and that "Close and Accept" keeps it.
TEST(RotationForm, ShowsTheFiguresAndKeepsTheOperatorsRanges) {
    struct Case {
        int swimmers, figures;
        bool rowsOfFiguresTwoToFour;
        int start2, end6;
    } cases[] = {{9, 1, false, 0, 0}, {20, 2, true, 6, 5}, {10, 4, true, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figures);
        TRotationForm window;
        window.show();
        RotationRanges ranges;
        PrepareRotation(ranges, c.swimmers, c.figures);
        window.Load(ranges);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Rotation"));
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Swimmercount"))->text(),
                  QStringLiteral("# of Swimmers: %1").arg(c.swimmers));
        EXPECT_TRUE(Box(window, "Start1")->isVisible());
        for (const char* name : {"Start2", "End4", "Start8", "End7"})
            EXPECT_EQ(Box(window, name)->isVisible(), c.rowsOfFiguresTwoToFour) << name;
        EXPECT_EQ(Box(window, "End1")->value(), c.figures == 2 ? c.swimmers / 2 : c.swimmers);
        EXPECT_EQ(Box(window, "Start2")->value(), c.start2);
        EXPECT_EQ(Box(window, "End6")->value(), c.end6);
        // A default split allows no position past the last swimmer.
        EXPECT_EQ(Box(window, "End1")->maximum(), c.swimmers);
        EXPECT_EQ(Box(window, "Start0")->maximum(), 9);

        const QString shot = QStringLiteral("/tmp/tidewell_rotation_%1.png").arg(c.figures);
        EXPECT_TRUE(window.grab().save(shot));
        QTimer::singleShot(0, &window, [&window, &c] {
            Box(window, "Start0")->setValue(2);
            Box(window, "End1")->setValue(c.swimmers - 1);
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("ButtonRotation")),
                              Qt::LeftButton);
        });
        window.Edit(ranges);
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(ranges.preSwimmers, 2);
        EXPECT_EQ(ranges.end[1], c.swimmers - 1);

        // Shown again for as many swimmers, the window keeps them; closed any way, it keeps
        // what it shows.
        PrepareRotation(ranges, c.swimmers, c.figures);
        QTimer::singleShot(0, &window, [&window] {
            Box(window, "End1")->setValue(1);
            window.reject();
        });
        window.Edit(ranges);
        EXPECT_EQ(ranges.preSwimmers, 2);
        EXPECT_EQ(ranges.end[1], 1);
    }
}

}  // namespace
}  // namespace tw
