/*
 * Builds the main window, ties its controls, charts, tables and menus to their handlers, and takes
 * it from first show to close. The constructor creates the measuring objects, which share one
 * line, and two run lists, which share one journal store. The first show event fits the window and
 * runs FormShow, which chooses the port, starts the port watch and scans the journals. Closing
 * runs FormHide once, which stops the watch and lets go of the port; the destructor then detaches
 * the line's listener and clears the tables before the measurements go.
 */
#include "Kavto.h"

#include "ApplicationName.h"
#include "ApplicationTitle.h"
#include "Colors.h"
#include "Diagram.h"
#include "Diagramm.h"
#include "DirectMode.h"
#include "JournalFolder.h"
#include "JournalStore.h"
#include "LineTurns.h"
#include "ReadingsTable.h"
#include "Recorder.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"
#include "TabRuns.h"
#include "comphard.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace {


// The area inside each tab that the layout's places and sizes were made for.
constexpr QSize TabSheetSize(412, 386);

} // namespace

// The order matters: the direct mode, the stored measurement and the recorder are handed *line_,
// so it has to exist before them. Both TTabRuns keep a reference to the journal store and call its
// Release when they are destroyed, so the store has to be built before them and outlive them.
TForm1::TForm1(TWindowSettings settings, QWidget* parent)
    : QMainWindow(parent)
    , fileDialogs_(std::move(settings.FileDialogs))
    , returnNoticeLifetime_(settings.ReturnNoticeLifetime)
    , line_(std::make_unique<TLineTurns>(settings.Ticks))
    , direct_(std::make_unique<TDirectMode>(settings.Ticks, *line_, settings.DirectOfflinePoll))
    , stored_(std::make_unique<TStoredMeasurement>(settings.Ticks, *line_))
    // The recording's time stamps come from the line's clock, as the link's waits do.
    , recorder_(std::make_unique<TRecorder>(&ComNowMs, settings.Ticks, *line_))
    , journals_(std::make_unique<TJournalStore>(JournalFolder(), JournalFlushEvery, std::move(settings.JournalFolderWork)))
    , loggerRuns_(std::make_unique<TTabRuns>(*journals_))
    , recorderRuns_(std::make_unique<TTabRuns>(*journals_))
{
    setObjectName("Form1");
    setWindowTitle(ApplicationName);
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorToQColor(clBtnFace));
    setPalette(palette);
    // The controls and the timer have to exist before ConnectHandlers, which connects to them by
    // pointer, and FormCreate sets selections in lists made here.
    CreateControls();
    portWatch_ = new QTimer(this);
    portWatch_->setInterval(settings.PortWatch);
    ListenToPort();
    ConnectHandlers();
    // A first estimate, 420 wide and 433 plus the menu bar high; FitTabSheets corrects it once the
    // tabs are laid out.
    resize(TabSheetSize + QSize(8, 47 + menuBar()->sizeHint().height()));
    FormCreate();
}

TForm1::~TForm1()
{
    // Detached first, so that the line no longer calls into a window that is being taken apart.
    ComPortLine().SetListener(nullptr);
    FormDestroy();
}

