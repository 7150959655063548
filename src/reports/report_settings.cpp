/*
 * Carries the choices of the headings and signature windows into the settings and tells the window
 * what its preview should show. A picture result has three states: a picture, a null pointer for
 * an empty preview, and no value for a preview left alone.
 */
#include "reports/report_settings.h"

#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"
#include "reports/report_lists.h"

namespace tw {

int StyleAfterClick(int styleBox, bool checked) {
    if (checked) return styleBox;
    // Unchecking box 0 gives style 2; unchecking 1 or 2 gives 0.
    return styleBox == 0 ? 2 : 0;
}

SlotPicture SlotPreview(const MainFormStore& store, int slot) {
    try {
        return LoadReportPicture(store.ReportImages[slot]);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

SlotPicture ChooseReportImage(MainFormStore& store, ReportForms& forms, int slot,
                              const std::optional<std::string>& chosen, Ui& ui) {
    // Slots count from 1 but this array from 0. The mark is cleared before anything is asked, so
    // it applies after a cancelled dialog too.
    forms.imageLoaded[static_cast<size_t>(slot - 1)] = false;
    std::string& setting = store.ReportImages[slot];
    if (!chosen) {
        if (ui.Ask({"Would you like to clear the image?", "Désirez-vous enlever l`image?"_w},
                   Buttons::YesNo) != Answer::Yes)
            return std::nullopt;
        setting.clear();
        return nullptr;
    }
    std::shared_ptr<const Bitmap> picture;
    try {
        picture = LoadReportPicture(*chosen);
    } catch (const ConvertError&) {
    }
    if (!picture) {
        ui.Message(MessageKind::Error, {"error", "erreur"});
        setting.clear();
        return nullptr;
    }
    // Stored only once the file has loaded, so an unreadable choice never becomes the setting.
    setting = *chosen;
    return picture;
}

std::vector<std::string> SignatureItemTexts(int tab, int language) {
    std::vector<std::string> texts;
    for (const TextPair& item : ReportListItems(tab)) texts.emplace_back(item.In(language));
    return texts;
}

std::vector<SignatureChoice>& SignatureListOf(MainFormStore& store, int tab) {
    return tab == ReportTab::Events ? store.SignatureList2 : store.SignatureList;
}

}  // namespace tw
