#pragma once

#include <QDate>

#include "data/check_list_tasks.h"
#include "platform/convert/convert.h"

// Dates between the logic's calendar types and the date controls.

namespace tw {

QDate ToQDate(Date date);
// The day of a moment.
QDate ToQDate(LocalTime time);
Date FromQDate(QDate date);

}  // namespace tw
