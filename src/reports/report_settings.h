#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "reports/report_forms.h"

// What the headings and signature windows change: the report style, the footer switch, the six
// picture files of the logos, banner and footer, and which reports carry the signature line.
// Every change goes straight into the competition's settings; the page frame reads them at the
// next report.

namespace tw {

inline constexpr int kReportImageSlots = 6;

// The report style after a click on the style box of `styleBox` (0, 1 or 2, each box belonging
// to the style of its number): checking a box selects its style; unchecking the two-logo boxes
// falls back to no graphics, unchecking the no-graphics box to logos with the banner.
int StyleAfterClick(int styleBox, bool checked);

// What a picture slot's preview is to show: the picture, or an empty preview (nullptr).
// Nothing means the preview stays as it is.
using SlotPicture = std::optional<std::shared_ptr<const Bitmap>>;

// The preview of slot `slot` (1 to 6) as the headings window opens: its picture when the file
// is there, empty when the slot is unset or its file missing, and unchanged when the file is
// there but cannot be read.
SlotPicture SlotPreview(const MainFormStore& store, int slot);

// After the picture dialog of slot `slot` (1 to 6); `chosen` is the file picked, nothing when
// the dialog was cancelled. A picked file that is not a bitmap shows "error" and clears the
// slot; a cancelled dialog asks whether to clear the slot. The slot's picture is read again at
// the next report, even when the same file was picked again.
SlotPicture ChooseReportImage(MainFormStore& store, ReportForms& forms, int slot,
                              const std::optional<std::string>& chosen, Ui& ui);

// The items of a signature list (ReportTab::General or Events) as the main window's report
// list of that tab shows them in the interface language. The ticks stay stored under the
// English report names, whatever language the window was used in.
std::vector<std::string> SignatureItemTexts(int tab, int language);

// The signature list of a tab.
std::vector<SignatureChoice>& SignatureListOf(MainFormStore& store, int tab);

}  // namespace tw
