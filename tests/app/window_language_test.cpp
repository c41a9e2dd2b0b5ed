// The window in German and in English: every text it shows, the messages of
// its workflows, mnemonics that do not clash and texts that fit their
// controls. The language is installed by the test as main installs it.
#include "DeviceProtocol.h"
#include "Diagram.h"
#include "Diagramm.h"
#include "KavtoIni.h"
#include "LanguageCases.h"
#include "LanguageWindow.h"
#include "StoredReadOut.h"
#include "amm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include <functional>
#include <map>
#include <ostream>
#include <utility>
#include <vector>
#include <tuple>

namespace {

// PortNotOpened puts this path into the ini, and its two expected texts repeat it letter for
// letter, so they have to change together with it.
const char* const NoPortPath = "/nonexistent/kavto";

// Every text the window shows when it is created, by the control's name: "Button1" is
// its caption (a tab page's is its tab's), "Button1:hint" its hint,
// "ComboBox1:items" its items one a line, "Diagram1:x" and ":y" a chart's axis
// captions. The charts draw no caption of their own, and the memo is never shown.
std::map<QString, QString> ShownTexts(const TWindowDriver& form)
{
    std::map<QString, QString> texts;
    // Empty texts never enter the map, so a control that has lost its caption counts as missing
    // and is not compared with an empty string. A single blank does count as a text, as the y
    // captions of both charts show.
    const auto add = [&texts](const QObject* control, const char* part, const QString& text) {
        if (!text.isEmpty())
            texts[control->objectName() + QLatin1String(part)] = text;
    };
    for (const QWidget* widget : form.Window().findChildren<QWidget*>()) {
        // A text needs its control's name as the key. Widgets without one, such as helpers that Qt
        // creates inside its own controls, drop out here.
        if (widget->objectName().isEmpty() || widget == &form.Find<QPlainTextEdit>("ytmemo"))
            continue;
        // A tab page has no caption of its own, so its text comes from the tab widget. indexOf
        // gives -1 for every widget that is not a page, and only those go on to the tests by class
        // below.
        if (const int tab = form.Find<QTabWidget>("PageControl1").indexOf(widget); tab >= 0) {
            add(widget, "", form.Find<QTabWidget>("PageControl1").tabText(tab));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            add(widget, "", button->text());
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            add(widget, "", label->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            add(widget, "", group->title());
        } else if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
            add(widget, "", menu->title());
        } else if (const auto* meter = qobject_cast<const TAnal*>(widget)) {
            add(widget, "", meter->Caption());
        } else if (const auto* chart = qobject_cast<const TChart*>(widget)) {
            add(widget, ":x", chart->CaptionX());
            add(widget, ":y", chart->CaptionY());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            // The whole list becomes one text, so a comparison also covers the order of the items
            // and their leading blanks, as in "  2 Minuten".
            QStringList items;
            for (int item = 0; item < combo->count(); ++item)
                items << combo->itemText(item);
            add(widget, ":items", items.join(u'\n'));
        }
        // Stands outside the chain of classes because a widget of any kind can have a hint, also
        // one whose text is not read above.
        add(widget, ":hint", widget->toolTip());
    }
    // Actions are not widgets, so the loop above cannot find them. Those without a name,
    // separators for example, are skipped.
    for (const QAction* action : form.Window().findChildren<QAction*>()) {
        if (!action->objectName().isEmpty())
            add(action, "", action->text());
    }
    return texts;
}

// One text in both languages. control is the key as ShownTexts builds it, with its suffix, so a
// button with a caption and a hint takes two rows: "Button1" and "Button1:hint".
struct TextRow {
    const char* control;
    const char* german;
    const char* english;
};

// All that ShownTexts finds, in both languages.
const TextRow WindowTexts[] = {
    {"TabSheet1", "Kavto", "Kavto"},
    {"TabSheet2", "Direkt", "Direct"},
    {"TabSheet3", "Messen", "Logger"},
    {"TabSheet4", "Zeitschreiber", "Recorder"},
    {"Datei1", "&Datei", "&File"},
    {"Oeffnen1", "Messung &öffnen ...", "&Open measurement ..."},
    {"Speichernunter1", "Messung &speichern unter ...", "&Save measurement as ..."},
    {"Diagrammexportieren1", "Diagramm &exportieren ...", "&Export chart ..."},
    {"Drucken1", "&Drucken ...", "&Print ..."},
    {"Beenden1", "&Beenden", "&Quit"},
    {"Bearbeiten1", "&Bearbeiten", "&Edit"},
    {"Kopiren1", "Kopieren als &Text", "Copy as &text"},
    {"Auswertungkopieren1", "&Auswertung kopieren", "Copy &analysis"},
    {"Diagram1Zoom", "Auf den Bereich &zoomen", "&Zoom to the range"},
    {"Diagram1Whole", "&Ganze Messung", "&Whole measurement"},
    {"ytdiagramZoom", "Auf den Bereich &zoomen", "&Zoom to the range"},
    {"ytdiagramWhole", "&Ganze Messung", "&Whole measurement"},
    {"Laeufe1", "&Läufe", "Run &history"},
    {"Ansicht1", "&Ansicht", "Vie&w"},
    {"Tabelle1", "&Tabelle", "&Table"},
    {"Optionen1", "&Anschluss", "&Port"},
    {"COM11", "COM&1", "COM&1"},
    {"COM21", "COM&2", "COM&2"},
    {"COM31", "COM&3", "COM&3"},
    {"COM41", "COM&4", "COM&4"},
    {"COM51", "COM&5", "COM&5"},
    {"Einrichten1", "Anschlüsse &einrichten ...", "&Set up ports ..."},

    {"RxLabel1", "\r\n\r\n\r\nKavto 1", "\r\n\r\n\r\nKavto 1"},
    {"WebLabel2", "Kavto Eins misst mit dem Kavto-Messgerät von Example Instruments",
     "Kavto Eins measures with the Kavto measuring device by Example Instruments"},
    {"WebLabel2:hint", "www.example.org/kavto", "www.example.org/kavto"},
    {"WebLabel1", "Programm: Kavto-Projekt, 2026", "Program: Kavto project, 2026"},
    {"WebLabel1:hint", "www.example.org/kavto-eins", "www.example.org/kavto-eins"},

    {"GroupBox2", "Befehle im Direktmodus", "Direct mode commands"},
    {"Button1", "&Beep", "&Beep"},
    {"Button1:hint", "Gibt einen Ton aus", "Makes the Kavto beep"},
    {"Button2", "LED &0", "LED &0"},
    {"Button2:hint", "Schaltet die Leuchtdiode aus", "Switches the LED off"},
    {"Button5", "Ausgang &0", "&Output 0"},
    {"Button5:hint", "Schaltet den Ausgang auf 0 Volt", "Switches the output to 0 volts"},
    {"Button4", "&Reset", "Rese&t"},
    {"Button4:hint", "Löst im Kavto ein Reset aus", "Resets the Kavto"},
    {"Button8", "&LED &Blink", "LED bl&ink"},
    {"Button8:hint", "Schlatet die Leuchtdiode in den Blinkmodus", "Makes the LED blink"},
    {"Button3", "LED &1", "LED &1"},
    {"Button3:hint", "Schaltet die Leutdiode an", "Switches the LED on"},
    {"Button6", "Ausgang &1", "O&utput 1"},
    {"Button6:hint", "Schaltet den Ausgang an", "Switches the output on"},
    {"Button7", "&Sleep", "&Sleep"},
    {"Button7:hint", "Versetzt den Kavto in den Ruhezustand", "Puts the Kavto to sleep"},
    {"Anal1", "Wert", "Value"},
    {"RadioButton1", "&Spannung", "&Voltage"},
    {"RadioButton2", "&Licht", "&Light"},
    {"RadioButton3", "&Temperatur", "Te&mp."},
    {"RadioButton4", "&Widerstand", "&Resistance"},
    {"RadioButton5", "&Lärm x 3", "&Noise x 3"},
    {"RadioButton6", "&Batterie", "B&attery"},
    {"Label1", "Eingang", "Input"},

    {"Button9", "&Start", "&Start"},
    {"Button9:hint", "Startet eine externe Messung im Kavto", "Starts a stored measurement in the Kavto"},
    {"Button10", "&Auslesen", "&Read out"},
    {"Button10:hint", "Messdaten aus dem Kavto übertragen", "Transfers the readings from the Kavto"},
    {"Label2", "Messdauer:", "Duration:"},
    {"ComboBox1:items",
     "7,5 Sekunden\n15 Sekunden\n30 Sekunden\n45 Sekunden\n60 Sekunden\n  2 Minuten\n  5 Minuten\n10 Minuten\n"
     "20 Minuten\n30 Minuten\n45 Minuten\n60 Minuten\n  2 Stunden\n  3 Stunden\n  4 Stunden\n  6 Stunden\n"
     "  8 Stunden\n10 Stunden\n12 Stunden\n24 Stunden",
     "7.5 seconds\n15 seconds\n30 seconds\n45 seconds\n60 seconds\n  2 minutes\n  5 minutes\n10 minutes\n"
     "20 minutes\n30 minutes\n45 minutes\n60 minutes\n  2 hours\n  3 hours\n  4 hours\n  6 hours\n"
     "  8 hours\n10 hours\n12 hours\n24 hours"},
    {"Label3", "Eingang:", "Channel:"},
    {"ComboBox2:items", "Spannung\nLicht\nTemperatur\nWiderstand\nLärm\nBatterie\nEingang",
     "Voltage\nLight\nTemp.\nResistance\nNoise\nBattery\nInput"},
    {"Label4", "Label4", "Label4"},
    {"CheckBox1", "A&utomatisch auslesen", "&Automatic read-out"},
    {"CheckBox1:hint", "Daten werden nach der Messung sofort ausgelesen",
     "The readings are read out as soon as the measurement ends"},
    {"Diagram1:x", "Sekunden", "Seconds"},
    {"Diagram1:y", " ", " "},

    {"ytdiagram:x", "Sekunden", "Seconds"},
    {"ytdiagram:y", " ", " "},
    {"ytstart", "&Start", "&Start"},
    {"ytstart:hint", "Startet eine Online-Messung", "Starts a live recording"},
    {"Label5", "Messdauer:", "Duration:"},
    {"timeyt:items",
     "   1 Sekunde\n   2 Sekunden\n   5 Sekunden\n 10 Sekunden\n 20 Sekunden\n 30 Sekunden\n 50 Sekunden\n"
     " 60 Sekunden\n   2 Minuten\n   5 Minuten\n 10 Minuten\n 20 Minuten\n 30 Minuten\n 50 Minuten\n 60 Minuten\n"
     "   2 Stunden\n   3 Stunden\n   4 Stunden\n   6 Stunden\n   8 Stunden\n 10 Stunden\n 12 Stunden\n 24 Stunden",
     "   1 second\n   2 seconds\n   5 seconds\n 10 seconds\n 20 seconds\n 30 seconds\n 50 seconds\n"
     " 60 seconds\n   2 minutes\n   5 minutes\n 10 minutes\n 20 minutes\n 30 minutes\n 50 minutes\n 60 minutes\n"
     "   2 hours\n   3 hours\n   4 hours\n   6 hours\n   8 hours\n 10 hours\n 12 hours\n 24 hours"},
    {"Label6", "Eingang:", "Channel:"},
    {"ytchannel:items", "Spannung\nLicht\nTemperatur\nWiderstand\nLärm\nBatterie\nEingang",
     "Voltage\nLight\nTemperature\nResistance\nNoise\nBattery\nInput"},
    {"ytdauer", "&Autoneustart", "&Auto restart"},
    {"ytdauer:hint", "Messung beginnt automatisch von vorn", "The recording starts over by itself"},
    {"CheckBox2", "&Einheiten", "&Units"},
};

// The window is a member, so each test gets a fresh one in the language of its parameter, built
// before the test's body runs.
class WindowLanguage : public testing::TestWithParam<TInterfaceLanguage> {
protected:
    LanguageWindow window{GetParam()};
};

// Compares table and window in both directions: each row must be shown with exactly its text, and
// each text shown must have a row. A new control with a caption therefore fails here until
// WindowTexts has its German and English text.
TEST_P(WindowLanguage, EveryControlShowsItsText)
{
    std::map<QString, QString> expected;
    for (const TextRow& row : WindowTexts)
        expected[QString::fromUtf8(row.control)] = InLanguage(GetParam(), row.german, row.english);
    const std::map<QString, QString> shown = ShownTexts(window.form);
    // A missing or differing text is recorded and the loop goes on, so one run lists all the
    // differences.
    for (const auto& [control, text] : expected) {
        const auto found = shown.find(control);
        if (found == shown.end())
            ADD_FAILURE() << control.toStdString() << " shows no text";
        else
            EXPECT_EQ(found->second.toStdString(), text.toStdString()) << control.toStdString();
    }
    // Only the names matter in this direction, as the texts were compared above. Without this loop
    // a control that nobody entered in the table would go unnoticed.
    for (const auto& [control, text] : shown)
        EXPECT_TRUE(expected.contains(control))
            << control.toStdString() << " shows \"" << text.toStdString() << "\", which the table lacks";
}

// A control's caption as it is drawn, without the mnemonic's marker.
int CaptionWidth(const QWidget& control, const QString& caption)
{
    // With TextShowMnemonic the ampersand takes no room: "&Beep" is as wide as "Beep". Without the
    // flag, captions that fit would be measured too wide.
    return control.fontMetrics().size(Qt::TextShowMnemonic, caption).width();
}

// The room a control's style gives its caption.
int CaptionRoom(QWidget& control)
{
    // For a list this is the field beside the arrow, not the whole control: an item can be
    // narrower than the control and still be cut off.
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    }
    // A label has no button or indicator to subtract, so its contents rectangle is all the room
    // there is. Labels have to be handled before the cast to a button below.
    if (qobject_cast<QLabel*>(&control))
        return control.contentsRect().width();
    QStyleOptionButton option;
    option.initFrom(&control);
    // The cast is not tested, so whatever is neither a list nor a label has to be a button.
    // FixedControlsHoldTheirTextsWhole passes nothing else.
    option.text = qobject_cast<QAbstractButton*>(&control)->text();
    // Check boxes and radio buttons lose room to their indicator, which their own contents element
    // leaves out. Asking for the push button's element would give the wrong room for them.
    const QStyle::SubElement contents = qobject_cast<QCheckBox*>(&control)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<QRadioButton*>(&control) ? QStyle::SE_RadioButtonContents
                                                                                : QStyle::SE_PushButtonContents;
    return control.style()->subElementRect(contents, &option, &control).width();
}

