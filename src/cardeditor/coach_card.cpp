/*
 * Answers false whatever the path and leaves the given card unchanged.
 */
#include "cardeditor/coach_card.h"

namespace tw::cardeditor {

bool ReadCoachCardWorkbook(const std::filesystem::path&, const Edition&, CoachCard&) {
    return false;
}

}  // namespace tw::cardeditor
