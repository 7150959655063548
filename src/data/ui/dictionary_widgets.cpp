#include "data/ui/dictionary_widgets.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

// The dictionary holds the program's own texts, windows-1252 whatever the competition's code page.
QString Shown(const std::string& text) { return ToQString(text, CodePage::Windows1252); }
std::string Kept(const QString& text) { return FromQString(text, CodePage::Windows1252); }

// The dynamic property that holds a window's form name.
constexpr char kFormProperty[] = "dictionaryForm";

// The window whose entries `object` takes: the nearest named form above it, itself included,
// else its outermost ancestor.
const QObject* OwningForm(const QObject* object) {
    const QObject* outermost = object;
    for (; object; object = object->parent()) {
        if (object->property(kFormProperty).isValid()) return object;
        outermost = object;
    }
    return outermost;
}

std::string FormName(const QObject& form) {
    const QVariant name = form.property(kFormProperty);
    return FromQString(name.isValid() ? name.toString() : form.objectName());
}

// The property that holds a component's caption; none for components without a caption entry.
const char* CaptionProperty(const QObject& component) {
    if (qobject_cast<const QGroupBox*>(&component)) return "title";
    if (qobject_cast<const QPushButton*>(&component) || qobject_cast<const QLabel*>(&component) ||
        qobject_cast<const QAction*>(&component)) {
        return "text";
    }
    return nullptr;
}

// Calls `visit` with each named widget and action of `part` that belongs to its window, in the
// window's component order, and its key. Qt's own inner parts ("qt_" names) are not the
// window's components.
template <typename Visit>
void ForEachComponent(const QWidget& part, Visit visit) {
    const QObject* window = OwningForm(&part);
    const std::string form = FormName(*window);
    if (form.empty()) return;
    for (QObject* component : part.findChildren<QObject*>()) {
        const QString name = component->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        if (!component->isWidgetType() && !qobject_cast<QAction*>(component)) continue;
        if (OwningForm(component) != window) continue;
        visit(*component, DictionaryKey(form, FromQString(name)));
    }
}

}  // namespace

void SetDictionaryForm(QWidget& window, std::string_view form) {
    window.setProperty(kFormProperty, ToQString(form));
}

void ApplyDictionary(QWidget& part, const LanguageDictionary& dictionary, int language) {
    ForEachComponent(part, [&](QObject& component, const std::string& key) {
        if (component.isWidgetType()) {
            const std::string hint = dictionary.Hint(key, language);
            if (!hint.empty()) component.setProperty("toolTip", Shown(hint));
        }
        if (const char* property = CaptionProperty(component)) {
            const std::string caption = dictionary.Caption(key, language);
            if (!caption.empty()) component.setProperty(property, Shown(caption));
        }
    });
}

std::vector<ComponentTexts> DictionaryTexts(const QWidget& window) {
    std::vector<ComponentTexts> texts;
    ForEachComponent(window, [&](QObject& component, const std::string& key) {
        const char* property = CaptionProperty(component);
        texts.push_back(
            {key, property ? Kept(component.property(property).toString()) : "",
             component.isWidgetType() ? Kept(component.property("toolTip").toString()) : ""});
    });
    return texts;
}

}  // namespace tw
