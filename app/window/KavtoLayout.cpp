// The window's controls, built as the layout tables place them.
#include "Kavto.h"

#include "AMAdvLed.h"
#include "Channels.h"
#include "Colors.h"
#include "Diagram.h"
#include "Diagramm.h"
#include "ReadingsTable.h"
#include "LoggerSchedule.h"
#include "RecorderSchedule.h"
#include "StatusBar.h"
#include "VclControls.h"
#include "WebLabel.h"
#include "amm.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace {

// A drop-down list is 21 pixels high with its 13-pixel items.
constexpr int ComboHeight = 21;

// A list's texts from a table's entries, in table order.
template <typename Table, typename Caption>
QStringList ListItems(const Table& table, Caption caption)
{
    // Order carries meaning here: entry n of the table becomes item n of the list, and the form's
    // methods turn currentIndex() back into a duration or channel by that number. Sorting or
    // filtering the texts would select the wrong entry.
    QStringList items;
    for (const auto& entry : table)
        items << caption(entry);
    return items;
}

// The parent owns the button, so callers keep a plain pointer and never delete it. The click is
// not connected here.
QPushButton* CreateButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                          int left, int top, int width, int height)
{
    auto* button = new QPushButton(caption, parent);
    Place(button, name, left, top, width, height);
    button->setToolTip(hint);
    return button;
}

// Auto takes the given width as a minimum, Fixed takes it as it is. Fixed suits a label whose text
// is replaced after creation, such as Label4.
enum class LabelSize { Auto, Fixed };

// Labels size themselves to their text unless fixed; a font a little wider
// than the layout's own then never cuts a caption short.
QLabel* CreateLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height, LabelSize sizing = LabelSize::Auto)
{
    auto* label = new QLabel(caption, parent);
    // A given width of 39 grows to 46 if the text needs 46, and stays 39 if it needs only 30. The
    // text is measured once, here, so a longer text set later does not widen the label.
    if (sizing == LabelSize::Auto)
        width = std::max(width, label->sizeHint().width());
    Place(label, name, left, top, width, height);
    return label;
}

QComboBox* CreateComboBox(QWidget* parent, const char* name, const QStringList& items, int left, int top, int width)
{
    auto* combo = new QComboBox(parent);
    Place(combo, name, left, top, width, ComboHeight);
    // Filling an empty combo box makes its first item current, so index 0 is chosen before the
    // user touches the list.
    combo->addItems(items);
    return combo;
}

// Radio buttons with the same parent exclude one another by Qt's default, so those created on one
// panel act as a single choice.
QRadioButton* CreateRadioButton(QWidget* parent, const char* name, const QString& caption, int tag, int left,
                                int top, int width)
{
    auto* radio = new QRadioButton(caption, parent);
    Place(radio, name, left, top, width, 17);
    radio->setProperty("Tag", tag);
    return radio;
}

QCheckBox* CreateCheckBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    auto* check = new QCheckBox(caption, parent);
    Place(check, name, left, top, width, 17);
    return check;
}

// Stands in for a chart until it is drawn: an empty area in the chart's colour.
QWidget* CreatePage(QTabWidget* pages, const char* name, const QString& caption)
{
    // Created without a parent because addTab makes the tab widget its owner. The order of the
    // calls is the order of the tabs.
    auto* page = new QWidget;
    page->setObjectName(name);
    pages->addTab(page, caption);
    return page;
}

} // namespace

// Must run before any method that uses a control, since the members are plain pointers set here. A
// second call would build a second set and leave the members pointing at that one. The tabs come
// first because each page builder parents its panels to one of them.
void TForm1::CreateControls()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setDocumentMode(false);
    setCentralWidget(PageControl1);
    TabSheet1 = CreatePage(PageControl1, "TabSheet1", "Kavto");
    TabSheet2 = CreatePage(PageControl1, "TabSheet2", tr("Direkt"));
    TabSheet3 = CreatePage(PageControl1, "TabSheet3", tr("Messen"));
    TabSheet4 = CreatePage(PageControl1, "TabSheet4", tr("Zeitschreiber"));

    // Kept as a TStatusBar of its own: the window's statusBar() returns the Qt base class, which
    // lacks the notices and the progress display other methods use.
    StatusBar1 = new TStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    setStatusBar(StatusBar1);

    CreateTitlePage();
    CreateDirectPage();
    CreateLoggerPage();
    CreateRecorderPage();
    CreateMenu();
}

