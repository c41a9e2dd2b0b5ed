#pragma once

#include "Kavto.h"

#include <QAction>
#include <QList>

// Which of the port menu's items carry a check mark, COM1 first.
inline QList<bool> PortChecks(const TForm1& form)
{
    QList<bool> checks;
    for (const QAction* item : form.PortItems())
        checks << item->isChecked();
    return checks;
}
