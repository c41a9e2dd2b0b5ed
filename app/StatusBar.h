#pragma once

#include <QStatusBar>

class QLabel;

// A status bar with one text for the whole width. Unlike QStatusBar's
// temporary message, the text stays until the program writes another.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    QString SimpleText() const;
    void SetSimpleText(const QString& text);

private:
    QLabel* text_;
};
