#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// The soak's user answers the window's questions as soon as they show, as one
// who reads out every stored measurement before going on would: a question
// the soak knows gets the answer that fits its schedule, any other the button
// the window offers by default. Each answer is noted for the report.
class SoakAnswers : public QObject {
public:
    SoakAnswers();
    ~SoakAnswers() override;
    SoakAnswers(const SoakAnswers&) = delete;
    SoakAnswers& operator=(const SoakAnswers&) = delete;

    // One line per question asked: its text, how often, the answer and why.
    std::vector<std::string> Report() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TAnswered {
        QString Question;
        QString Answer;
        QString Why;
        std::int64_t Times = 0;
    };

    void Answer(QMessageBox& box);

    std::vector<TAnswered> answered_;
};
