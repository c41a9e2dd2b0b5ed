#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>

// Notes the text of the next message box once it shows, presses one of its
// buttons, and then waits for what comes next, as the user would. A box that
// never shows fails the test and closes what is open, so that the test ends.
inline void AnswerMessageBox(QString& text, QMessageBox::StandardButton button = QMessageBox::Ok,
                             std::function<void()> then = {}, int triesLeft = 500)
{
    QTimer::singleShot(10, [&text, button, then = std::move(then), triesLeft]() mutable {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            if (then)
                then();
            box->button(button)->click();
        } else if (triesLeft > 0) {
            AnswerMessageBox(text, button, std::move(then), triesLeft - 1);
        } else {
            ADD_FAILURE() << "no message box showed";
            if (QWidget* open = QApplication::activeModalWidget())
                open->close();
        }
    });
}