// Connections with this as their receiver end with the window. The OnTick and OnReadOutStep
// callbacks are plain functions holding this; the objects that keep them belong to the window.
void TForm1::ConnectHandlers()
{
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
    connect(Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
    for (QAction* item : PortItems())
        connect(item, &QAction::triggered, this, [this, item] { PortItemClick(item); });
    connect(Einrichten1, &QAction::triggered, this, &TForm1::Einrichten1Click);
    connect(portWatch_, &QTimer::timeout, this, [] { ComWatchPort(); });

    direct_->OnTick([this] { Timer1Timer(); });
    // clicked comes from the user's choice and not from setChecked; toggled would also report the
    // button that goes off.
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6})
        connect(radio, &QRadioButton::clicked, this, [this, radio] { DirectChannelClick(radio); });
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);

    // A list's change handler is the user's: activated fires for a choice
    // made with mouse or keys, never for a selection the program makes.
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    // Both lists share one handler, so a change in either evaluates both.
    connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    stored_->OnTick([this] { Timer2Timer(); });
    stored_->OnReadOutStep([this] { ReadOutStep(); });
    connect(Diagram1, &TDiagram::OnPainted, this, &TForm1::Diagram1Painted);
    connect(Diagram1, &TDiagram::OnPointed, this, &TForm1::Diagram1Pointed);
    connect(Diagram1, &TDiagram::OnDragged, this, &TForm1::Diagram1Dragged);
    connect(Diagram1, &TDiagram::OnCursorMove, this, &TForm1::Diagram1CursorMove);
    connect(Diagram1, &TDiagram::OnRangeCleared, this, &TForm1::Diagram1RangeCleared);

    connect(ytstart, &QPushButton::clicked, this, &TForm1::ytstartClick);
    recorder_->OnTick([this] { yttimerTimer(); });
    connect(timeyt, &QComboBox::activated, this, &TForm1::timeytChange);
    connect(ytchannel, &QComboBox::activated, this, &TForm1::ytchannelChange);
    connect(CheckBox2, &QCheckBox::clicked, this, &TForm1::CheckBox2Click);
    connect(ytdiagram, &TDiagramm::OnPainted, this, &TForm1::ytdiagramPainted);
    connect(ytdiagram, &TDiagramm::OnPointed, this, &TForm1::ytdiagramPointed);
    connect(ytdiagram, &TDiagramm::OnDragged, this, &TForm1::ytdiagramDragged);
    connect(ytdiagram, &TDiagramm::OnCursorMove, this, &TForm1::ytdiagramCursorMove);
    connect(ytdiagram, &TDiagramm::OnRangeCleared, this, &TForm1::ytdiagramRangeCleared);
    connect(Kopiren1, &QAction::triggered, this, &TForm1::Kopiren1Click);
    connect(Auswertungkopieren1, &QAction::triggered, this, &TForm1::Auswertungkopieren1Click);
    connect(Diagram1Zoom, &QAction::triggered, this, &TForm1::Diagram1ZoomClick);
    connect(ytdiagramZoom, &QAction::triggered, this, &TForm1::ytdiagramZoomClick);
    connect(Diagram1Whole, &QAction::triggered, this, [this] { ChartWholeClick(Diagram1); });
    connect(ytdiagramWhole, &QAction::triggered, this, [this] { ChartWholeClick(ytdiagram); });
    connect(Laeufe1, &QMenu::aboutToShow, this, &TForm1::Laeufe1Show);
    connect(Tabelle1, &QAction::triggered, this, &TForm1::Tabelle1Click);
    connect(Diagram1Table, &TReadingsTable::ReadingChosen, this, [this](std::size_t k) { ShowLoggerCursor(k); });
    connect(ytdiagramTable, &TReadingsTable::ReadingChosen, this, [this](std::size_t k) { ShowRecorderCursor(k); });
    connect(journals_.get(), &TJournalStore::Failed, this,
            [this](const QString& reason) { StatusBar1->ShowNotice(TNoticeTopic::Journal, reason); });
    connect(Oeffnen1, &QAction::triggered, this, &TForm1::Oeffnen1Click);
    connect(Speichernunter1, &QAction::triggered, this, &TForm1::Speichernunter1Click);
    connect(Diagrammexportieren1, &QAction::triggered, this, &TForm1::Diagrammexportieren1Click);
    connect(Drucken1, &QAction::triggered, this, &TForm1::Drucken1Click);
}

void TForm1::FormCreate()
{
    // A selection the program makes runs no change handler: those answer the user only.
    timeyt->setCurrentIndex(3);
    // Indices count from 0: the fourth entry of timeyt and the third of ytchannel.
    ytchannel->setCurrentIndex(2);
}

