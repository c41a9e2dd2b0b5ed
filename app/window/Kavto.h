#pragma once

#include "ComPorts.h"
#include "FileDialogs.h"
#include "WindowSettings.h"

#include <QMainWindow>

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QWidget;
class TAMAdvLed;
class TAnal;
class TChart;
class TDemoDevice;
class TDiagram;
class TDiagramm;
class TDirectMode;
class TLineTurns;
class TRecorder;
class TJournalStore;
class TReadingsTable;
class TStoredMeasurement;
class TStatusBar;
class TTabRuns;
class TWebLabel;
enum class TCursorMove;
enum class TRecorderStart;
struct TJournalOffer;
struct TJournalScan;
struct TRun;
struct TPortNotice;
struct TMeasurement;
struct TSample;

// The program's one window: four tabs, the main menu, the status bar and the
// ticks of the three workflows. Controls carry their layout names as object
// names; handlers are named after the control and the event.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(TWindowSettings settings = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The work behind the tabs "Direkt", "Messen" and "Zeitschreiber".
    const TDirectMode& DirectMode() const { return *direct_; }
    const TStoredMeasurement& StoredMeasurement() const { return *stored_; }
    const TRecorder& Recorder() const { return *recorder_; }
    // Who talks on the device's line when, and the sequence holding it, such as a reset.
    const TLineTurns& LineTurns() const { return *line_; }

    // Serves this run's port from a simulated device instead of the one
    // remembered in the settings. Call it before the window shows; the demo
    // outlives the window.
    void UseDemoDevice(TDemoDevice& demo);

    // Shows a saved measurement on its tab, as if just measured; refused
    // while a measurement runs, and with a message for a file that is not
    // one. True when it shows.
    bool OpenMeasurement(const QString& path);
    // Whether the start's look for an earlier window's journals is done: the
    // question about them, if any, shows.
    bool JournalsScanned() const { return journalsScanned_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Title page
    QFrame* Panel7 = nullptr;
    TWebLabel* WebLabel2 = nullptr;
    TWebLabel* WebLabel1 = nullptr;
    QFrame* Panel8 = nullptr;
    QLabel* RxLabel1 = nullptr;

    // Direkt
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QFrame* Panel1 = nullptr;
    TAnal* Anal1 = nullptr;
    QFrame* Panel6 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QLabel* Label1 = nullptr;
    TAMAdvLed* Led = nullptr;

    // Messen
    QFrame* Panel4 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label4 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QFrame* Panel5 = nullptr;
    TDiagram* Diagram1 = nullptr;
    TReadingsTable* Diagram1Table = nullptr;

    // Zeitschreiber
    QFrame* Panel2 = nullptr;
    TDiagramm* ytdiagram = nullptr;
    TReadingsTable* ytdiagramTable = nullptr;
    QPlainTextEdit* ytmemo = nullptr;
    QFrame* Panel3 = nullptr;
    QPushButton* ytstart = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* timeyt = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* ytchannel = nullptr;
    QCheckBox* ytdauer = nullptr;
    QCheckBox* CheckBox2 = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    TStatusBar* StatusBar1 = nullptr;

    QMenu* Datei1 = nullptr;
    QAction* Oeffnen1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    QAction* Diagrammexportieren1 = nullptr;
    QAction* Drucken1 = nullptr;
    QAction* Beenden1 = nullptr;
    QMenu* Bearbeiten1 = nullptr;
    QAction* Kopiren1 = nullptr;
    QAction* Auswertungkopieren1 = nullptr;
    QAction* Diagram1Zoom = nullptr;
    QAction* Diagram1Whole = nullptr;
    QAction* ytdiagramZoom = nullptr;
    QAction* ytdiagramWhole = nullptr;
    QMenu* Laeufe1 = nullptr;
    QMenu* Ansicht1 = nullptr;
    QAction* Tabelle1 = nullptr;
    QMenu* Optionen1 = nullptr;
    QAction* COM11 = nullptr;
    QAction* COM21 = nullptr;
    QAction* COM31 = nullptr;
    QAction* COM41 = nullptr;
    QAction* COM51 = nullptr;
    QAction* Einrichten1 = nullptr;
    std::array<QAction*, ComPortCount> PortItems() const { return {COM11, COM21, COM31, COM41, COM51}; }

    void FormCreate();
    void FormShow();
    void FormHide();
    void FormDestroy();
    void PageControl1Change();
    void Beenden1Click();
    void COM11Click(QAction* sender);
    void Einrichten1Click();

    void Timer1Timer();
    void DirectChannelClick(QRadioButton* sender);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();

    void ComboBox1Change();
    void Button9Click();
    void Timer2Timer();
    void Button10Click();
    void ReadOutStep();
    void Diagram1Painted();

    void ytstartClick();
    void yttimerTimer();
    void timeytChange();
    void ytchannelChange();
    void CheckBox2Click();
    void ytdiagramPainted();

    // The charts' cursors and ranges (KavtoCursors.cpp): the cursor on the
    // reading nearest the pointer, moved by the keys; a drag or Shift with a
    // key selects the range from the anchor to the cursor, and Escape ends
    // it. A cursor of none hides both.
    void Diagram1Pointed(double x);
    void Diagram1Dragged(double fromX, double toX);
    void Diagram1CursorMove(TCursorMove move, bool extend);
    void Diagram1RangeCleared();
    void ShowLoggerCursor(std::optional<std::size_t> reading);
    // A reading's step on the chart, the shown run's or another drawn run's.
    double LoggerReadingStep() const;
    double LoggerReadingStep(const TMeasurement& measurement) const;
    // The seconds the time axis spans: the longest run drawn, before any the list's duration.
    double LoggerAxisSeconds() const;
    double RecorderAxisSeconds() const;
    std::size_t LoggerReadingAt(double x) const;
    void ytdiagramPointed(double x);
    void ytdiagramDragged(double fromX, double toX);
    void ytdiagramCursorMove(TCursorMove move, bool extend);
    void ytdiagramRangeCleared();
    void ShowRecorderCursor(std::optional<std::size_t> reading);
    // The shown tab's chart while it has a range; "Auswertung kopieren" is offered for it.
    TChart* ShownAnalysisChart() const;
    // The copy is offered while the shown chart has a range; each chart's
    // zoom into its range while it has one, and back while it is zoomed.
    void UpdateAnalysisItems();
    void Auswertungkopieren1Click();
    void Diagram1ZoomClick();
    void ytdiagramZoomClick();
    void ChartWholeClick(TChart* chart);
    // The chart's context menu: zoom into the range, and the whole measurement again.
    void CreateChartActions(TChart* chart, const QString& name, QAction*& zoom, QAction*& whole);

    void Kopiren1Click();

    // "Läufe" and "Ansicht" (KavtoRuns.cpp): the runs of the shown tab, one
    // of them shown, others of its channel drawn with it; the shown run as a
    // table in place of the chart.
    void Laeufe1Show();
    void AddRunItems(TTabRuns& runs);
    void AddOverlayItems(TTabRuns& runs);
    void ShowRunClick(TTabRuns& runs, int number);
    void OverlayRunClick(TTabRuns& runs, int number, bool ticked);
    void RenameRunClick(TTabRuns& runs, int number);
    void RemoveRunClick(TTabRuns& runs, int number);
    void Tabelle1Click();
    // The runs of the shown tab; none on the tabs without a chart.
    TTabRuns* ShownRuns() const;
    // A tab's runs changed: its chart, table and file items show them.
    void ShowRuns(const TTabRuns& runs);
    void ShowLoggerRuns();
    void ShowRecorderRuns();
    // What each chart shows: the shown run, the recording under way, or
    // before any run what the workflow holds.
    const TMeasurement& ShownStoredMeasurement() const;
    const TMeasurement& ShownRecording() const;
    // The recording under way is the shown run.
    bool RecordingShown() const;
    // A recorder run's readings: the recorder's while it is under way.
    const TMeasurement& RecordingOf(const TRun& run) const;
    // Before a new run would push an unsaved one out of the list: true to go ahead.
    bool ConfirmRoomForRun(const TTabRuns& runs);
    // The journals of runs that an earlier window never saved, offered back
    // once the window shows and the scan that finds them, off the window's
    // thread, is done (KavtoRecovery.cpp).
    void OfferJournals(TJournalScan scan);
    void RecoverJournals();
    void ConfirmDiscardingJournals();

    void Oeffnen1Click();
    void Speichernunter1Click();
    void Diagrammexportieren1Click();
    void Drucken1Click();

    void FitTabSheets();
    void CreateControls();
    void CreateTitlePage();
    void CreateDirectPage();
    void CreateLoggerPage();
    void CreateRecorderPage();
    TReadingsTable* CreateReadingsTable(QBoxLayout& chartPlace, const QString& name, const QString& accessibleName);
    void CreateMenu();
    void ConnectHandlers();
    void ReadPortFromSettings();
    // What a reset of the device said, in the status bar.
    void ShowResetOutcome(const std::string& outcome);
    // A reset of the device just opened, its outcome shown when it is over.
    void ResetOpenedDevice();
    // The stored measurement's start is over: it runs, or its reset failed.
    void StoredMeasurementStarted(const std::string& reset);
    // The record in the state folder of the measurement started last
    // (KavtoLogger.cpp): kept once it runs, forgotten once it is read out,
    // given up or broken off, and taken up when its port opens again.
    void KeepStoredRecord();
    void ForgetStoredRecord(int port);
    // True when the port just opened has a measurement of its record to await.
    bool TakeUpStoredRecord();
    // What the read-out found in cells 0 to 2, in the notice field.
    void ShowReadOutFinding();
    // A line of the recording between two samples, in counts or, with
    // "Einheiten" ticked, in the recording channel's unit.
    void PlotRecorderSegment(const TSample& from, const TSample& to, bool units);
    // The recorder's controls as it runs or not: the lists only while it
    // does not, the start button's caption saying which.
    void ShowRecorderState();
    static QString RecorderCaption(bool running);
    // A reset and a recording, anew or going on from the one under way,
    // unless it would break off the stored measurement.
    void StartRecording(TRecorderStart how);
    // The recording under way is over: its run keeps it.
    void EndLiveRecording();
    // What the duration lists and the "Einheiten" box ask of the charts.
    void ShowLoggerDuration();
    void ShowRecorderDuration();
    void ShowRecorderAxis();
    // The measurement that the copy and the save take: the shown tab's; none
    // on the tabs without one.
    const TMeasurement* ShownMeasurement() const;
    // The chart of the shown tab and what it shows; none on the tabs without one.
    TChart* ShownChart() const;
    TChartSubject ShownChartSubject() const;
    // Saving is offered where there is a measurement to save, exporting and
    // printing where there is a chart.
    void UpdateFileItems();
    QString FileFolder() const;
    // True when no file is at the path, or the user agrees to replace it.
    bool ConfirmReplace(const QString& path);
    bool RefuseFileWhileMeasuring();
    void ShowOpenedStoredMeasurement(TMeasurement measurement);
    void ShowOpenedRecording(TMeasurement measurement);
    // Questions before an action would break off or leave the stored
    // measurement the device is taking; true to go ahead. Leaving gives up
    // the wait at once; a reset ends it as the link saw it (ShowStoppedRun).
    bool AwaitingStoredMeasurement() const;
    bool ConfirmDeviceReset();
    bool ConfirmLeavingDevice();
    // A reset for the awaited run's port, else leaving it.
    bool ConfirmPortChoice(int port);
    // After an action that may have reset the device: a run it stopped shows so at once.
    void ShowStoppedRun();
    // The awaited run's time left in the status bar, on every tab; nothing once it is over or read out.
    void ShowStoredProgress();
    // How far the read-out is, and the read-out done or cancelled.
    void ShowReadOutProgress();
    void ShowReadOut();
    // While a read-out brings the shown stored measurement, it is not whole:
    // what would copy, save, export or print it says so instead.
    bool RefuseIncompleteStoredMeasurement();
    bool RefuseWhileReadingOut();
    // Before an action that would talk to the device in the middle of a
    // read-out: true to cancel it and go ahead.
    bool ConfirmBreakingOffReadOut();
    // The port of the checked item; 0 when none is held.
    int HeldPort() const;
    void UncheckPortItems();
    // Each port item tells the device path it opens, or why it did not open.
    void ShowPortPaths();
    // Keeps why the item's port did not open just now, or that it did.
    void NotePortOutcome(QAction* item);
    // Opens the item's port in place of the held one; the item alone is
    // checked when it opened. True when it did.
    bool OpenPortOf(QAction* item);
    void ListenToPort();
    void PortNotice(const TPortNotice& notice);
    // The demo's port item and what it does (KavtoDemo.cpp).
    QAction* DemoItem() const;
    bool OpenDemoPort();
    void StartOnDemoDevice();
    void PortItemClick(QAction* item);
    void DemoItemClick();
    void DemoDeviceEnded();

    // Where "Datei" asks for the file to save to or to open, and for the printer.
    TFileDialogs fileDialogs_;
    // How long "wieder verbunden" stays.
    std::chrono::milliseconds returnNoticeLifetime_;
    // Before the workflows, which share it: the line's sequences outlast them.
    std::unique_ptr<TLineTurns> line_;
    std::unique_ptr<TDirectMode> direct_;
    std::unique_ptr<TStoredMeasurement> stored_;
    std::unique_ptr<TRecorder> recorder_;
    // Lets go of a pulled adapter and takes it back while nothing talks to it.
    QTimer* portWatch_ = nullptr;
    // Where the last file was saved or opened in this run.
    QString fileFolder_;
    TDemoDevice* demo_ = nullptr;
    // Where the runs' readings are journaled, and each tab's runs.
    std::unique_ptr<TJournalStore> journals_;
    std::unique_ptr<TTabRuns> loggerRuns_;
    std::unique_ptr<TTabRuns> recorderRuns_;
    // An earlier window's journals while the question about them is open.
    std::vector<TJournalOffer> offers_;
    bool journalsScanned_ = false;
    // The reading under each chart's cursor, and where its range begins.
    std::optional<std::size_t> loggerCursor_;
    std::optional<std::size_t> loggerAnchor_;
    std::optional<std::size_t> recorderCursor_;
    std::optional<std::size_t> recorderAnchor_;
    bool shown_ = false;
    bool hidden_ = false;
};
