#pragma once

#include <QStatusBar>

class QLabel;

// A status bar with one text for the whole width. Unlike QStatusBar's
// temporary message, the text stays until the program writes another.
// A notice about the port may stand at its right end beside the text,
// so that neither hides the other.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    QString SimpleText() const;
    void SetSimpleText(const QString& text);
    QString PortNotice() const;
    // Shown at the right end; empty takes it away.
    void SetPortNotice(const QString& notice);

private:
    QLabel* text_;
    QLabel* portNotice_;
};
