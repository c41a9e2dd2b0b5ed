/*
 * Drives the program's main window as a user would, finding its widgets and actions by object
 * name. The window is built with tick sources of the chosen kind and with file dialogs that
 * forward to the driver's own. Actions that may start a sequence on the line go through Click or
 * ChoosePort, which wait until the line is free; Press returns without waiting. Failed waits and
 * missing boxes or buttons throw std::logic_error, which fails the test.
 */
#include "WindowDriver.h"

#include "AwaitCondition.h"
#include "ComPorts.h"
#include "LineTurns.h"
#include "StatusBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTabWidget>

namespace {

// Dialogs that ask the driver's, so that a test may answer after the window is built.
TFileDialogs AskingThe(TFileDialogs& dialogs)
{
    // The lambdas hold a reference and look up the member at each call, so dialogs must outlive
    // the window that uses them.
    return {
        [&dialogs](QWidget* parent, const QString& folder, const QString& name) {
            return dialogs.ChooseSaveFile(parent, folder, name);
        },
        [&dialogs](QWidget* parent, const QString& folder) { return dialogs.ChooseOpenFile(parent, folder); },
        [&dialogs](QWidget* parent, const QString& folder, const QString& name) {
            return dialogs.ChooseChartFile(parent, folder, name);
        },
        [&dialogs](QWidget* parent, QPrinter& printer) { return dialogs.ChoosePrinter(parent, printer); },
    };
}

// The port menu's item of COMn: "COM11" for COM1.
QString PortItemName(int port) { return QStringLiteral("COM%1").arg(port) + u'1'; }

// Far longer than a sequence holds the line, on the line's clock: a reset's
// drain of a babbling device and its pings of a silent one take two seconds.
constexpr std::uint32_t kLongestSequenceMs = 60'000;

TTickSourceFactory TickSources(TWindowDriver::TTicks ticks, TTestTicks& test, TWatchedTimers& timers,
                               TClockedTicks& clocked)
{
    switch (ticks) {
    case TWindowDriver::TTicks::Test: return test.Factory();
    case TWindowDriver::TTicks::Timers: return timers.Factory();
    case TWindowDriver::TTicks::Clocked: break;
    }
    return clocked.Factory();
}

} // namespace

TWindowDriver::TWindowDriver(TTicks ticks, TWindowSettings settings)
    : ticking_(ticks)
    , dialogs_(std::move(settings.FileDialogs))
{
    settings.Ticks = TickSources(ticks, ticks_, timers_, clocked_);
    // The caller's dialogs were moved into dialogs_ above; the window gets the forwarding ones in
    // their place.
    settings.FileDialogs = AskingThe(dialogs_);
    window_ = std::make_unique<TForm1>(std::move(settings));
}

TWindowDriver::~TWindowDriver() = default;

void TWindowDriver::Show() { window_->show(); }

void TWindowDriver::Close() { window_->close(); }

TStatusBar& TWindowDriver::StatusBar() const { return Find<TStatusBar>("StatusBar1"); }

void TWindowDriver::ShowTab(const QString& page)
{
    Find<QTabWidget>("PageControl1").setCurrentWidget(&Find<QWidget>(page));
}

bool TWindowDriver::TabShown(const QString& page) const
{
    return Find<QTabWidget>("PageControl1").currentWidget()->objectName() == page;
}

void TWindowDriver::Click(const QString& name)
{
    Press(name);
    AwaitFreeLine();
}

void TWindowDriver::Press(const QString& name)
{
    // A name that belongs to no button is taken for an action's.
    if (auto* button = window_->findChild<QAbstractButton*>(name))
        button->click();
    else
        Item(name).trigger();
}

// With test ticks, fires the line's steps by hand until their ticker stops. With the other kinds,
// lets time pass until the sequence now holding the line has ended.
void TWindowDriver::AwaitFreeLine()
{
    if (ticking_ == TTicks::Test) {
        constexpr int kMostSteps = 100'000;
        for (int step = 0; ticks_.Active(TTicker::LineStep); ++step) {
            if (step == kMostSteps)
                throw std::logic_error("the line's sequence never ended");
            // The window's turn comes before each step, for test ticks never fire by themselves.
            LetWindowHaveItsTurn();
            ticks_.Fire(TTicker::LineStep);
        }
        return;
    }
    const TLineTurns& line = window_->LineTurns();
    const unsigned long long held = line.Begun();
    // A changed count means that the sequence held at the start has ended, even if the next
    // already holds the line: held at 5, the wait is over when Begun gives 6.
    const auto free = [&line, held] { return !line.HoldsLine() || line.Begun() != held; };
    const bool freed = ticking_ == TTicks::Clocked ? clocked_.RunUntil(free, kLongestSequenceMs)
                                                   : AwaitCondition([&free] {
                                                         // Real timers fire only from the event loop, which
                                                         // has to be run here.
                                                         QCoreApplication::processEvents();
                                                         return free();
                                                     });
    if (!freed)
        throw std::logic_error("the line's sequence never ended");
}