// The controls of fixed width hold their captions and every item of their
// lists whole. Labels that size themselves are left out.
TEST_P(WindowLanguage, FixedControlsHoldTheirTextsWhole)
{
    TWindowDriver& form = window.form;
    // Pairs of a control and the captions it has to hold. The captions are copied while they are
    // shown and measured only in the last loop, so one control can appear twice with different
    // captions, as ytstart does.
    std::vector<std::pair<QWidget*, QStringList>> controls;
    // Buttons here include check boxes and radio buttons. Those without a name or a caption have
    // nothing to measure.
    for (QAbstractButton* button : form.Window().findChildren<QAbstractButton*>()) {
        if (!button->objectName().isEmpty() && !button->text().isEmpty())
            controls.push_back({button, {button->text()}});
    }
    // The items are read from the lists themselves, so a new duration or channel is measured
    // without a change here.
    for (QComboBox* combo : {&form.List("ComboBox1"), &form.List("ComboBox2"), &form.List("timeyt"), &form.List("ytchannel")}) {
        QStringList items;
        for (int item = 0; item < combo->count(); ++item)
            items << combo->itemText(item);
        controls.push_back({combo, items});
    }
    // Every duration's summary, in the longest numbers the lists give.
    QStringList summaries;
    // Label4 is rewritten with each choice, so its text has to be taken right after choosing and
    // before the next one. The last duration stays chosen for the rest of the test.
    for (int item = 0; item < form.List("ComboBox1").count(); ++item) {
        form.Choose("ComboBox1", item);
        summaries << form.Label("Label4").text();
    }
    controls.push_back({&form.Label("Label4"), summaries});
    // The button's other caption, while a recording runs.
    form.Click("ytstart");
    // Has to follow the click: the loop over the buttons has already taken the caption for
    // starting, and this entry adds the one for stopping.
    controls.push_back({&form.Button("ytstart"), {form.Button("ytstart").text()}});

    // A caption exactly as wide as its room still fits. On a failure the message names the control
    // and the caption, since one control may have many.
    for (auto& [control, captions] : controls) {
        const int room = CaptionRoom(*control);
        for (const QString& caption : captions)
            EXPECT_LE(CaptionWidth(*control, caption), room)
                << control->objectName().toStdString() << ": " << caption.toStdString();
    }
}

