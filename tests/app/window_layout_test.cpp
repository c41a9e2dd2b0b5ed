/*
 * Checks a newly created window against its layout: which controls exist, where they stand, what
 * they say and what is selected or running at the start. The table Controls holds one row per
 * control, and the first test finds each widget by its object name and compares it with its row.
 * The other tests cover what a row cannot express: tabs, menus, intervals, list items and the
 * sizes of areas that follow their parent. Each test gets its own window from the fixture, and
 * only the test of the sizes shows it. The expected texts are the German ones.
 */
#include "Diagram.h"
#include "Diagramm.h"
#include "WindowDriver.h"
#include "Recorder.h"
#include "amm.h"
#include "StatusBar.h"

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
#include <QTabWidget>
#include <QTimer>

#include <optional>

namespace {

// A field left empty is not compared, with one exception: the hint is always checked. className
// may name a base class, so "QWidget" for the charts accepts whatever widget stands there.
struct ControlRow {
    const char* name;
    const char* className;
    const char* parent;
    std::optional<QRect> place; // absolute places only; aligned controls follow their parent
    // Left as {} it is a null string, and the caption is not checked. An empty literal "" is not
    // null and would demand an empty caption.
    QString caption;
    QString hint;
    // Only the radio buttons carry one here, 20 to 25 in the order of the channels in the lists.
    std::optional<int> tag;
};

// A null string equals an empty one in Qt, so this demands that the control has no hint. It has to
// stand before Controls, whose rows copy it while the file's constants are being built from top to
// bottom.
const QString NoHint;

// The window's controls as the layout tables give them.
const ControlRow Controls[] = {
    {"Panel7", "QFrame", "TabSheet1", {}, {}, NoHint, {}},
    {"WebLabel2", "TWebLabel", "Panel7", {}, {}, "www.example.org/kavto", {}},
    {"WebLabel1", "TWebLabel", "Panel7", {}, {}, "www.example.org/kavto-eins", {}},
    {"Panel8", "QFrame", "TabSheet1", {}, {}, NoHint, {}},
    {"RxLabel1", "QLabel", "Panel8", {}, "\r\n\r\n\r\nKavto 1", NoHint, {}},
    {"GroupBox2", "QGroupBox", "TabSheet2", {}, "Befehle im Direktmodus", NoHint, {}},
    {"Button1", "QPushButton", "GroupBox2", QRect(14, 24, 75, 25), "&Beep", "Gibt einen Ton aus", {}},
    {"Button2", "QPushButton", "GroupBox2", QRect(110, 24, 75, 25), "LED &0", "Schaltet die Leuchtdiode aus", {}},
    {"Button5", "QPushButton", "GroupBox2", QRect(206, 24, 75, 25), "Ausgang &0", "Schaltet den Ausgang auf 0 Volt", {}},
    {"Button4", "QPushButton", "GroupBox2", QRect(302, 24, 75, 25), "&Reset", "Löst im Kavto ein Reset aus", {}},
    {"Button8", "QPushButton", "GroupBox2", QRect(14, 64, 75, 25), "&LED &Blink",
     "Schlatet die Leuchtdiode in den Blinkmodus", {}},
    {"Button3", "QPushButton", "GroupBox2", QRect(110, 64, 75, 25), "LED &1", "Schaltet die Leutdiode an", {}},
    {"Button6", "QPushButton", "GroupBox2", QRect(206, 64, 75, 25), "Ausgang &1", "Schaltet den Ausgang an", {}},
    {"Button7", "QPushButton", "GroupBox2", QRect(302, 64, 75, 25), "&Sleep", "Versetzt den Kavto in den Ruhezustand", {}},
    {"Panel1", "QFrame", "TabSheet2", {}, {}, NoHint, {}},
    {"Anal1", "TAnal", "Panel1", {}, {}, NoHint, {}},
    {"Panel6", "QFrame", "Panel1", {}, {}, NoHint, {}},
    {"RadioButton1", "QRadioButton", "Panel6", QRect(8, 8, 81, 17), "&Spannung", NoHint, 20},
    {"RadioButton2", "QRadioButton", "Panel6", QRect(8, 24, 65, 17), "&Licht", NoHint, 21},
    {"RadioButton3", "QRadioButton", "Panel6", QRect(112, 8, 81, 17), "&Temperatur", NoHint, 22},
    {"RadioButton4", "QRadioButton", "Panel6", QRect(112, 24, 81, 17), "&Widerstand", NoHint, 23},
    {"RadioButton5", "QRadioButton", "Panel6", QRect(224, 8, 73, 17), "&Lärm x 3", NoHint, 24},
    {"RadioButton6", "QRadioButton", "Panel6", QRect(224, 24, 73, 17), "&Batterie", NoHint, 25},
    {"Label1", "QLabel", "Panel6", QRect(336, 10, 39, 13), "Eingang", NoHint, {}},
    {"Led", "TAMAdvLed", "Panel6", QRect(384, 10, 13, 13), {}, NoHint, {}},
    {"Panel4", "QFrame", "TabSheet3", {}, {}, NoHint, {}},
    {"Button9", "QPushButton", "Panel4", QRect(8, 16, 81, 17), "&Start", "Startet eine externe Messung im Kavto", {}},
    {"Button10", "QPushButton", "Panel4", QRect(8, 56, 81, 17), "&Auslesen", "Messdaten aus dem Kavto übertragen", {}},
    {"Label2", "QLabel", "Panel4", QRect(104, 8, 55, 13), "Messdauer:", NoHint, {}},
    {"ComboBox1", "QComboBox", "Panel4", QRect(160, 6, 105, 21), {}, NoHint, {}},
    {"Label3", "QLabel", "Panel4", QRect(280, 8, 42, 13), "Eingang:", NoHint, {}},
    {"ComboBox2", "QComboBox", "Panel4", QRect(324, 6, 85, 21), {}, NoHint, {}},
    {"Label4", "QLabel", "Panel4", QRect(104, 32, 257, 13), "Label4", NoHint, {}},
    {"CheckBox1", "QCheckBox", "Panel4", QRect(104, 56, 129, 17), "A&utomatisch auslesen",
     "Daten werden nach der Messung sofort ausgelesen", {}},
    {"Panel5", "QFrame", "TabSheet3", {}, {}, NoHint, {}},
    {"Diagram1", "QWidget", "Panel5", {}, {}, NoHint, {}},
    {"Panel2", "QFrame", "TabSheet4", {}, {}, NoHint, {}},
    {"ytdiagram", "QWidget", "Panel2", {}, {}, NoHint, {}},
    {"ytmemo", "QPlainTextEdit", "Panel2", QRect(184, 8, 217, 249), {}, NoHint, {}},
    {"Panel3", "QFrame", "TabSheet4", {}, {}, NoHint, {}},
    {"ytstart", "QPushButton", "Panel3", QRect(8, 8, 75, 17), "&Start", "Startet eine Online-Messung", {}},
    {"Label5", "QLabel", "Panel3", QRect(91, 10, 55, 13), "Messdauer:", NoHint, {}},
    {"timeyt", "QComboBox", "Panel3", QRect(152, 8, 97, 21), {}, NoHint, {}},
    {"Label6", "QLabel", "Panel3", QRect(251, 10, 42, 13), "Eingang:", NoHint, {}},
    {"ytchannel", "QComboBox", "Panel3", QRect(300, 9, 105, 21), {}, NoHint, {}},
    {"ytdauer", "QCheckBox", "Panel3", QRect(8, 31, 89, 17), "&Autoneustart", "Messung beginnt automatisch von vorn", {}},
    {"CheckBox2", "QCheckBox", "Panel3", QRect(298, 32, 105, 17), "&Einheiten", NoHint, {}},
};

// Returns a null string for a widget that is none of these. A row that gives a caption for such a
// widget fails unless that caption is empty.
QString CaptionOf(const QWidget* widget)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return {};
}

