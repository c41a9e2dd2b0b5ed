// "Läufe": every measurement of a tab is kept as a run of it. One is shown;
// others of its channel can be drawn with it. "Ansicht → Tabelle" shows the
// shown run's readings as a table in place of the chart.
#include "Kavto.h"

#include "Diagram.h"
#include "Diagramm.h"
#include "ReadingsTable.h"
#include "Recorder.h"
#include "StoredMeasurement.h"
#include "TabRuns.h"

#include <QAction>
#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>

namespace {

// A run's title as a menu item: an "&" typed in its name is no mnemonic.
QString ItemText(const TRun& run) { return RunTitle(run).replace(u'&', QStringLiteral("&&")); }

} // namespace

// The result is null on any tab that keeps no runs, so a caller has to test it before use, as
// Laeufe1Show does.
TTabRuns* TForm1::ShownRuns() const
{
    const QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet3)
        return loggerRuns_.get();
    if (page == TabSheet4)
        return recorderRuns_.get();
    return nullptr;
}

const TMeasurement& TForm1::ShownStoredMeasurement() const
{
    // With no run shown, what stored_ holds stands in, so callers get a valid reference even while
    // the list is empty.
    const TRun* run = loggerRuns_->List().Shown();
    return run ? run->Measurement : stored_->Measurement();
}

bool TForm1::RecordingShown() const
{
    const TRun* run = recorderRuns_->List().Shown();
    // Live() is an optional, and an empty one equals no number. With run 7 live, showing 7 gives
    // true and showing 5 false; with nothing live, any shown run gives false. No shown run counts
    // as the recording, matching the fallback in ShownRecording.
    return !run || run->Number == recorderRuns_->Live();
}

const TMeasurement& TForm1::RecordingOf(const TRun& run) const
{
    // While a run is live its readings grow in the recorder, and the run itself receives them only
    // when EndLive is called. Reading run.Measurement before that would miss them.
    return run.Number == recorderRuns_->Live() ? recorder_->Measurement() : run.Measurement;
}

const TMeasurement& TForm1::ShownRecording() const
{
    const TRun* run = recorderRuns_->List().Shown();
    return run ? RecordingOf(*run) : recorder_->Measurement();
}

