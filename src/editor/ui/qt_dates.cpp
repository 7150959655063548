#include "editor/ui/qt_dates.h"

namespace tw {

QDate ToQDate(Date date) {
    return QDate(static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                 static_cast<int>(unsigned(date.day())));
}

QDate ToQDate(LocalTime time) { return ToQDate(Date{std::chrono::floor<std::chrono::days>(time)}); }

Date FromQDate(QDate date) {
    return Date{std::chrono::year(date.year()),
                std::chrono::month(static_cast<unsigned>(date.month())),
                std::chrono::day(static_cast<unsigned>(date.day()))};
}

}  // namespace tw
