// Every window and shelf state of the gallery, in the pseudo-locale: each text a person reads must have
// come through translation (the pseudo catalogue accents every text it translates) and must fit its
// widget once 40 % longer, as German and other languages are.

#include "core/storage/ShelfStore.h"
#include "scenario/Gallery.h"
#include "sim/ScenarioReader.h"
#include "support/QtPrinters.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/Language.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <gmock/gmock.h>

using namespace tuckbay;

namespace {

// The marks the pseudo catalogue leaves on every text it translates.
bool looksTranslated(const QString& text)
{
    static const QString marks = QStringLiteral("áéíóúýçñšžÁÉÍÓÚÝÇÑŠŽ~");
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return marks.contains(c); });
}

QString plainText(const QString& text, Qt::TextFormat format)
{
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// What a button shows: its mnemonic's ampersand is no character on the screen.
QString shownText(const QString& text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// Where the text of a widget needs more room than the widget has; nothing where it fits.
std::optional<QString> cutOff(QWidget* widget, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (qobject_cast<ui::ElidedLabel*>(label)) { // cuts on purpose, with the whole text in a tooltip
            const bool cut = metrics.horizontalAdvance(label->text()) > label->contentsRect().width();
            const bool whole = label->toolTip().contains(label->text())
                || label->parentWidget()->toolTip().contains(label->text());
            return cut && !whole ? std::optional(QStringLiteral("cut without its whole text in a tooltip"))
                                 : std::nullopt;
        }
        if (label->wordWrap() && label->heightForWidth(label->width()) > label->height())
            return QStringLiteral("wraps to %1 pt, has %2")
                .arg(label->heightForWidth(label->width()))
                .arg(label->height());
        if (!label->wordWrap() && label->sizeHint().width() > label->width())
            return QStringLiteral("needs %1 pt, has %2").arg(label->sizeHint().width()).arg(label->width());
        return std::nullopt;
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // Not the size hint: the style makes every button at least 80 pt wide, which a small one need not be.
        QStyleOptionButton option;
        option.initFrom(button);
        const int room
            = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int needed = metrics.horizontalAdvance(shownText(button->text())) + icon;
        return needed > room ? std::optional(QStringLiteral("needs %1 pt, has %2").arg(needed).arg(room))
                             : std::nullopt;
    }
    if (widget->hasHeightForWidth() && qobject_cast<QAbstractButton*>(widget)) { // wraps its label
        const int needed = widget->heightForWidth(widget->width());
        return needed > widget->height()
            ? std::optional(QStringLiteral("wraps to %1 pt, has %2").arg(needed).arg(widget->height()))
            : std::nullopt;
    }
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)
        || qobject_cast<QToolButton*>(widget)) {
        const QSize needed = widget->sizeHint();
        return needed.width() > widget->width() || needed.height() > widget->height()
            ? std::optional(QStringLiteral("needs %1 pt, has %2").arg(needed.width()).arg(widget->width()))
            : std::nullopt;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const int room
            = combo->style()
                  ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                  .width();
        const int needed = metrics.horizontalAdvance(combo->currentText());
        return needed > room ? std::optional(QStringLiteral("needs %1 pt, has %2").arg(needed).arg(room))
                             : std::nullopt;
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        const int needed = metrics.horizontalAdvance(group->title());
        return needed > group->width()
            ? std::optional(QStringLiteral("needs %1 pt, has %2").arg(needed).arg(group->width()))
            : std::nullopt;
    }
    return std::nullopt;
}

// Where a widget with text reaches past the right edge of the scrolled view that shows it, which never
// scrolls sideways; nothing where it is whole in view.
std::optional<QString> outsideItsView(QWidget* widget, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
        auto* scroll = qobject_cast<QAbstractScrollArea*>(above);
        if (!scroll || !scroll->viewport()->isAncestorOf(widget))
            continue;
        const int right = widget->mapTo(scroll->viewport(), QPoint(widget->width(), 0)).x();
        if (right > scroll->viewport()->width())
            return QStringLiteral("reaches %1 pt past the view's right edge")
                .arg(right - scroll->viewport()->width());
    }
    return std::nullopt;
}