// The letters of the mnemonics among these captions that more than one has.
QStringList SharedMnemonics(const QStringList& captions)
{
    // Counted by key, not by caption: "Copy &analysis" and "&Automatic read-out" would both count
    // for Alt+A.
    std::map<QString, int> uses;
    for (const QString& caption : captions) {
        // A caption without a marker gives an empty key and is not counted. Otherwise two plain
        // captions would look like a clash.
        if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty())
            ++uses[key.toString()];
    }
    QStringList shared;
    // A key used three times is still listed once. The map keeps the keys sorted, so the order in
    // a failure's message does not depend on the order of the captions.
    for (const auto& [key, count] : uses)
        if (count > 1)
            shared << key;
    return shared;
}

// Separators come along with an empty text, which does no harm: SharedMnemonics finds no key in
// it.
QStringList ActionTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts << action->text();
    return texts;
}

// German keeps its mnemonics as they have always been, some of them shared;
// English gives each its own within a menu, and within a tab together with
// the menu bar, whose menus open from any tab.
TEST(EnglishMnemonics, DoNotClashWithinAMenuOrATab)
{
    // Not run per language, as the rule holds for English alone. The window is therefore built
    // here and not in a fixture.
    LanguageWindow window(TInterfaceLanguage::English);
    TWindowDriver& form = window.form;
    // Each menu is checked on its own, so the same letter may serve in two menus: "&Save
    // measurement as ..." and "&Set up ports ..." do not clash.
    for (const QMenu* menu : {&form.Find<QMenu>("Datei1"), &form.Find<QMenu>("Bearbeiten1"), &form.Find<QMenu>("Ansicht1"),
                              &form.Find<QMenu>("Optionen1")})
        EXPECT_TRUE(SharedMnemonics(ActionTexts(menu->actions())).isEmpty()) << menu->objectName().toStdString();
    const QStringList menuBar = ActionTexts(form.Window().menuBar()->actions());
    for (const QWidget* tab : {&form.Find<QWidget>("TabSheet2"), &form.Find<QWidget>("TabSheet3"), &form.Find<QWidget>("TabSheet4")}) {
        // Starts anew from the menu bar for each tab, so buttons on different tabs may share a
        // letter, as both "&Start" buttons do. A button and a menu may not: "&Voltage" has the V,
        // and "Vie&w" uses the W.
        QStringList captions = menuBar;
        for (const QAbstractButton* button : tab->findChildren<QAbstractButton*>())
            captions << button->text();
        EXPECT_TRUE(SharedMnemonics(captions).isEmpty())
            << tab->objectName().toStdString() << ": " << SharedMnemonics(captions).join(u' ').toStdString();
    }
}