void TForm1::CreateTitlePage()
{
    Panel8 = CreatePanel(TabSheet1, "Panel8", Bevel::None);
    Panel7 = CreatePanel(TabSheet1, "Panel7", Bevel::None);
    Panel7->setFixedHeight(41);
    auto* page = AlignedLayout(TabSheet1);
    // The stretch of 1 gives Panel8 all the height that Panel7's fixed 41 pixels leave, so a
    // taller window enlarges only the title area.
    page->addWidget(Panel8, 1);
    page->addWidget(Panel7);

    // Three line breaks push the title down to the middle of the page.
    RxLabel1 = new QLabel("\r\n\r\n\r\nKavto 1", Panel8);
    RxLabel1->setObjectName("RxLabel1");
    RxLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont titleFont("Arial");
    // Set in pixels, not points, so that the title and the blank lines above it do not grow with
    // the display's resolution setting.
    titleFont.setPixelSize(64);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    RxLabel1->setFont(titleFont);
    // palette() returns a constant reference, so the colour is changed in a copy and the copy is
    // set back.
    QPalette titlePalette = RxLabel1->palette();
    titlePalette.setColor(QPalette::WindowText, ColorToQColor(8404992));
    RxLabel1->setPalette(titlePalette);
    AlignedLayout(Panel8)->addWidget(RxLabel1);

    // Both credits are built here and so look alike. The link doubles as the tooltip, which lets
    // the user see the address before clicking.
    const auto credit = [this](const char* name, const QString& caption, const QString& link) {
        auto* label = new TWebLabel(Panel7);
        label->setObjectName(name);
        label->setText(caption);
        label->Link = link;
        label->SetLinkTyp(lnHttp);
        label->setAlignment(Qt::AlignCenter);
        // The window's font first: the hover setting then sets its style.
        label->setFont(font());
        label->SetHover(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->setToolTip(link);
        label->setFixedHeight(13);
        return label;
    };
    WebLabel2 = credit("WebLabel2", tr("Kavto Eins misst mit dem Kavto-Messgerät von Example Instruments"),
                       "www.example.org/kavto");
    WebLabel1 = credit("WebLabel1", tr("Programm: Kavto-Projekt, 2026"), "www.example.org/kavto-eins");
    auto* credits = AlignedLayout(Panel7);
    credits->addWidget(WebLabel2);
    // The two labels take 26 of the panel's 41 pixels; the stretch between them absorbs what is
    // left, at most 15, and keeps one at each edge.
    credits->addStretch(1);
    credits->addWidget(WebLabel1);
}

// The layouts divide the tab into areas, while buttons and radio buttons sit at fixed pixel
// positions inside theirs. When the window grows, only the meter gets taller: Panel6 and the group
// box have fixed heights.
void TForm1::CreateDirectPage()
{
    Panel1 = CreatePanel(TabSheet2, "Panel1", Bevel::Lowered);
    GroupBox2 = new QGroupBox(tr("Befehle im Direktmodus"), TabSheet2);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox2->setFixedHeight(105);
    auto* page = AlignedLayout(TabSheet2);
    page->addWidget(Panel1, 1);
    page->addWidget(GroupBox2);

    // Columns start at 14, 110, 206 and 302, a 75-pixel button plus a gap of 21; the rows start at
    // 24 and 64. The button numbers do not follow the positions: Button5 stands third in the upper
    // row.
    Button1 = CreateButton(GroupBox2, "Button1", tr("&Beep"), tr("Gibt einen Ton aus"), 14, 24, 75, 25);
    Button2 = CreateButton(GroupBox2, "Button2", tr("LED &0"), tr("Schaltet die Leuchtdiode aus"), 110, 24, 75, 25);
    Button5 = CreateButton(GroupBox2, "Button5", tr("Ausgang &0"), tr("Schaltet den Ausgang auf 0 Volt"), 206, 24,
                           75, 25);
    Button4 = CreateButton(GroupBox2, "Button4", tr("&Reset"), tr("Löst im Kavto ein Reset aus"), 302, 24, 75, 25);
    Button8 = CreateButton(GroupBox2, "Button8", tr("&LED &Blink"), tr("Schlatet die Leuchtdiode in den Blinkmodus"),
                           14, 64, 75, 25);
    Button3 = CreateButton(GroupBox2, "Button3", tr("LED &1"), tr("Schaltet die Leutdiode an"), 110, 64, 75, 25);
    Button6 = CreateButton(GroupBox2, "Button6", tr("Ausgang &1"), tr("Schaltet den Ausgang an"), 206, 64, 75, 25);
    Button7 = CreateButton(GroupBox2, "Button7", tr("&Sleep"), tr("Versetzt den Kavto in den Ruhezustand"), 302, 64,
                           75, 25);

    Anal1 = new TAnal(Panel1);
    Anal1->setObjectName("Anal1");
    Anal1->SetCaption(tr("Wert"));
    Anal1->SetValue(0);
    // The range ends at 255, past the last labelled value of 250, so counts from 251 to 255 still
    // lie within it.
    Anal1->SetMax(255);
    Anal1->SetMinor(1);
    Anal1->SetScale("0;50;100;150;200;250");
    Anal1->SetBKColor(clWindow);
    Anal1->SetBBColor(clInactiveCaption);
    Anal1->SetNeedleColor(clBlack);
    Panel6 = CreatePanel(Panel1, "Panel6", Bevel::None);
    Panel6->setFixedHeight(48);
    auto* meter = AlignedLayout(Panel1);
    meter->addWidget(Anal1, 1);
    meter->addWidget(Panel6);

    // The channel constant given here becomes the button's "Tag" and is what DirectChannelClick
    // passes on. A wrong constant would poll another channel under this caption.
    RadioButton1 = CreateRadioButton(Panel6, "RadioButton1", tr("&Spannung"), chVoltage, 8, 8, 81);
    RadioButton2 = CreateRadioButton(Panel6, "RadioButton2", tr("&Licht"), chLight, 8, 24, 65);
    RadioButton3 = CreateRadioButton(Panel6, "RadioButton3", tr("&Temperatur"), chTemperature, 112, 8, 81);
    RadioButton4 = CreateRadioButton(Panel6, "RadioButton4", tr("&Widerstand"), chResistance, 112, 24, 81);
    RadioButton5 = CreateRadioButton(Panel6, "RadioButton5", tr("&Lärm x 3"), chNoise, 224, 8, 73);
    RadioButton6 = CreateRadioButton(Panel6, "RadioButton6", tr("&Batterie"), chBattery, 224, 24, 73);
    // setChecked emits toggled but not clicked, so a handler tied to clicks does not run here. The
    // mark and the channel direct_ starts with must therefore agree on their own.
    RadioButton2->setChecked(true);
    Label1 = CreateLabel(Panel6, "Label1", tr("Eingang"), 336, 10, 39, 13);

    Led = new TAMAdvLed(Panel6);
    Led->setObjectName("Led");
    Led->move(384, 10);
    Led->SetLedType(ltSquare);
    Led->SetColorOn(clRed);
    Led->SetColorOff(clGray);
    // Off until the first reading arrives: Timer1Timer changes the LED only when a poll brings
    // one.
    Led->SetLedOn(false);
    // Named by its label, as a screen reader reads it: the label is its buddy.
    Label1->setBuddy(Led);
}

void TForm1::CreateLoggerPage()
{
    Panel5 = CreatePanel(TabSheet3, "Panel5", Bevel::Lowered);
    Panel4 = CreatePanel(TabSheet3, "Panel4", Bevel::None);
    Panel4->setFixedHeight(82);
    auto* page = AlignedLayout(TabSheet3);
    page->addWidget(Panel5, 1);
    page->addWidget(Panel4);

    Button9 =
        CreateButton(Panel4, "Button9", tr("&Start"), tr("Startet eine externe Messung im Kavto"), 8, 16, 81, 17);
    Button9->setDefault(true);
    // The same button cancels a running read-out: Button10Click swaps caption and tooltip, and
    // ShowReadOut puts these two texts back. A change of wording here has to be made there too.
    Button10 =
        CreateButton(Panel4, "Button10", tr("&Auslesen"), tr("Messdaten aus dem Kavto übertragen"), 8, 56, 81, 17);
    Label2 = CreateLabel(Panel4, "Label2", tr("Messdauer:"), 104, 8, 55, 13);
    ComboBox1 = CreateComboBox(Panel4, "ComboBox1", ListItems(LoggerSchedule, LoggerDurationText), 160, 6, 105);
    Label3 = CreateLabel(Panel4, "Label3", tr("Eingang:"), 280, 8, 42, 13);
    // Filled from the same table as the recorder's channel list, only with other captions, so an
    // index means the same channel in both.
    ComboBox2 = CreateComboBox(Panel4, "ComboBox2", ListItems(ChannelCodes, ChannelListName), 324, 6, 85);
    // The text is a placeholder that ShowLoggerDuration replaces with the summary of the chosen
    // duration. Sizing to the text would measure the placeholder, hence the fixed 257 pixels.
    Label4 = CreateLabel(Panel4, "Label4", "Label4", 104, 32, 257, 13, LabelSize::Fixed);
    CheckBox1 = CreateCheckBox(Panel4, "CheckBox1", tr("A&utomatisch auslesen"), 104, 56, 129);
    CheckBox1->setToolTip(tr("Daten werden nach der Messung sofort ausgelesen"));
    // Ticked from the start, so Timer2Timer begins the read-out by itself when a measurement ends,
    // unless one is already under way.
    CheckBox1->setChecked(true);

    Diagram1 = new TDiagram(Panel5);
    Diagram1->setObjectName("Diagram1");
    Diagram1->SetColor(10930928);
    Diagram1->SetColorGrid(clMaroon);
    Diagram1->SetColorText(clMaroon);
    Diagram1->SetColorPoint(clOlive);
    Diagram1->SetColorLine(clOlive);
    // Only a first unit: ShowLoggerDuration changes it when the range calls for another. It also
    // sets the upper end of the time axis, which is left unset here.
    Diagram1->SetCaptionX(tr("Sekunden"));
    Diagram1->SetCaptionY(" ");
    Diagram1->SetCaption(" ");
    Diagram1->SetYmax(250);
    Diagram1->SetYdiv(25);
    // Named for assistive technology by its tab.
    Diagram1->setAccessibleName(tr("Messen"));
    CreateChartActions(Diagram1, "Diagram1", Diagram1Zoom, Diagram1Whole);
    // Has to come before CreateReadingsTable, which adds the table to the panel's existing layout
    // and would otherwise find none.
    AlignedLayout(Panel5)->addWidget(Diagram1);
    Diagram1Table = CreateReadingsTable(Panel5, "Diagram1Table", tr("Messen: Tabelle"));
}

// zoom and whole are references to the caller's pointers, so the form's own members are filled.
// Object names are built from the chart's: "Diagram1" gives "Diagram1Zoom" and "Diagram1Whole".
// The chart owns both actions.
void TForm1::CreateChartActions(TChart* chart, const QString& name, QAction*& zoom, QAction*& whole)
{
    // The keys work while the chart has the focus; the menu names them.
    zoom = new QAction(tr("Auf den Bereich &zoomen"), chart);
    zoom->setObjectName(name + "Zoom");
    zoom->setShortcut(Qt::Key_Z);
    whole = new QAction(tr("&Ganze Messung"), chart);
    whole->setObjectName(name + "Whole");
    whole->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Z));
    for (QAction* action : {zoom, whole}) {
        // Both charts use the same two keys. With a window-wide context Qt would find them
        // ambiguous and trigger neither chart's action reliably.
        action->setShortcutContext(Qt::WidgetShortcut);
        // Disabling an action also silences its shortcut, so the keys do nothing until the action
        // is enabled.
        action->setEnabled(false);
        chart->addAction(action);
    }
    // Qt builds the context menu from the chart's own actions, in the order they were added, so no
    // menu handler is needed.
    chart->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// In place of the chart while "Tabelle" is ticked: at 412 pixels a table
