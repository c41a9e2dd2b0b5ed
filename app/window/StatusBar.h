#pragma once

#include <QStatusBar>

#include <chrono>

class QLabel;
class QProgressBar;
class QTimer;

// Who put a notice up, so that each takes away only its own.
enum class TNoticeTopic {
    // The port's device went away, came back or was replaced.
    PortChange,
    // Why the port chosen last did not open.
    PortChoice,
    // What became of the awaited stored measurement.
    StoredMeasurement,
    // What a read-out under way keeps from happening.
    ReadOut,
    // The runs' journals: taken back at the start, or not being written.
    Journal,
};

// A status bar with one text for the whole width. Unlike QStatusBar's
// temporary message, the text stays until the program writes another.
// A notice field at its right end carries what the user must know beyond
// that text, so that neither hides the other: one notice at a time, the
// newer replacing the older. Right of it, a progress field shows how far a
// long wait has come, with a text of its own.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    QString SimpleText() const;
    void SetSimpleText(const QString& text);

    QString Notice() const;
    // Replaces the notice; one with a lifetime goes by itself after it,
    // unless a newer one replaced it first.
    void ShowNotice(TNoticeTopic topic, const QString& text,
                    std::chrono::milliseconds lifetime = std::chrono::milliseconds::zero());
    // Takes the notice away if it is still the topic's.
    void ClearNotice(TNoticeTopic topic);

    // The progress field's text; empty while it is hidden.
    QString Progress() const;
    // Shows the field at permille of its length, with the text.
    void ShowProgress(int permille, const QString& text);
    void HideProgress();

private:
    QLabel* text_;
    QLabel* notice_;
    TNoticeTopic noticeTopic_ = TNoticeTopic::PortChange;
    QTimer* noticeEnd_;
    QProgressBar* progress_;
};
