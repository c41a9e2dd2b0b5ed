#pragma once

#include <QString>

class QAbstractButton;
class QWidget;
class TForm1;

// A user at the window, where more than a button's click() is needed: picks
// tabs, ticks boxes, chooses list items and copies, each through the control
// or handler the window connects to it. Waiting lets the window's timers run.
class WindowUser {
public:
    explicit WindowUser(TForm1& form)
        : form_(form)
    {
    }

    void ShowTab(QWidget* page);
    void Tick(QAbstractButton* box, bool checked);
    void ChooseRecorderDuration(int item);
    void ChooseRecorderChannel(int item);
    // "Kopieren als Text" into a cleared clipboard: the text it put there.
    QString CopyAsText();

    static void Wait(int ms);

private:
    TForm1& form_;
};

// The lines of a copied table.
int TableLines(const QString& table);