// What the window writes as it works: a handler run, and where it writes.
struct WindowMessageCase {
    // Becomes part of the test's name after the language, so it has to be unique and free of
    // blanks.
    const char* name;
    std::function<void(LanguageWindow& window)> act;
    // May read several places at once. It then joins them with a bar, and the expected texts have
    // to hold the same parts in the same order.
    std::function<QString(const LanguageWindow& window)> shown;
    const char* german;
    const char* english;
};

void PrintTo(const WindowMessageCase& c, std::ostream* out) { *out << c.name; }

QString StatusText(const LanguageWindow& w) { return w.Status(); }
QString ProgressText(const LanguageWindow& w) { return w.form.StatusBar().Progress(); }
QString LoggerAxisX(const LanguageWindow& w) { return w.form.Find<TDiagram>("Diagram1").CaptionX(); }
QString RecorderAxisY(const LanguageWindow& w) { return w.form.Find<TDiagramm>("ytdiagram").CaptionY(); }

// The axis follows the unit of the chosen item: 5 is "  2 Minuten" and gives minutes, 19 is "24
// Stunden" and gives hours.
void ChooseLoggerDuration(LanguageWindow& w, int item)
{
    w.form.Choose("ComboBox1", item);
}

// click() toggles the box, which is not ticked in a new window, so a single click turns the units
// on. The items count from 0, so 0 is voltage and 1 is light.
void ShowRecorderUnits(LanguageWindow& w, int channelItem)
{
    w.form.Choose("ytchannel", channelItem);
    w.form.Box("CheckBox2").click();
}

