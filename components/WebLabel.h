#pragma once

#include "DesktopOpener.h"

#include <QLabel>

#include <functional>

// Kinds of address; each chooses the prefix put in front of the link text.
enum TURLType : int { lnFile, lnFtp, lnGopher, lnHttp, lnHttps, lnMailto, lnNews, lnTelnet, lnWais };

// Opens a complete address, prefix included. Its outcome is not looked at.
using TLinkOpener = std::function<void(const QString& target)>;

// A text label that acts as a hyperlink: a click opens its address with the
// program the desktop has registered for that kind of address.
class TWebLabel : public QLabel {
    Q_OBJECT
public:
    explicit TWebLabel(QWidget* parent = nullptr, TLinkOpener opener = OpenInDesktop);

    // The web page opened when Link is empty at the moment of a click.
    static QString DefaultLink();

    // The address without its prefix.
    QString Link;

    TURLType LinkTyp() const { return linkTyp_; }
    void SetLinkTyp(TURLType linkTyp);

    // When true, the text is underlined only while the mouse is over it.
    bool Hover() const { return hover_; }
    void SetHover(bool hover);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OpenLink();
    void SetUnderlined(bool underlined);

    TLinkOpener opener_;
    TURLType linkTyp_ = lnHttp;
    bool hover_ = false;
    bool clickPending_ = false;
};
