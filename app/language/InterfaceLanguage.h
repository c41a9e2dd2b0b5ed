#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

// The language of every text the program shows. The texts are written in
// German; English comes from the program's catalogue, and Qt's own texts
// (standard buttons, the file dialog) from Qt's catalogues.
enum class TInterfaceLanguage {
    // The C or POSIX locale: every text as written, so that scripts see
    // what they always saw (the program's German, Qt's English).
    Untranslated,
    German,
    English,
};

// The first of the user's interface languages, in their order of preference
// (QLocale::uiLanguages: LANGUAGE, LC_ALL, LC_MESSAGES, LANG), that the
// program speaks; English when none of them is German, English or C.
TInterfaceLanguage InterfaceLanguageFor(const QStringList& uiLanguages);

// The catalogues of a language, installed on the running application for as
// long as this lives. A catalogue of Qt's that this machine lacks leaves Qt's
// texts in English; the program's own are built in.
class TInterfaceTranslation {
public:
    explicit TInterfaceTranslation(
        TInterfaceLanguage language = InterfaceLanguageFor(QLocale::system().uiLanguages()));
    ~TInterfaceTranslation();
    TInterfaceTranslation(const TInterfaceTranslation&) = delete;
    TInterfaceTranslation& operator=(const TInterfaceTranslation&) = delete;

private:
    QTranslator program_;
    QTranslator qt_;
    // The language that was running before this one.
    TInterfaceLanguage before_;
};

// The language the program speaks now: that of the translation made last,
// and when that ends, the one before; Untranslated before any.
TInterfaceLanguage RunningInterfaceLanguage();