// Each case gets its own window, so none may rely on what another has done; whatever state a
// message needs is set up in its own act. The order of the rows does not matter.
const WindowMessageCase WindowMessages[] = {
    {"LoggerTab", [](LanguageWindow& w) { w.form.ShowTab("TabSheet3"); }, StatusText,
     "Externe Messung", "Stored measurement"},
    {"RecorderTab", [](LanguageWindow& w) { w.form.ShowTab("TabSheet4"); }, StatusText,
     "Online Messung", "Live recording"},
    {"LoggerStart", [](LanguageWindow& w) { w.form.Click("Button9"); }, StatusText, "Messung läuft ...",
     "Measurement running ..."},
    {"LoggerEnd",
     [](LanguageWindow& w) {
         // With the automatic read-out left on, a read-out would follow the end and the status
         // would not stay at the text expected here. The byte has to be on the line before the
         // watch fires.
         w.form.Box("CheckBox1").setChecked(false);
         w.form.Click("Button9");
         w.line.Send(0);
         w.form.Fire(TTicker::EndWatch);
     },
     StatusText, "Messung beendet.", "Measurement finished."},
    {"LoggerTimeLeft", [](LanguageWindow& w) { w.form.Click("Button9"); }, ProgressText, "noch 0:08",
     "0:08 left"},
    {"LoggerEndExpected",
     [](LanguageWindow& w) {
         // Waits past the end without a byte from the device: 8000 ms is more than the 7.5 seconds
         // of the first duration, which LoggerTimeLeft sees as 0:08. The watch then has no time
         // left to show.
         w.form.Click("Button9");
         w.line.WaitMs(8000);
         w.form.Fire(TTicker::EndWatch);
     },
     ProgressText, "Ende erwartet", "End expected"},
    {"LoggerReadOutRuns",
     [](LanguageWindow& w) {
         // The steps first pass the cells before FirstReadingCell and then twelve readings, so the
         // status stands at 12 of 61. The read-out is stopped short on purpose, because the button
         // is captioned for cancelling only while it runs.
         w.form.Button("Button10").click();
         for (int cell = 0; cell < FirstReadingCell + 12; ++cell)
             w.form.Fire(TTicker::ReadOutStep);
     },
     [](const LanguageWindow& w) {
         return w.Status() + u'|' + w.form.Button("Button10").text() + u'|' + w.form.Button("Button10").toolTip() +
                u'|' + w.form.Notice();
     },
     "Auslesen: 12 von 61|&Abbrechen|Bricht das Auslesen ab; die übrigen Messpunkte fehlen dann|"
     "Keine Antwort vom Kavto",
     "Read-out: 12 of 61|&Cancel|Cancels the read-out; the remaining points are then missing|No reply from the Kavto"},
    {"LoggerReadOutRefuses",
     [](LanguageWindow& w) {
         // No step is fired after the click, so the read-out is still under way when copying is
         // asked for. The logger's tab has to be in front for the copy to concern this
         // measurement.
         w.form.ShowTab("TabSheet3");
         w.form.Button("Button10").click();
         w.form.Click("Kopiren1");
     },
     [](const LanguageWindow& w) { return w.form.Notice(); }, "Die Messung wird noch ausgelesen.",
     "The measurement is still being read out."},
    {"LoggerReadOut",
     [](LanguageWindow& w) {
         // Fires the steps until the read-out stops its own ticker. With fewer steps the status
         // would still be counting the points.
         w.form.Button("Button10").click();
         w.form.FireUntilStopped(TTicker::ReadOutStep);
     },
     StatusText, "Messung ausgelesen.",
     "Measurement read out."},
    {"LoggerReadOutOfAForeignChannel",
     [](LanguageWindow& w) {
         // Only the channel's cell is changed. All the others answer as a stored light measurement
         // would, so the 99 alone causes the refusal, and the notice names the cell and its value.
         w.line.SetScript(CellReads([](std::uint8_t address) -> std::optional<std::uint8_t> {
             return address == ChannelCell ? 99 : StoredCells(chLight, 0, CellAddress)(address);
         }));
         w.form.ShowTab("TabSheet3");
         w.form.Button("Button10").click();
         w.form.FireUntilStopped(TTicker::ReadOutStep);
     },
     [](const LanguageWindow& w) { return w.form.Notice() + u'|' + w.form.Find<TDiagram>("Diagram1").CaptionX(); },
     "Im Kavto liegt keine Messung dieses Programms: Zelle 0 = 99|Intervalle",
     "The Kavto holds no measurement of this program: cell 0 = 99|Intervals"},
    {"LoggerStartWithoutReset",
     [](LanguageWindow& w) {
         // With the line closed the reset that begins a measurement cannot succeed, so the start
         // ends with this message.
         w.line.Close();
         w.form.Click("Button9");
     },
     StatusText, "Kein Erfolg bei Reset!", "Reset failed!"},
    {"LoggerStartWhileRecording",
     [](LanguageWindow& w) {
         // The recorder has to be running before the logger's button is clicked: the message is
         // the logger's refusal to start beside it.
         w.form.Click("ytstart");
         w.form.Click("Button9");
     },
     StatusText, "Zeitschreiber noch aktiv!", "Recorder still running!"},
    {"LoggerMinutes", [](LanguageWindow& w) { ChooseLoggerDuration(w, 5); }, LoggerAxisX, "Minuten", "Minutes"},
    {"LoggerHours", [](LanguageWindow& w) { ChooseLoggerDuration(w, 19); }, LoggerAxisX, "Stunden", "Hours"},
    {"RecorderStart", [](LanguageWindow& w) { w.form.Click("ytstart"); },
     [](const LanguageWindow& w) { return w.Status() + u'|' + w.form.Button("ytstart").text(); }, "Ok|&Stop", "OK|&Stop"},
    {"RecorderStop",
     [](LanguageWindow& w) {
         // The first click changes the caption to "&Stop", as RecorderStart checks. The second has
         // to bring "&Start" back.
         w.form.Click("ytstart");
         w.form.Click("ytstart");
     },
     [](const LanguageWindow& w) { return w.form.Button("ytstart").text(); }, "&Start", "&Start"},
    {"RecorderVolts", [](LanguageWindow& w) { ShowRecorderUnits(w, 0); }, RecorderAxisY, "Volt", "Volts"},
    {"RecorderLux", [](LanguageWindow& w) { ShowRecorderUnits(w, 1); }, RecorderAxisY, "Lux", "Lux"},
    // 14 is a noise count of 42.
    {"DirectNoise",
     [](LanguageWindow& w) {
         // The radio button's caption says x 3: a reply of 14 is shown as 3 times 14, which is 42.
         // The reply has to be in place before the poll fires.
         w.replies[chNoise] = 14;
         w.form.ShowTab("TabSheet2");
         w.form.Radio("RadioButton5").click();
         w.form.Fire(TTicker::DirectPoll);
     },
     StatusText, "Lärm:  42", "Noise:  42"},
    {"DirectOffline",
     [](LanguageWindow& w) {
         // Unlike in DirectNoise, no reply is entered, so the poll gets no value and the status
         // says so.
         w.form.ShowTab("TabSheet2");
         w.form.Fire(TTicker::DirectPoll);
     },
     StatusText, "Offline", "Offline"},
    {"PortNotOpened",
     [](LanguageWindow& w) {
         // The ini is written when the window already exists, but before the click: choosing the
         // port has to find the new path there. The tool tip of the menu item then gives the
         // reason.
         EXPECT_TRUE(WriteKavtoIni(PortChosenAt(1, NoPortPath)));
         w.form.Click("COM11");
     },
     [](const LanguageWindow& w) { return w.Status() + u'|' + w.form.Item("COM11").toolTip(); },
     "COM nicht geöffnet!|Kein Gerät unter /nonexistent/kavto. Ist der Adapter eingesteckt?",
     "COM port not opened!|No device at /nonexistent/kavto. Is the adapter plugged in?"},
};

// Both languages run with each case. GetParam is already valid while the members are built, so
// window can take its language from it.
class WindowMessage : public testing::TestWithParam<std::tuple<TInterfaceLanguage, WindowMessageCase>> {
protected:
    TInterfaceLanguage Language() const { return std::get<0>(GetParam()); }
    const WindowMessageCase& Case() const { return std::get<1>(GetParam()); }
    LanguageWindow window{Language()};
};

TEST_P(WindowMessage, IsInTheLanguage)
{
    // act has to finish before shown reads the window; the two are separate so that many cases can
    // share a reader such as StatusText.
    Case().act(window);
    EXPECT_EQ(Case().shown(window).toStdString(), InLanguage(Language(), Case().german, Case().english).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguage, BothLanguages,
                         [](const auto& info) { return LanguageName(info.param); });
INSTANTIATE_TEST_SUITE_P(Messages, WindowMessage, testing::Combine(BothLanguages, testing::ValuesIn(WindowMessages)),
                         [](const auto& info) {
                             // Language and case together make the name unique; the case's name
                             // alone would occur once for each language.
                             return LanguageName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

} // namespace
