// The messages of files and of the port set-up in German and in English.
#include "FileBytes.h"
#include "FileWrite.h"
#include "KavtoIni.h"
#include "LanguageCases.h"
#include "MeasurementCsv.h"
#include "MeasurementFile.h"
#include "PortsDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

const TMeasurement Recording{.Kind = TMeasurementKind::Recorded, .Channel = chLight, .DurationMs = 1000,
                             .Samples = {{0, 100}, {20, 101}},
                             .Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7))};

struct LanguageMessageCase {
    const char* name;
    // What the messages are about, made in the folder given.
    std::function<QString(const QString& folder)> message;
    const char* german;
    const char* english;
};

// Why a file of these bytes does not open; without bytes, no file is there.
void PrintTo(const LanguageMessageCase& c, std::ostream* out) { *out << c.name; }

QString OpenedFrom(const QString& folder, const std::optional<QByteArray>& bytes)
{
    const QString path = folder + QStringLiteral("/Messung.csv");
    if (bytes) {
        EXPECT_TRUE(WriteFileBytes(path, *bytes));
    }
    const auto opened = OpenMeasurementFile(path);
    return std::holds_alternative<QString>(opened) ? std::get<QString>(opened) : QString();
}

// The port set-up on COM1 set to a path that leads nowhere, after "OK" with
// a line of its own typed into the field of COM2.
QString PortsDialogAfter(const QString& typed)
{
    EXPECT_TRUE(WriteKavtoIni("[Ports]\r\nCOM1=/nonexistent/kavto\r\n"));
    TPortsDialog dialog({});
    dialog.PathField(2)->setEditText(typed);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    buttons->button(QDialogButtonBox::Ok)->click();
    const QStringList texts{dialog.windowTitle(), dialog.PathState(1)->text(),
                            dialog.PathField(3)->lineEdit()->placeholderText(), dialog.Message()->text(),
                            buttons->button(QDialogButtonBox::Cancel)->text()};
    return texts.join(u'|');
}

const LanguageMessageCase Messages[] = {
    {"SuggestedFileName", [](const QString&) { return SuggestedFileName(Recording); },
     "Zeitschreiber Licht 2026-12-15 10-42.csv", "Recorder Light 2026-12-15 10-42.csv"},
    {"MissingFile", [](const QString& folder) { return OpenedFrom(folder, std::nullopt); },
     "„Messung.csv“ lässt sich nicht öffnen: Datei oder Ordner nicht gefunden",
     "“Messung.csv” cannot be opened: File or folder not found"},
    {"AnotherCsv", [](const QString& folder) { return OpenedFrom(folder, "Name,Wert\r\n"); },
     "„Messung.csv“ ist keine Messung von Kavto Eins: Zeile 1: erwartet „Kavto Eins“, gefunden „Name,Wert“",
     "“Messung.csv” is not a measurement saved by Kavto Eins: line 1: expected “Kavto Eins”, found “Name,Wert”"},
    // The first number with a decimal sign, the time on line 7, sets it for the file.
    {"MixedDecimalSigns",
     [](const QString& folder) {
         return OpenedFrom(folder, MeasurementCsv(Recording, TDecimalSign::Comma).replace("\"0,020\"", "0.020"));
     },
     "„Messung.csv“ ist keine Messung von Kavto Eins: Zeile 8: „0.020“ hat einen Dezimalpunkt, die Zahlen ab "
     "Zeile 7 haben ein Dezimalkomma",
     "“Messung.csv” is not a measurement saved by Kavto Eins: line 8: “0.020” has a decimal point, but the numbers "
     "from line 7 on have a decimal comma"},
    // Why a file operation failed, as a folder that cannot be made or a file that cannot be written gives it;
    // one the program does not know stays as the system says it.
    {"FileErrors",
     [](const QString&) {
         QStringList reasons;
         for (const int error : {ENOTDIR, EEXIST, EISDIR, ELOOP, EMFILE, ENFILE, EXDEV})
             reasons << FileErrorText(error, QStringLiteral("(system)"));
         return reasons.join(u'|');
     },
     "Ein Teil des Pfads ist kein Ordner|Eine Datei dieses Namens ist schon da|Das ist ein Ordner|"
     "Zu viele symbolische Verknüpfungen im Pfad|Zu viele offene Dateien|Zu viele offene Dateien|(system)",
     "A part of the path is not a folder|A file of that name is already there|That is a folder|"
     "Too many symbolic links in the path|Too many open files|Too many open files|(system)"},
    {"PortsDialog", [](const QString&) { return PortsDialogAfter(QStringLiteral("ttyUSB0")); },
     "Anschlüsse einrichten|nicht vorhanden|Standard: /dev/ttyS2|"
     "COM2: kein absoluter Pfad: er muss mit / beginnen. Nichts wurde gespeichert.|Abbrechen",
     "Set up ports|not present|Default: /dev/ttyS2|"
     "COM2: not an absolute path: it must begin with /. Nothing was saved.|Cancel"},
};

class LanguageMessage : public testing::TestWithParam<std::tuple<TInterfaceLanguage, LanguageMessageCase>> {
protected:
    TInterfaceLanguage Language() const { return std::get<0>(GetParam()); }
    const LanguageMessageCase& Case() const { return std::get<1>(GetParam()); }
    const TInterfaceTranslation translation{Language()};
    QTemporaryDir folder;
};

TEST_P(LanguageMessage, IsInTheLanguage)
{
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(Case().message(folder.path()).toStdString(),
              InLanguage(Language(), Case().german, Case().english).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Messages, LanguageMessage,
                         testing::Combine(BothLanguages, testing::ValuesIn(Messages)), [](const auto& info) {
                             return LanguageName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

} // namespace
