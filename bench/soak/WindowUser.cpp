#include "WindowUser.h"

#include "Kavto.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTimer>

void WindowUser::ShowTab(QWidget* page) { form_.PageControl1->setCurrentWidget(page); }

void WindowUser::Tick(QAbstractButton* box, bool checked)
{
    if (box->isChecked() != checked)
        box->click();
}

// A list item picked by the user runs the list's change handler, one the
// program picks does not; both lists are enabled only while nothing records.
void WindowUser::ChooseRecorderDuration(int item)
{
    form_.timeyt->setCurrentIndex(item);
    form_.timeytChange();
}

void WindowUser::ChooseRecorderChannel(int item)
{
    form_.ytchannel->setCurrentIndex(item);
    form_.ytchannelChange();
}

QString WindowUser::CopyAsText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    form_.Kopiren1->trigger();
    return clipboard->text();
}

void WindowUser::Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int TableLines(const QString& table) { return int(table.count(QStringLiteral("\r\n"))); }
