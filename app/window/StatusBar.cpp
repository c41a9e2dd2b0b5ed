#include "StatusBar.h"

#include <QLabel>
#include <QTimer>

TStatusBar::TStatusBar(QWidget* parent)
    : QStatusBar(parent)
    , text_(new QLabel(this))
    , notice_(new QLabel(this))
    , noticeEnd_(new QTimer(this))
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

void TStatusBar::ClearNotice(TNoticeTopic topic)
{
    if (topic != noticeTopic_ || notice_->text().isEmpty())
        return;
    noticeEnd_->stop();
    notice_->clear();
    notice_->hide();
}
