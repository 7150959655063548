#pragma once

// The pages of the meet manager's notebook. A page's number is also the tag of its left button
// and Main Menu item; the reports and the windows of the subsystems know the page shown by it.

namespace tw {

namespace Page {
enum : int { CheckList = 0, TimeTable, Competitors, Judges, Events, Reports, Settings, Scoring };
inline constexpr int Count = 8;
}  // namespace Page

}  // namespace tw