void TForm1::Laeufe1Show()
{
    // The menu's items, groups and submenu of the last time go with it.
    Laeufe1->clear();
    // clear() deletes the actions the menu owns, but submenus and action groups are separate child
    // objects that would pile up with every opening.
    qDeleteAll(Laeufe1->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    qDeleteAll(Laeufe1->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
    TTabRuns* runs = ShownRuns();
    if (!runs || runs->List().Runs().empty()) {
        Laeufe1->addAction(runs ? tr("Noch keine Läufe") : tr("Läufe gibt es auf „Messen“ und „Zeitschreiber“"))
            ->setEnabled(false);
        return;
    }
    AddRunItems(*runs);
    Laeufe1->addSeparator();
    AddOverlayItems(*runs);
    Laeufe1->addSeparator();
    // This relies on a list that is not empty having a shown run. The handlers below get its
    // number rather than a pointer, because the list may change before the click, and they look
    // the run up again.
    const int shown = runs->List().Shown()->Number;
    QAction* rename = Laeufe1->addAction(tr("&Umbenennen ..."));
    rename->setObjectName("LaufUmbenennen");
    connect(rename, &QAction::triggered, this, [this, runs, shown] { RenameRunClick(*runs, shown); });
    QAction* remove = Laeufe1->addAction(tr("&Entfernen"));
    remove->setObjectName("LaufEntfernen");
    // The recording under way is no run to remove yet.
    remove->setEnabled(runs->Live() != shown);
    connect(remove, &QAction::triggered, this, [this, runs, shown] { RemoveRunClick(*runs, shown); });
}

// The newest first, the shown one checked.
void TForm1::AddRunItems(TTabRuns& runs)
{
    // An action group is exclusive by default, so checking one run unchecks the others. As a child
    // of Laeufe1 it goes at the next rebuild.
    auto* shown = new QActionGroup(Laeufe1);
    const std::vector<TRun>& list = runs.List().Runs();
    for (auto run = list.rbegin(); run != list.rend(); ++run) {
        QAction* item = Laeufe1->addAction(ItemText(*run));
        item->setObjectName(QStringLiteral("Lauf%1").arg(run->Number));
        item->setCheckable(true);
        item->setChecked(run->Number == runs.List().Shown()->Number);
        shown->addAction(item);
        // Copied out of the list, since the iterator means nothing once the loop has ended.
        const int number = run->Number;
        connect(item, &QAction::triggered, this, [this, &runs, number] { ShowRunClick(runs, number); });
    }
}

// "Mit anzeigen": a run that cannot be drawn with the shown one says why.
void TForm1::AddOverlayItems(TTabRuns& runs)
{
    QMenu* with = Laeufe1->addMenu(tr("&Mit anzeigen"));
    with->setObjectName("MitAnzeigen");
    const TRunList& list = runs.List();
    for (const TRun& run : list.Runs()) {
        if (run.Number == list.Shown()->Number)
            continue;
        const TOverlayRefusal refusal = list.Refusal(run.Number);
        const bool ticked = list.Ticked(run.Number);
        // A ticked run keeps its plain title and stays enabled even if it is now refused, so that
        // the user can still untick it.
        QAction* item = with->addAction(refusal == TOverlayRefusal::None || ticked
                                            ? ItemText(run)
                                            : tr("%1 (%2)").arg(ItemText(run), OverlayRefusalText(refusal)));
        item->setObjectName(QStringLiteral("MitLauf%1").arg(run.Number));
        item->setCheckable(true);
        item->setChecked(ticked);
        item->setEnabled(ticked || refusal == TOverlayRefusal::None);
        const int number = run.Number;
        // Connected after setChecked on purpose: toggled also fires on changes made by code, so an
        // earlier connection would run OverlayRunClick while the menu is still being built.
        connect(item, &QAction::toggled, this,
                [this, &runs, number](bool on) { OverlayRunClick(runs, number, on); });
    }
    // With a single run in the list the loop adds nothing, and the submenu is greyed out.
    with->setEnabled(!with->isEmpty());
}

void TForm1::ShowRunClick(TTabRuns& runs, int number)
{
    runs.List().Show(number);
    ShowRuns(runs);
}

void TForm1::OverlayRunClick(TTabRuns& runs, int number, bool ticked)
{
    runs.List().SetTicked(number, ticked);
    ShowRuns(runs);
}

void TForm1::RenameRunClick(TTabRuns& runs, int number)
{
    const TRun* run = runs.List().Find(number);
    if (!run)
        return;
    // Open beside the window, not in a loop of its own: the recording goes on meanwhile.
    auto* dialog = new QInputDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName("LaufName");
    dialog->setWindowTitle(windowTitle());
    dialog->setLabelText(tr("Name für „%1“:").arg(RunTitle(*run)));
    dialog->setTextValue(run->Name);
    // Emitted on acceptance only, so cancelling leaves the name alone. The lambda carries the
    // number, as the run pointer may no longer hold by then. A name of blanks arrives empty.
    connect(dialog, &QInputDialog::textValueSelected, this, [this, &runs, number](const QString& name) {
        runs.Rename(number, name.trimmed());
        ShowRuns(runs);
    });
    dialog->open();
}

void TForm1::RemoveRunClick(TTabRuns& runs, int number)
{
    const TRun* run = runs.List().Find(number);
    // Tested again here because the menu item's enabled state dates from when the menu was opened.
    if (!run || runs.Live() == number)
        return;
    // A saved run goes without a question. The question runs an event loop, so the run pointer is
    // not used after it; Remove takes the number.
    if (!run->Saved &&
        QMessageBox::question(this, windowTitle(),
                              tr("„%1“ ist nicht gespeichert. Trotzdem entfernen?").arg(RunTitle(*run)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    runs.Remove(number);
    ShowRuns(runs);
}

bool TForm1::ConfirmRoomForRun(const TTabRuns& runs)
{
    // Null means that no run has to leave. The question appears only when an unsaved one would,
    // and just a Yes lets the caller start its run.
    const TRun* leaving = runs.List().ToMakeRoom();
    return !leaving || leaving->Saved ||
           QMessageBox::question(this, windowTitle(),
                                 tr("Die Liste der Läufe ist voll. „%1“ ist nicht gespeichert und verlässt sie; "
                                    "er wird beim nächsten Start wieder angeboten. Fortfahren?")
                                     .arg(RunTitle(*leaving)),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TForm1::ShowRuns(const TTabRuns& runs)
{
    // The tab is told by the object's address: whatever is not loggerRuns_ is treated as the
    // recorder's.
    if (&runs == loggerRuns_.get())
        ShowLoggerRuns();
    else
        ShowRecorderRuns();
    UpdateFileItems();
}

void TForm1::ShowLoggerRuns()
{
    // The cursor belonged to the curve shown before, so it is cleared first.
    ShowLoggerCursor(std::nullopt);
    ShowLoggerDuration();
    Diagram1Table->ShowMeasurement(&ShownStoredMeasurement());
    Diagram1->Invalidate();
}

void TForm1::ShowRecorderRuns()
{
    ShowRecorderCursor(std::nullopt);
    // The time axis depends on the runs drawn: with a 60 s row and a drawn run of 61,200 ms it
    // ends at 62 s, and the row's own grid spacing is dropped.
    ShowRecorderDuration();
    ytdiagramTable->ShowMeasurement(&ShownRecording());
    // The unit of the shown run's channel, and the chart repainted.
    ShowRecorderAxis();
}

void TForm1::Tabelle1Click()
{
    // Both tabs switch together. Chart and table are both kept filled whichever is visible, so
    // changing the visibility is enough and nothing needs reloading.
    const bool table = Tabelle1->isChecked();
    Diagram1->setVisible(!table);
    Diagram1Table->setVisible(table);
    ytdiagram->setVisible(!table);
    ytdiagramTable->setVisible(table);
}
