// Which language the program speaks, and that Qt's own texts follow it.
#include "InterfaceLanguage.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>

#include <ostream>

namespace {

struct ChoiceCase {
    const char* name;
    QStringList uiLanguages; // as QLocale::uiLanguages gives them, the preferred first
    TInterfaceLanguage language;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class LanguageChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, IsTheFirstLanguageSpokenOrEnglish)
{
    EXPECT_EQ(InterfaceLanguageFor(GetParam().uiLanguages), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    UiLanguages, LanguageChoice,
    testing::Values(
        // LANG=de_DE.UTF-8, de_AT, de_CH: German of any country.
        ChoiceCase{"Germany", {"de-DE", "de-Latn-DE", "de"}, TInterfaceLanguage::German},
        ChoiceCase{"Austria", {"de-AT", "de-Latn-AT"}, TInterfaceLanguage::German},
        ChoiceCase{"Switzerland", {"de-CH", "de-Latn-CH"}, TInterfaceLanguage::German},
        ChoiceCase{"UnitedStates", {"en-US", "en-Latn-US", "en"}, TInterfaceLanguage::English},
        ChoiceCase{"France", {"fr-FR", "fr-Latn-FR", "fr"}, TInterfaceLanguage::English},
        // LANG=C, LANG=POSIX, LANG=C.UTF-8 or nothing set: what scripts always saw.
        ChoiceCase{"CLocale", {"C"}, TInterfaceLanguage::Untranslated},
        // LANGUAGE=fr:de and LANGUAGE=fr:en:de: the first the program speaks.
        ChoiceCase{"FrenchThenGerman", {"fr", "fr-Latn-FR", "fr-FR", "de", "de-Latn-DE", "de-DE"},
                   TInterfaceLanguage::German},
        ChoiceCase{"FrenchThenEnglishThenGerman", {"fr", "en", "de"}, TInterfaceLanguage::English},
        // LANGUAGE=en with LANG=de_DE.UTF-8: LANGUAGE comes first.
        ChoiceCase{"EnglishBeforeGerman", {"en", "en-Latn-US", "en-US"}, TInterfaceLanguage::English},
        ChoiceCase{"None", {}, TInterfaceLanguage::English}),
    [](const auto& info) { return std::string(info.param.name); });

// The text of a message box's Yes button in a language.
QString YesButtonIn(TInterfaceLanguage language)
{
    const TInterfaceTranslation translation(language);
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes);
    return box.button(QMessageBox::Yes)->text();
}

TEST(QtsOwnTexts, AreGermanForGermanOnlyAndEnglishOtherwise)
{
    const QString qtGerman = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (!QFileInfo::exists(qtGerman))
        GTEST_SKIP() << "Qt's German catalogue is not installed: " << qtGerman.toStdString();
    EXPECT_EQ(YesButtonIn(TInterfaceLanguage::German), "&Ja");
    EXPECT_EQ(YesButtonIn(TInterfaceLanguage::English), "&Yes");
    EXPECT_EQ(YesButtonIn(TInterfaceLanguage::Untranslated), "&Yes");
    EXPECT_EQ(YesButtonIn(TInterfaceLanguage::German), "&Ja") << "each language installs its catalogues anew";
}

} // namespace
