#include "WebLabel.h"

#include "Colors.h"

#include <QMouseEvent>

#include <utility>

namespace {

QString Prefix(TURLType type)
{
    switch (type) {
    case lnFile:
        return QStringLiteral("file://");
    case lnFtp:
        return QStringLiteral("ftp://");
    case lnGopher:
        return QStringLiteral("gopher://");
    case lnHttp:
        return QStringLiteral("http://");
    case lnHttps:
        return QStringLiteral("https://");
    case lnMailto:
        return QStringLiteral("mailto:");
    case lnNews:
        return QStringLiteral("news:");
    case lnTelnet:
        return QStringLiteral("telnet:");
    case lnWais:
        return QStringLiteral("wais:");
    }
    return {};
}

} // namespace

TWebLabel::TWebLabel(QWidget* parent, TLinkOpener opener)
    : QLabel(parent)
    , opener_(std::move(opener))
{
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, ColorToQColor(clBlue));
    setPalette(blue);
    QFont linkFont = font();
    linkFont.setPointSize(10);
    setFont(linkFont);
    SetUnderlined(true);
    setCursor(Qt::PointingHandCursor);
}

QString TWebLabel::DefaultLink()
{
    return QStringLiteral("www.example.org/kavto");
}

void TWebLabel::SetLinkTyp(TURLType linkTyp)
{
    linkTyp_ = linkTyp;
}

void TWebLabel::SetHover(bool hover)
{
    hover_ = hover;
    // Set even when unchanged: a font assigned meanwhile must not leave a
    // non-hover link without its underline.
    SetUnderlined(!hover_);
}

void TWebLabel::enterEvent(QEnterEvent* event)
{
    if (hover_)
        SetUnderlined(true);
    QLabel::enterEvent(event);
}

void TWebLabel::leaveEvent(QEvent* event)
{
    if (hover_)
        SetUnderlined(false);
    QLabel::leaveEvent(event);
}

// A click is a left press and release over the label. Taking the press keeps
// the release here; the second press of a double click starts no new click.
void TWebLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    clickPending_ = true;
    event->accept();
}

void TWebLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
}

void TWebLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    if (std::exchange(clickPending_, false) && rect().contains(event->position().toPoint()))
        OpenLink();
    event->accept();
}

void TWebLabel::OpenLink()
{
    QString prefix;
    if (Link.isEmpty()) {
        prefix = QStringLiteral("http://");
        Link = DefaultLink();
    } else {
        prefix = Prefix(linkTyp_);
    }
    opener_(prefix + Link);
}

// The font style as a whole becomes underlined or plain.
void TWebLabel::SetUnderlined(bool underlined)
{
    QFont styled = font();
    styled.setBold(false);
    styled.setItalic(false);
    styled.setStrikeOut(false);
    styled.setUnderline(underlined);
    setFont(styled);
}