QStringList ItemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

class WindowLayout : public testing::Test {
protected:
    // Built anew for each test. Until Show is called the window is hidden, and the layouts may not
    // yet have given the aligned areas their sizes.
    TWindowDriver form;
};

TEST_F(WindowLayout, EveryControlHasItsClassParentPlaceCaptionHintAndTag)
{
    for (const ControlRow& row : Controls) {
        SCOPED_TRACE(row.name);
        auto* widget = form.Window().findChild<QWidget*>(row.name);
        // Ends the whole test, not just this row, because the lines below use the pointer. Rows
        // after a missing control are then not checked.
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(row.className));
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), row.parent);
        // Label4 is the one label with a fixed width and is compared exactly below. Its name is
        // turned into a std::string so that the letters are compared and not two pointers.
        if (row.place && widget->inherits("QLabel") && row.name != std::string("Label4")) {
            // Labels size themselves to their text: at least as wide as the layout says.
            EXPECT_EQ(widget->pos(), row.place->topLeft());
            EXPECT_EQ(widget->height(), row.place->height());
            EXPECT_GE(widget->width(), row.place->width());
        } else if (row.place) {
            EXPECT_EQ(widget->geometry(), *row.place);
        }
        // isNull, not isEmpty, tells a caption left out of the row from one that is meant to be
        // empty.
        if (!row.caption.isNull()) {
            EXPECT_EQ(CaptionOf(widget), row.caption);
        }
        EXPECT_EQ(widget->toolTip(), row.hint);
        if (row.tag) {
            // property gives an invalid value for a missing Tag, and toInt turns that into 0. The
            // tags in the table start at 20, so a missing one cannot pass.
            EXPECT_EQ(widget->property("Tag").toInt(), *row.tag);
        }
    }
}