// Every text a person reads in a widget: its label, placeholder, title, choices and tooltip.
QStringList textsOf(QWidget* widget)
{
    QStringList texts { widget->toolTip() };
    if (auto* label = qobject_cast<QLabel*>(widget))
        texts << plainText(label->text(), label->textFormat());
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        texts << shownText(button->text());
    else if (auto* field = qobject_cast<QLineEdit*>(widget))
        texts << field->placeholderText();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        texts << group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
        for (QAction* action : menu->actions())
            texts << shownText(action->text()) << action->toolTip();
    }
    return texts;
}

// Symbols that are no words: the sample of letters that stands for labels, and the keys of the default
// shortcut.
const QStringList symbols { QStringLiteral("Aa"), QStringLiteral("⌥ ⌘ M") };

// Whether a text is made of data only, such as an item's name followed by its application's in brackets.
bool isData(QString text, const QSet<QString>& data)
{
    if (symbols.contains(text))
        return true;
    QStringList pieces = data.values();
    // The longest first, so that a name that holds another goes whole.
    std::sort(
        pieces.begin(), pieces.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& piece : pieces) {
        if (!piece.isEmpty())
            text.remove(piece);
    }
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

class PseudoLocaleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ui::Language::install(ui::Language::pseudoLocaleName())); }
    static void TearDownTestSuite() { ui::Language::install(QStringLiteral("en")); }

    // Texts that are data, not the program's own words: what the desktop's applications and the user
    // named (items, shelves), and what the gallery types.
    QSet<QString> dataTexts(const ShelfStore& store) const
    {
        QSet<QString> data { QStringLiteral("Travel"), QStringLiteral("te"),
            QStringLiteral("nothing like this") };
        for (const Shelf& shelf : store.shelves())
            data << shelf.name;
        for (const auto& [rawID, assignment] : store.assignments()) {
            data << assignment.lastKnownAppName;
            if (assignment.customAlias)
                data << *assignment.customAlias;
        }
        for (const LiveMenuBarItem& item : store.liveItems())
            data << item.appName << item.axTitle.value_or(QString())
                 << item.axDescription.value_or(QString());
        return data;
    }

    // Walks every visible widget of a window, writing down each text that skipped translation or is cut.
    void inspect(const QString& scene, QWidget* window, const QSet<QString>& data)
    {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            if (!widget->isVisibleTo(window) && widget != window)
                continue;
            const QString where = QStringLiteral("%1: %2 %3")
                                      .arg(scene, QString::fromLatin1(widget->metaObject()->className()),
                                          widget->objectName());
            for (const QString& text : textsOf(widget)) {
                // Numbers, symbols and other texts without a letter say the same in every language.
                const bool hasLetter
                    = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
                if (hasLetter && !looksTranslated(text) && !isData(text, data))
                    problems << QStringLiteral("%1: \"%2\" not translated").arg(where, text);
            }
            const QString text = textsOf(widget).value(1);
            if (const auto outside = outsideItsView(widget, text))
                problems << QStringLiteral("%1: \"%2\" %3").arg(where, text, *outside);
            if (const auto cut = cutOff(widget, text))
                problems << QStringLiteral("%1: \"%2\" cut off: %3").arg(where, text, *cut);
        }
    }

    QStringList problems;
};

TEST_F(PseudoLocaleTest, everyTextOfEveryWindowIsTranslatedAndFits)
{
    const sim::ScenarioReader::Result read = sim::ScenarioReader::readFile(
        QStringLiteral(TUCKBAY_TEST_DATA_DIR "/../../scenarios/default.json"));
    ASSERT_TRUE(read.scenario) << read.error.toStdString();
    QStringList scenes;
    Gallery* gallery = nullptr;
    const auto look = [&](const QString& scene, QWidget* window, const QImage&) {
        scenes << scene;
        if (window)
            inspect(scene, window, dataTexts(gallery->store()));
    };
    Gallery inApplications(*read.scenario, false, look);
    gallery = &inApplications;
    inApplications.run();
    sim::Scenario elsewhere = *read.scenario;
    elsewhere.tuckbay.bundlePath = QStringLiteral("/Users/you/Downloads/Tuckbay.app");
    Gallery outside(elsewhere, false, look);
    gallery = &outside;
    outside.runOutsideApplications();

    EXPECT_THAT(scenes,
        ::testing::IsSupersetOf({ QStringLiteral("settings-general"), QStringLiteral("onboarding-step-1"),
            QStringLiteral("context-menu"), QStringLiteral("rule-editor"),
            QStringLiteral("banner-applications-install") }));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

} // namespace
