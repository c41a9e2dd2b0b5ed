#include "SoakAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

struct TKnownQuestion {
    // How the question begins: the rest may name a run.
    const char* Begins;
    QMessageBox::StandardButton Button;
    const char* Why;
};

// The soak reads out every stored measurement before its next round: when
// the device's end byte was lost on the line, the window still waits for it
// at the next recording's start, and a reset breaks off nothing left to fetch.
// It saves no run: one that leaves the full list keeps its journal in the
// soak's own state folder.
const std::array<TKnownQuestion, 2> KnownQuestions{{
    {"Im Kavto läuft eine Messung. Ein Reset bricht sie ab.", QMessageBox::Yes,
     "the stored measurement is read out already; only its end byte was lost on the line"},
    {"Die Liste der Läufe ist voll.", QMessageBox::Yes, "the soak saves no run; the one that leaves keeps its journal"},
}};

// The button a known question gets, else the one the window offers by default.
QAbstractButton* Choice(const QMessageBox& box, const TKnownQuestion* known)
{
    if (known)
        return box.button(known->Button);
    if (QAbstractButton* preferred = box.defaultButton())
        return preferred;
    return box.escapeButton();
}

} // namespace

SoakAnswers::SoakAnswers() { qApp->installEventFilter(this); }

SoakAnswers::~SoakAnswers() { qApp->removeEventFilter(this); }

bool SoakAnswers::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched))
            // Once it is shown and waits for the user: a box that went meanwhile takes the answer with it.
            QTimer::singleShot(0, box, [this, box] { Answer(*box); });
    }
    return false;
}

void SoakAnswers::Answer(QMessageBox& box)
{
    const QString question = box.text();
    const auto known = std::ranges::find_if(KnownQuestions, [&question](const TKnownQuestion& each) {
        return question.startsWith(QString::fromUtf8(each.Begins));
    });
    const TKnownQuestion* knownQuestion = known != KnownQuestions.end() ? &*known : nullptr;
    QAbstractButton* button = Choice(box, knownQuestion);
    if (!button)
        return;
    const QString answer = button->text().remove(QLatin1Char('&'));
    const QString why = knownQuestion ? QString::fromUtf8(knownQuestion->Why)
                                      : QStringLiteral("not a question the soak knows: the window's default");
    // A known question is one line however its text names a run.
    const QString noted = knownQuestion ? QString::fromUtf8(knownQuestion->Begins) + QStringLiteral(" …") : question;
    auto entry = std::ranges::find_if(answered_, [&](const TAnswered& each) {
        return each.Question == noted && each.Answer == answer;
    });
    if (entry == answered_.end())
        entry = answered_.insert(answered_.end(), TAnswered{noted, answer, why});
    ++entry->Times;
    button->click();
}

std::vector<std::string> SoakAnswers::Report() const
{
    std::vector<std::string> lines;
    for (const TAnswered& each : answered_)
        lines.push_back(QStringLiteral("\"%1\" %2: answered \"%3\" (%4)")
                            .arg(QString(each.Question).replace(u'\n', u' '),
                                 each.Times == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(each.Times),
                                 each.Answer, each.Why)
                            .toStdString());
    return lines;
}
