#pragma once

#include <string>
#include <string_view>

#include "cardeditor/declarations.h"
#include "cardeditor/rule_tables.h"
#include "cardeditor/rules_engine.h"

// The hybrid rules of edition 2: five limited families of at most two declarations each, the
// cheapest movements over the limit taken out of the DD, and a fraction written "*(0.5)" too.

namespace tw::cardeditor::edition2 {

// "T1*(0.5)" declares T1 at the number between "*(" and the last character; "*0.5" and "*0.3"
// as in edition 3 otherwise. A fraction that is not a number throws ConvertError.
Declared ReadDeclared(std::string_view token);

// Adds the DD of a HYBRID element's declared movements to `check.dd` (no base mark), applies the
// limits, and explains both in `check`.
void CheckHybrid(const RuleTables& tables, const ElementFields& element, ElementCheck& check);

}  // namespace tw::cardeditor::edition2
