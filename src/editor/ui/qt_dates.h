#pragma once

#include <QDate>

class QDateEdit;

#include "data/check_list_tasks.h"
#include "platform/convert/convert.h"

// Dates between the logic's calendar types and the date controls.

namespace tw {

QDate ToQDate(Date date);
// The day of a moment.
QDate ToQDate(LocalTime time);
Date FromQDate(QDate date);

// A date chosen on the calendar alone: keys that would type or paste into `edit` do nothing,
// while the arrows, Tab, Enter and Escape keep their work.
void TurnTypingOff(QDateEdit& edit);

}  // namespace tw
