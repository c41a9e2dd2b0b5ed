#include "InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <utility>

namespace {

// What RunningInterfaceLanguage gives.
TInterfaceLanguage running = TInterfaceLanguage::Untranslated;

// The translator takes itself out of the application when it goes.
void Install(QTranslator& translator, const QString& file, const QString& folder)
{
    if (translator.load(file, folder))
        QCoreApplication::installTranslator(&translator);
}

} // namespace

TInterfaceLanguage InterfaceLanguageFor(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        // A name Qt does not know would make a C locale too: only "C" itself counts.
        if (name == QStringLiteral("C"))
            return TInterfaceLanguage::Untranslated;
        switch (QLocale(name).language()) {
        case QLocale::German:
            return TInterfaceLanguage::German;
        case QLocale::English:
            return TInterfaceLanguage::English;
        default:
            break;
        }
    }
    return TInterfaceLanguage::English;
}

TInterfaceTranslation::TInterfaceTranslation(TInterfaceLanguage language)
    : before_(std::exchange(running, language))
{
    switch (language) {
    case TInterfaceLanguage::Untranslated:
        break;
    case TInterfaceLanguage::German:
        Install(qt_, QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        break;
    case TInterfaceLanguage::English:
        Install(program_, QStringLiteral("kavto_en"), QStringLiteral(":/i18n"));
        break;
    }
}

TInterfaceTranslation::~TInterfaceTranslation() { running = before_; }

TInterfaceLanguage RunningInterfaceLanguage() { return running; }