TEST_F(WindowLayout, TabsMenuStatusBarAndTimers)
{
    EXPECT_EQ(form.Window().windowTitle(), "Kavto Eins");
    // An assertion that ends the test, as the loop below relies on four tabs. The counts of menus
    // and ports are guarded in the same way before they are indexed.
    ASSERT_EQ(form.Find<QTabWidget>("PageControl1").count(), 4);
    const QStringList tabs{"Kavto", "Direkt", "Messen", "Zeitschreiber"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form.Find<QTabWidget>("PageControl1").tabText(i), tabs[i]);
    EXPECT_EQ(form.Find<QTabWidget>("PageControl1").currentIndex(), 0);
    EXPECT_EQ(form.StatusBar().height(), 19);
    EXPECT_EQ(form.Status(), "");

    const QList<QAction*> menus = form.Window().menuBar()->actions();
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus[0]->text(), "&Datei");
    EXPECT_EQ(menus[1]->text(), "&Bearbeiten");
    EXPECT_EQ(menus[2]->text(), "&Läufe");
    EXPECT_EQ(menus[3]->text(), "&Ansicht");
    EXPECT_EQ(menus[4]->text(), "&Anschluss");
    EXPECT_EQ(form.Item("Beenden1").text(), "&Beenden");
    EXPECT_EQ(form.Item("Kopiren1").text(), "Kopieren als &Text");
    const QList<QAction*> ports = form.Find<QMenu>("Optionen1").actions();
    const char* const names[] = {"COM11", "COM21", "COM31", "COM41", "COM51"};
    // Five ports, a separator and the entry that sets them up: the indices 0 to 4, 5 and 6 below.
    ASSERT_EQ(ports.size(), 7);
    for (int i = 0; i < 5; ++i) {
        // Index, mnemonic and Tag go together: for i = 0 the text is "COM&1" and the Tag is 1.
        // Object names follow a different pattern and come from the list above.
        EXPECT_EQ(ports[i]->text(), QString("COM&%1").arg(i + 1));
        EXPECT_EQ(ports[i]->objectName(), names[i]);
        EXPECT_EQ(ports[i]->property("Tag").toInt(), i + 1);
        EXPECT_TRUE(ports[i]->isCheckable());
        EXPECT_FALSE(ports[i]->isChecked());
    }
    EXPECT_TRUE(ports[5]->isSeparator());
    EXPECT_EQ(ports[6], &form.Item("Einrichten1"));
    EXPECT_EQ(form.Item("Einrichten1").text(), "Anschlüsse &einrichten ...");

    // Nothing may be polling, measuring or recording in a window that has only been created.
    EXPECT_FALSE(form.Window().DirectMode().Polling());
    EXPECT_FALSE(form.Window().StoredMeasurement().Running());
    EXPECT_FALSE(form.Window().Recorder().Running());
    EXPECT_EQ(form.Window().DirectMode().PollIntervalMs(), 1000) << "a device's pace before it answered";
    EXPECT_EQ(form.Window().StoredMeasurement().WatchIntervalMs(), 500);
}

