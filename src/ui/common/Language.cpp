#include "ui/common/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tuckbay::ui {

namespace {

    const QString catalogueFolder = QStringLiteral(":/i18n");
    const QString cataloguePrefix = QStringLiteral("tuckbay_");

    QTranslator& translator()
    {
        static QTranslator installed;
        return installed;
    }

    // Qt's own texts: a text field's context menu, a dialog's standard buttons.
    QTranslator& qtTranslator()
    {
        static QTranslator installed;
        return installed;
    }

} // namespace

QString Language::startupLocaleName()
{
    const QString chosen = qEnvironmentVariable("TUCKBAY_LOCALE");
    return chosen.isEmpty() ? QLocale::system().name() : chosen;
}

bool Language::install(const QString& localeName)
{
    QCoreApplication::removeTranslator(&translator());
    QCoreApplication::removeTranslator(&qtTranslator());
    if (qtTranslator().load(QLocale(localeName), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator());
    // The pseudo-locale is no locale QLocale knows, so it is found by its file name.
    const bool loaded = localeName == pseudoLocaleName()
        ? translator().load(cataloguePrefix + localeName, catalogueFolder)
        : translator().load(
            QLocale(localeName), QStringLiteral("tuckbay"), QStringLiteral("_"), catalogueFolder);
    return loaded && QCoreApplication::installTranslator(&translator());
}

QString Language::pseudoLocaleName()
{
    return QStringLiteral("pseudo");
}

} // namespace tuckbay::ui
