#pragma once

#include "DirectMode.h"
#include "Kavto.h"
#include "Recorder.h"
#include "ClockedTicks.h"
#include "StoredMeasurement.h"
#include "TestTicks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <stdexcept>

class TStatusBar;

// The window as a user has it: tabs to pick, buttons and menu items to
// click, lists to choose from, boxes to tick, and what the status bar, the
// title and the clipboard show. Controls are found by their layout names.
// The workflows tick when the test fires them, built with Timers on the
// program's own timers, or, built with Clocked, as those would on the line's
// clock while the test lets time pass.
class TWindowDriver {
public:
    enum class TTicks { Test, Timers, Clocked };

    explicit TWindowDriver(TTicks ticks = TTicks::Test, TWindowSettings settings = {});
    TWindowDriver(const TWindowDriver&) = delete;
    TWindowDriver& operator=(const TWindowDriver&) = delete;
    ~TWindowDriver();

    TForm1& Window() { return *window_; }
    const TForm1& Window() const { return *window_; }
    void Show();
    void Close();

    // A control, chart or menu item by its layout name; a name the window
    // does not have fails the test.
    template <class T>
    T& Find(const QString& name) const
    {
        if (T* found = window_->findChild<T*>(name))
            return *found;
        throw std::logic_error("the window has no " + name.toStdString() + " of that kind");
    }
    QPushButton& Button(const QString& name) const { return Find<QPushButton>(name); }
    QComboBox& List(const QString& name) const { return Find<QComboBox>(name); }
    QCheckBox& Box(const QString& name) const { return Find<QCheckBox>(name); }
    QLabel& Label(const QString& name) const { return Find<QLabel>(name); }
    QRadioButton& Radio(const QString& name) const { return Find<QRadioButton>(name); }
    QAction& Item(const QString& name) const { return Find<QAction>(name); }
    TStatusBar& StatusBar() const;

    // Picks the tab of the page with this name ("TabSheet1" to "TabSheet4").
    void ShowTab(const QString& page);
    bool TabShown(const QString& page) const;
    // A button or a menu item, clicked, and waited for as a user waits: what
    // it began on the line, such as a reset, runs to its end. A disabled one
    // does nothing.
    void Click(const QString& name);
    // The click alone, for a look at the window while its sequence runs.
    void Press(const QString& name);
    // Until no sequence holds the line: its steps fired, or, built with
    // Timers, the event loop run, or, built with Clocked, the line's clock.
    void AwaitFreeLine();
    // The list's item, chosen by the user: the list says so as for a mouse's choice.
    void Choose(const QString& list, int item);
    // Ticks or unticks the box by a click, when it is not so already.
    void Tick(const QString& box, bool checked);
    // The port menu's item of COMn, and choosing it, waited for as a click.
    QAction& PortItem(int port) const;
    void ChoosePort(int port);
    // Which of the port menu's items carry a check mark, COM1 first.
    QList<bool> PortChecks() const;
    // "Kopieren als Text" into a cleared clipboard: the text it put there.
    QString CopyAsText();

    // A menu of the menu bar or one within it, opened as a click on its title
    // opens it: a menu that builds its items on showing builds them.
    QMenu& OpenMenu(const QString& menu);
    // What the opened menu lists, separators left out; a checked item is
    // marked "[x] ", a disabled one "(-) ".
    QStringList MenuItems(const QString& menu);
    // The menu opened and its item clicked; a disabled one does nothing.
    void ChooseFromMenu(const QString& menu, const QString& item);
    // Until the window has looked for an earlier window's journals, as a
    // user waits for the question about them: the event loop run.
    void AwaitJournalScan();
    // A dialog the window opened beside itself and shows now, by its name; none while none shows.
    template <class T>
    T* ShownDialog(const QString& name) const
    {
        for (T* dialog : window_->findChildren<T*>(name))
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // The message box of that name that shows now; none fails the test.
    QMessageBox& ShownBox(const QString& box) const;
    // Clicks the button of that text (with its '&'), or that standard one, on
    // the message box that shows by that name; a box or a button that is not
    // there fails the test.
    void AnswerBox(const QString& box, const QString& button);
    void AnswerBox(const QString& box, QMessageBox::StandardButton button);

    QString Status() const;
    QString Notice() const;

    // One tick of a workflow's test ticks, and what it began on the line,
    // such as a recorder's restart, run to its end; a stopped one fails the
    // test. A line step is just that one step.
    // Each tick comes after the window has had its turn, as a timer's does.
    void Fire(TTicker ticker)
    {
        LetWindowHaveItsTurn();
        ticks_.Fire(ticker);
        if (ticker != TTicker::LineStep)
            AwaitFreeLine();
    }
    // Its ticks until the workflow stops them, as a read-out's last cell does.
    void FireUntilStopped(TTicker ticker) { ticks_.FireUntilStopped(ticker); }
    // A workflow's timer, built with Timers, for a test that watches its ticks.
    QTimer& Timer(TTicker ticker) const { return timers_.Of(ticker); }
    // Built with Clocked: the ticks due run as the line's clock goes on by
    // at most ms, until the condition holds; whether it does.
    template <typename Condition>
    bool LetTimePassUntil(Condition done, std::uint32_t ms)
    {
        return clocked_.RunUntil(done, ms);
    }

    // Where the window asks for files and the printer; a test puts its answers here.
    TFileDialogs& FileDialogs() { return dialogs_; }

private:
    void LetWindowHaveItsTurn();

    TTicks ticking_;
    TTestTicks ticks_;
    TWatchedTimers timers_;
    TClockedTicks clocked_;
    TFileDialogs dialogs_;
    std::unique_ptr<TForm1> window_;
};