TEST_F(WindowLayout, ListsChecksAndInitialSelections)
{
    // The order counts as much as the texts, since the channel is chosen by its index. Both lists
    // have to agree on it.
    const QStringList channels{"Spannung", "Licht", "Temperatur", "Widerstand", "Lärm", "Batterie", "Eingang"};
    EXPECT_EQ(ItemsOf(&form.List("ComboBox2")), channels);
    EXPECT_EQ(ItemsOf(&form.List("ytchannel")), channels);
    ASSERT_EQ(form.List("ComboBox1").count(), 20);
    EXPECT_EQ(form.List("ComboBox1").itemText(0), "7,5 Sekunden");
    // The leading blanks belong to the item, so they have to be kept in the list and here.
    EXPECT_EQ(form.List("ComboBox1").itemText(5), "  2 Minuten");
    EXPECT_EQ(form.List("ComboBox1").itemText(19), "24 Stunden");
    ASSERT_EQ(form.List("timeyt").count(), 23);
    EXPECT_EQ(form.List("timeyt").itemText(0), "   1 Sekunde");
    EXPECT_EQ(form.List("timeyt").itemText(3), " 10 Sekunden");
    EXPECT_EQ(form.List("timeyt").itemText(22), " 24 Stunden");
    for (const QComboBox* combo : {&form.List("ComboBox1"), &form.List("ComboBox2"), &form.List("timeyt"), &form.List("ytchannel")})
        EXPECT_FALSE(combo->isEditable());

    // Set when the window is created.
    EXPECT_EQ(form.List("timeyt").currentIndex(), 3);
    // Item 2 is "Temperatur", and the recorder's channel is 22: the same number as the Tag of the
    // radio button for temperature. The next line checks that the list's choice has reached the
    // recorder.
    EXPECT_EQ(form.List("ytchannel").currentIndex(), 2);
    EXPECT_EQ(form.Window().Recorder().Channel(), 22);
    // The room for the samples is reserved when the window is created, so this many can be added
    // without moving the buffer.
    EXPECT_GE(form.Window().Recorder().Measurement().Samples.capacity(), 1500u);

    EXPECT_TRUE(form.Radio("RadioButton2").isChecked());
    EXPECT_TRUE(form.Box("CheckBox1").isChecked());
    EXPECT_FALSE(form.Box("ytdauer").isChecked());
    EXPECT_FALSE(form.Box("CheckBox2").isChecked());
    EXPECT_TRUE(form.Button("Button9").isDefault());
    // The window has not been shown, so isVisible would be false for every control. isVisibleTo
    // asks whether the memo would appear once the window does.
    EXPECT_FALSE(form.Find<QPlainTextEdit>("ytmemo").isVisibleTo(&form.Window()));
}

TEST_F(WindowLayout, AlignedAreasHaveTheLayoutSizes)
{
    // The aligned areas get their sizes from the layouts, so the window has to be shown before
    // they are measured.
    form.Show();
    // The pages are sized so that the meter and the charts get the layout's areas.
    const std::pair<QWidget*, QSize> areas[] = {
        {&form.Find<QFrame>("Panel7"), QSize(412, 41)},       {&form.Find<QGroupBox>("GroupBox2"), QSize(412, 105)}, {&form.Find<TAnal>("Anal1"), QSize(410, 231)},
        {&form.Find<QFrame>("Panel6"), QSize(410, 48)},       {&form.Find<QFrame>("Panel4"), QSize(412, 82)},     {&form.Find<TDiagram>("Diagram1"), QSize(410, 302)},
        {&form.Find<TDiagramm>("ytdiagram"), QSize(410, 334)}, {&form.Find<QFrame>("Panel3"), QSize(412, 50)},
    };
    for (const auto& [widget, size] : areas) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // Climbs from the area through its parents until one is a page of the tab widget, and
        // brings that page to the front. A page that has never been in front may not have been
        // laid out, and its areas would have the wrong size. Parents above the page give -1 and
        // change nothing.
        for (QWidget* page = widget; page; page = page->parentWidget())
            if (form.Find<QTabWidget>("PageControl1").indexOf(page) >= 0)
                form.Find<QTabWidget>("PageControl1").setCurrentWidget(page);
        EXPECT_EQ(widget->size(), size);
    }
}

} // namespace