// Runs once, from the first show event. The port is chosen before the watch on it starts.
void TForm1::FormShow()
{
    if (demo_)
        StartOnDemoDevice();
    else
        ReadPortFromSettings();
    TakeUpStoredRecord();
    ShowPortPaths();
    portWatch_->start();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(2);
    // Called by hand, since setCurrentIndex does not emit activated and the two selections above
    // would otherwise go unanswered.
    ComboBox1Change();
    journals_->CheckFolder();
    journals_->Scan([this](TJournalScan scan) { OfferJournals(std::move(scan)); });
}

// The watch stops before the port is closed, or a later tick would still run ComWatchPort.
void TForm1::FormHide()
{
    portWatch_->stop();
    line_->Abandon();
    ComClose();
}

// Called from the destructor's body, while all members still exist. The tables are child widgets,
// deleted only by the base class after the members are gone, so without this they would for a
// while point to measurements already destroyed.
void TForm1::FormDestroy()
{
    // The tables follow measurements that go before them.
    Diagram1Table->ShowMeasurement(nullptr);
    ytdiagramTable->ShowMeasurement(nullptr);
    // The room for the recorder's samples goes with the window.
    recorder_.reset();
}

void TForm1::PageControl1Change()
{
    // Cleared first, so that a page without a text of its own does not keep that of the page
    // before.
    StatusBar1->SetSimpleText(QString());
    QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet3)
        StatusBar1->SetSimpleText(tr("Externe Messung"));
    else if (page == TabSheet4)
        StatusBar1->SetSimpleText(tr("Online Messung"));
    // Polling runs only while TabSheet2 is in front; a change to any other page stops it.
    if (page == TabSheet2)
        direct_->StartPolling();
    else
        direct_->StopPolling();
    SetApplicationTitle(ApplicationName);
    UpdateFileItems();
    UpdateAnalysisItems();
}

// Goes through closeEvent, so leaving by the menu lets go of the port as well.
void TForm1::Beenden1Click() { close(); }

void TForm1::ShowResetOutcome(const std::string& outcome)
{
    // The outcome serves as the key in the catalogue's context "comphard"; without a translation
    // it is shown as it is.
    StatusBar1->SetSimpleText(QCoreApplication::translate("comphard", outcome.c_str()));
}

// Enter presses the window's default button while it can be used, as in a
// dialog; a focused button takes Enter for itself.
void TForm1::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out; with Ctrl, Shift or Alt the
    // key goes on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* button = focused ? focused : Button9;
        // A focused button that is disabled does not fall back to Button9. When Button9 lies on a
        // page not in front it is not visible, and the key goes on as well.
        if (button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events come again, for instance after the window was minimized, but the start-up must
    // run once. The flag is set before the calls, so a show event raised during them does not
    // start it again.
    if (!shown_) {
        shown_ = true;
        FitTabSheets();
        FormShow();
    }
}

void TForm1::FitTabSheets()
{
    // How much room the style gives the tabs' frame is known only once they
    // are laid out; the window then grows or shrinks to give the pages their size.
    const QSize delta = TabSheetSize - PageControl1->currentWidget()->size();
    // With a page of 400 x 380 the delta is 12 x 6, and the window grows by just that; negative
    // values shrink it. isNull holds only when both are 0.
    if (!delta.isNull())
        resize(size() + delta);
    // Moves by the distance between the two centres, measured with the frame: a screen centre of
    // (960, 540) and a frame centre of (700, 500) shift the window by (260, 40).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The window goes away: hidden first, which lets go of the port.
    if (!hidden_) {
        // Set before FormHide, so that a further close event does not close the port twice. shown_
        // stays set, so showing the window again would not reopen the port through FormShow.
        hidden_ = true;
        FormHide();
    }
    // Accepted in every case: nothing here holds the window open.
    event->accept();
}