void TWindowDriver::LetWindowHaveItsTurn()
{
    // Does nothing unless the test owns the ticks and the window has asked for a turn.
    if (ticking_ == TTicks::Test && ticks_.Active(TTicker::WindowTurn))
        ticks_.Fire(TTicker::WindowTurn);
}

void TWindowDriver::Choose(const QString& list, int item)
{
    QComboBox& box = List(list);
    box.setCurrentIndex(item);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand. It goes out even when the item was already current, as when a user picks it again.
    emit box.activated(item);
}

void TWindowDriver::Tick(const QString& box, bool checked)
{
    QCheckBox& tickBox = Box(box);
    // A click toggles the box, so one already in the wanted state is left alone and sends no
    // signal.
    if (tickBox.isChecked() != checked)
        tickBox.click();
}

QAction& TWindowDriver::PortItem(int port) const { return Item(PortItemName(port)); }

void TWindowDriver::ChoosePort(int port)
{
    PortItem(port).trigger();
    AwaitFreeLine();
}

QList<bool> TWindowDriver::PortChecks() const
{
    QList<bool> checks;
    // Ports count from 1 and the list from 0: the check of port 3 is at index 2.
    for (int port = 1; port <= ComPortCount; ++port)
        checks << PortItem(port).isChecked();
    return checks;
}

QString TWindowDriver::CopyAsText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Emptied first, so that a copy that does nothing gives an empty text and not an earlier one.
    clipboard->clear();
    Item("Kopiren1").trigger();
    return clipboard->text();
}

QString TWindowDriver::Status() const { return StatusBar().SimpleText(); }

QString TWindowDriver::Notice() const { return StatusBar().Notice(); }

QMenu& TWindowDriver::OpenMenu(const QString& menu)
{
    QMenu& opened = Find<QMenu>(menu);
    // Runs the slots that prepare the menu as it opens, without a popup that would wait for input.
    emit opened.aboutToShow();
    return opened;
}

QStringList TWindowDriver::MenuItems(const QString& menu)
{
    QStringList items;
    for (const QAction* item : OpenMenu(menu).actions()) {
        if (item->isSeparator())
            continue;
        // The checked mark takes precedence: an item both checked and disabled shows only "[x] ".
        const QString mark = item->isChecked() ? QStringLiteral("[x] ") : !item->isEnabled() ? QStringLiteral("(-) ") : QString();
        items << mark + item->text();
    }
    return items;
}

void TWindowDriver::ChooseFromMenu(const QString& menu, const QString& item)
{
    // Opened first, so that the item is triggered in the state the menu's opening gives it. The
    // line is not awaited afterwards.
    OpenMenu(menu);
    Item(item).trigger();
}

void TWindowDriver::AwaitJournalScan()
{
    const bool scanned = AwaitCondition([this] {
        // The wait occupies the thread of the event loop, so events are handled at each look.
        QCoreApplication::processEvents();
        return window_->JournalsScanned();
    });
    if (!scanned)
        throw std::logic_error("the window's scan of the journals never ended");
}

QMessageBox& TWindowDriver::ShownBox(const QString& box) const
{
    if (auto* shown = ShownDialog<QMessageBox>(box))
        return *shown;
    throw std::logic_error("no message box " + box.toStdString() + " shows");
}

void TWindowDriver::AnswerBox(const QString& box, QMessageBox::StandardButton button)
{
    // button gives null when the box has no such standard button, which leads to the throw below.
    if (QAbstractButton* answer = ShownBox(box).button(button)) {
        answer->click();
        return;
    }
    throw std::logic_error("the box " + box.toStdString() + " lacks the button asked for");
}

void TWindowDriver::AnswerBox(const QString& box, const QString& button)
{
    // The text must match exactly, including an ampersand that marks a shortcut; the first match
    // is clicked.
    for (QAbstractButton* candidate : ShownBox(box).buttons())
        if (candidate->text() == button) {
            candidate->click();
            // Returns at once, since the click may close the box and the loop must not go on over
            // its buttons.
            return;
        }
    throw std::logic_error("the box " + box.toStdString() + " has no button " + button.toStdString());
}
