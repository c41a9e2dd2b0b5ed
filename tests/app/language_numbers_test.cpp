// The window's numbers follow the locale, its texts the interface language:
// a decimal comma under a German locale and a decimal point under an English
// one, in either language. The suite runs under both (LC_ALL, set by CTest).
#include "ApplicationTitle.h"
#include "LanguageCases.h"
#include "LanguageWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// "7.5" with the decimal sign of the run's locale; a run in a locale of its
// own fails, so that the suite never passes on whatever the machine has.
QString InRunsLocale(QString number)
{
    const QString locale = qEnvironmentVariable("LC_ALL");
    if (locale == QStringLiteral("de_DE.UTF-8"))
        return number.replace(u'.', u',');
    if (locale != QStringLiteral("en_US.UTF-8"))
        ADD_FAILURE() << "the suite runs with LC_ALL set to en_US.UTF-8 or de_DE.UTF-8, not \""
                      << locale.toStdString() << '"';
    return number;
}

class LanguageNumbers : public testing::TestWithParam<TInterfaceLanguage> {
protected:
    QString InLanguage(const char* german, const char* english) const
    {
        return ::InLanguage(GetParam(), german, english);
    }
    LanguageWindow window{GetParam()};
};

TEST_P(LanguageNumbers, SummaryOfTheDuration)
{
    window.form.Show();
    EXPECT_EQ(window.form.Label("Label4").text(), InRunsLocale(InLanguage("60 Messpunkte, Dauer 7.5 s, Intervall 0.125 s",
                                                                  "60 points, duration 7.5 s, interval 0.125 s")));
}

// 255 counts are 4.40 volts.
TEST_P(LanguageNumbers, ReadingInTheStatusBarAndTheTitle)
{
    window.replies[chVoltage] = 255;
    window.form.ShowTab("TabSheet2");
    window.form.Radio("RadioButton1").click();
    window.form.Fire(TTicker::DirectPoll);
    const QString reading = InRunsLocale(InLanguage("4.40 Volt", "4.40 volts"));
    EXPECT_EQ(window.Status(), reading);
    EXPECT_EQ(ApplicationTitle(), "Kavto Eins " + reading);
}

// A count of 128 is 25.01 degrees Celsius.
TEST_P(LanguageNumbers, CopyAsText)
{
    window.replies[chTemperature] = 128;
    window.form.ShowTab("TabSheet4");
    window.form.Tick("CheckBox2", true);
    window.form.Click("ytstart");
    window.form.Fire(TTicker::RecorderTick);
    window.form.Click("Kopiren1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), InRunsLocale("0.00\t25.01\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageNumbers, BothLanguages,
                         [](const auto& info) { return LanguageName(info.param); });

} // namespace