// beside the chart would leave neither readable.
TReadingsTable* TForm1::CreateReadingsTable(QFrame* panel, const QString& name, const QString& accessibleName)
{
    auto* table = new TReadingsTable(panel);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    // A child hidden explicitly stays hidden when its panel is shown; only an explicit call brings
    // the table up.
    table->setVisible(false);
    // Into the chart's own layout: while the chart is hidden, the table takes its room.
    panel->layout()->addWidget(table);
    return table;
}

void TForm1::CreateRecorderPage()
{
    Panel2 = CreatePanel(TabSheet4, "Panel2", Bevel::Lowered);
    Panel3 = CreatePanel(TabSheet4, "Panel3", Bevel::None);
    Panel3->setFixedHeight(50);
    auto* page = AlignedLayout(TabSheet4);
    page->addWidget(Panel2, 1);
    page->addWidget(Panel3);

    ytdiagram = new TDiagramm(Panel2);
    ytdiagram->setObjectName("ytdiagram");
    ytdiagram->SetColor(12639424);
    ytdiagram->SetColorGrid(clGray);
    ytdiagram->SetColorText(clBlack);
    ytdiagram->SetColorPoint(clMaroon);
    ytdiagram->SetColorLine(clGreen);
    ytdiagram->SetCaptionX(tr("Sekunden"));
    ytdiagram->SetCaptionY(" ");
    ytdiagram->SetCaption("Titel");
    ytdiagram->SetXmax(10);
    ytdiagram->SetYmax(250);
    ytdiagram->SetMarker(TMarkerOptions{mtRaute});
    ytdiagram->setAccessibleName(tr("Zeitschreiber"));
    CreateChartActions(ytdiagram, "ytdiagram", ytdiagramZoom, ytdiagramWhole);
    AlignedLayout(Panel2)->addWidget(ytdiagram);
    ytdiagramTable = CreateReadingsTable(Panel2, "ytdiagramTable", tr("Zeitschreiber: Tabelle"));
    // The memo only carries text to the clipboard; it is never shown.
    ytmemo = new QPlainTextEdit("ytmemo", Panel2);
    // Placed by hand and kept out of the panel's layout, so it takes no room from the chart or its
    // table.
    Place(ytmemo, "ytmemo", 184, 8, 217, 249);
    ytmemo->setVisible(false);

    ytstart =
        CreateButton(Panel3, "ytstart", RecorderCaption(false), tr("Startet eine Online-Messung"), 8, 8, 75, 17);
    Label5 = CreateLabel(Panel3, "Label5", tr("Messdauer:"), 91, 10, 55, 13);
    timeyt = CreateComboBox(Panel3, "timeyt", ListItems(RecorderSchedule, RecorderDurationText), 152, 8, 97);
    Label6 = CreateLabel(Panel3, "Label6", tr("Eingang:"), 251, 10, 42, 13);
    ytchannel = CreateComboBox(Panel3, "ytchannel", ListItems(ChannelCodes, ChannelName), 300, 9, 105);
    // Left unticked, unlike CheckBox1 on the logger tab, so repeating a recording has to be
    // chosen.
    ytdauer = CreateCheckBox(Panel3, "ytdauer", tr("&Autoneustart"), 8, 31, 89);
    ytdauer->setToolTip(tr("Messung beginnt automatisch von vorn"));
    CheckBox2 = CreateCheckBox(Panel3, "CheckBox2", tr("&Einheiten"), 298, 32, 105);
    // Right to left puts the box to the right of its text, at the right end of the 105 pixels.
    CheckBox2->setLayoutDirection(Qt::RightToLeft);
}

