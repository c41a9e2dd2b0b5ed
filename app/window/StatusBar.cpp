#include "StatusBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

TStatusBar::TStatusBar(QWidget* parent)
    : QStatusBar(parent)
    , text_(new QLabel(this))
    , notice_(new QLabel(this))
    , noticeEnd_(new QTimer(this))
    , progress_(new QProgressBar(this))
{
    setFixedHeight(19);
    text_->setObjectName("SimpleText");
    addWidget(text_, 1);
    notice_->setObjectName("Notice");
    // A screen reader finds the field by its role and reads its text.
    notice_->setAccessibleDescription(tr("Hinweis"));
    addPermanentWidget(notice_);
    notice_->hide();
    noticeEnd_->setObjectName("NoticeEnd");
    noticeEnd_->setSingleShot(true);
    connect(noticeEnd_, &QTimer::timeout, this, [this] { ClearNotice(noticeTopic_); });
    progress_->setObjectName("Progress");
    progress_->setRange(0, 1000);
    progress_->setTextVisible(true);
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setAccessibleName(tr("Fortschritt"));
    addPermanentWidget(progress_);
    progress_->hide();
}

QString TStatusBar::SimpleText() const { return text_->text(); }

void TStatusBar::SetSimpleText(const QString& text) { text_->setText(text); }

QString TStatusBar::Notice() const { return notice_->text(); }

void TStatusBar::ShowNotice(TNoticeTopic topic, const QString& text, std::chrono::milliseconds lifetime)
{
    noticeEnd_->stop();
    noticeTopic_ = topic;
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
    if (lifetime > std::chrono::milliseconds::zero())
        noticeEnd_->start(lifetime);
}

QString TStatusBar::Progress() const { return progress_->isHidden() ? QString() : progress_->accessibleDescription(); }

void TStatusBar::ShowProgress(int permille, const QString& text)
{
    // As wide as the widest text it showed, so that a countdown does not jitter.
    const int width = progress_->fontMetrics().horizontalAdvance(text) + 2 * progress_->fontMetrics().averageCharWidth();
    progress_->setMinimumWidth(std::max(progress_->minimumWidth(), width));
    progress_->setValue(permille);
    // The bar's format would take a % in the text for a placeholder.
    progress_->setFormat(QString(text).replace(QLatin1Char('%'), QStringLiteral("%%")));
    // A screen reader hears the text, not only the bar's value.
    progress_->setAccessibleDescription(text);
    progress_->show();
}

void TStatusBar::HideProgress()
{
    progress_->hide();
    progress_->setAccessibleDescription(QString());
}

void TStatusBar::ClearNotice(TNoticeTopic topic)
{
    if (topic != noticeTopic_ || notice_->text().isEmpty())
        return;
    noticeEnd_->stop();
    notice_->clear();
    notice_->hide();
}