void TForm1::CreateMenu()
{
    Datei1 = menuBar()->addMenu(tr("&Datei"));
    Datei1->setObjectName("Datei1");
    Oeffnen1 = Datei1->addAction(tr("Messung &öffnen ..."));
    Oeffnen1->setObjectName("Oeffnen1");
    Oeffnen1->setShortcut(QKeySequence::Open);
    Speichernunter1 = Datei1->addAction(tr("Messung &speichern unter ..."));
    Speichernunter1->setObjectName("Speichernunter1");
    Speichernunter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Saving, exporting and printing start disabled. UpdateFileItems later enables saving for a
    // measured run of a known channel, and the other two as soon as a chart is shown.
    Speichernunter1->setEnabled(false);
    Datei1->addSeparator();
    Diagrammexportieren1 = Datei1->addAction(tr("Diagramm &exportieren ..."));
    Diagrammexportieren1->setObjectName("Diagrammexportieren1");
    Diagrammexportieren1->setEnabled(false);
    Drucken1 = Datei1->addAction(tr("&Drucken ..."));
    Drucken1->setObjectName("Drucken1");
    Drucken1->setShortcut(QKeySequence::Print);
    Drucken1->setEnabled(false);
    Datei1->addSeparator();
    Beenden1 = Datei1->addAction(tr("&Beenden"));
    Beenden1->setObjectName("Beenden1");

    Bearbeiten1 = menuBar()->addMenu(tr("&Bearbeiten"));
    Bearbeiten1->setObjectName("Bearbeiten1");
    Kopiren1 = Bearbeiten1->addAction(tr("Kopieren als &Text"));
    Kopiren1->setObjectName("Kopiren1");
    Auswertungkopieren1 = Bearbeiten1->addAction(tr("&Auswertung kopieren"));
    Auswertungkopieren1->setObjectName("Auswertungkopieren1");
    Auswertungkopieren1->setEnabled(false);

    // Filled with the shown tab's runs each time it opens.
    Laeufe1 = menuBar()->addMenu(tr("&Läufe"));
    Laeufe1->setObjectName("Laeufe1");

    Ansicht1 = menuBar()->addMenu(tr("&Ansicht"));
    Ansicht1->setObjectName("Ansicht1");
    Tabelle1 = Ansicht1->addAction(tr("&Tabelle"));
    Tabelle1->setObjectName("Tabelle1");
    // The tick is a lasting state, not a single command. It starts unticked, which matches the
    // tables, all created hidden.
    Tabelle1->setCheckable(true);
    Tabelle1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));

    Optionen1 = menuBar()->addMenu(tr("&Anschluss"));
    Optionen1->setObjectName("Optionen1");
    // A port item's tooltip tells why its port did not open.
    Optionen1->setToolTipsVisible(true);
    // Holds the addresses of the members, not their values: they point to no action until the loop
    // assigns one through them.
    const std::pair<QAction**, const char*> portItems[] = {
        {&COM11, "COM11"}, {&COM21, "COM21"}, {&COM31, "COM31"}, {&COM41, "COM41"}, {&COM51, "COM51"}};
    // Counts along with the array, so the entries must stay in port order. The first pass gives
    // the caption "COM&1" and Tag 1 to COM11, the fifth "COM&5" and Tag 5 to COM51; the ampersand
    // makes the digit the access key.
    int port = 1;
    for (const auto& [item, name] : portItems) {
        *item = Optionen1->addAction(QString("COM&%1").arg(port));
        (*item)->setObjectName(name);
        (*item)->setProperty("Tag", port);
        (*item)->setCheckable(true);
        ++port;
    }
    Optionen1->addSeparator();
    Einrichten1 = Optionen1->addAction(tr("Anschlüsse &einrichten ..."));
    Einrichten1->setObjectName("Einrichten1");
}
