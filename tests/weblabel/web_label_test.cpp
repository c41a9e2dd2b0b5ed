/*
 * Drives a TWebLabel with hand-made mouse events and checks its look and the addresses it gives
 * out. The fixture passes the label a callback that appends each target to a list, so a test sets
 * the link and type, sends a click and then compares the list. Events go straight to the label and
 * are handled before the sending call returns, so no event loop or visible window is needed.
 */
#include "WebLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include <ostream>

namespace {

// A label whose clicks land in a list instead of the desktop.
struct WebLabelFixture : testing::Test {
    QWidget form;
    QStringList opened;
    // Declared after the form and the list: members are destroyed in reverse order, so the label
    // leaves its parent before the form would delete it as a child, and the list outlives the
    // callback that writes to it.
    TWebLabel label{&form, [this](const QString& target) { opened << target; }};

    // A known size decides what is over the label: {5, 5} lies inside 120 by 16, {500, 5} beyond
    // its right edge.
    WebLabelFixture() { label.resize(120, 16); }

    void Send(QEvent::Type type, Qt::MouseButton button, QPointF position)
    {
        // The buttons still held are given after the event, so a release reports none while a
        // press reports its own button.
        QMouseEvent event(type, position, label.mapToGlobal(position), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(&label, &event);
    }
    void Click(Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, button, {5, 5});
        Send(QEvent::MouseButtonRelease, button, {5, 5});
    }
    void Enter()
    {
        QEnterEvent event({5, 5}, {5, 5}, label.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&label, &event);
    }
    void Leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&label, &event);
    }
    bool Underlined() const { return label.font().underline(); }
};

TEST_F(WebLabelFixture, StartsAsABlueUnderlinedWebLink)
{
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(Underlined());
    EXPECT_EQ(label.font().pointSize(), 10);
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label.LinkTyp(), lnHttp);
    EXPECT_FALSE(label.Hover());
    EXPECT_TRUE(label.Link.isEmpty());
}

struct TargetCase {
    TURLType type;
    const char* link;
    const char* target;
};

// GoogleTest finds this by argument lookup and prints a failing case readably instead of as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const TargetCase& c)
{
    return out << "type " << int(c.type) << ", link " << c.link;
}

struct WebLabelTarget : WebLabelFixture, testing::WithParamInterface<TargetCase> {};

TEST_P(WebLabelTarget, ClickOpensPrefixAndLink)
{
    label.Link = GetParam().link;
    label.SetLinkTyp(GetParam().type);
    Click();
    EXPECT_EQ(opened, QStringList{GetParam().target});
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, WebLabelTarget,
    testing::Values(TargetCase{lnFile, "/home/kavto/messung.txt", "file:///home/kavto/messung.txt"},
                    TargetCase{lnFtp, "ftp.example.org/pub", "ftp://ftp.example.org/pub"},
                    TargetCase{lnGopher, "gopher.example.org", "gopher://gopher.example.org"},
                    TargetCase{lnHttp, "www.example.org/kavto-eins", "http://www.example.org/kavto-eins"},
                    TargetCase{lnHttps, "www.example.org", "https://www.example.org"},
                    TargetCase{lnMailto, "kavto@example.org", "mailto:kavto@example.org"},
                    TargetCase{lnNews, "de.sci.physik", "news:de.sci.physik"},
                    TargetCase{lnTelnet, "example.org", "telnet:example.org"},
                    TargetCase{lnWais, "example.org/db", "wais:example.org/db"},
                    // A value outside the enumeration has no prefix.
                    TargetCase{static_cast<TURLType>(42), "www.example.org", "www.example.org"}));

// The first click gives the default an http prefix although the type is mailto, and stores it in
// Link without a prefix. The second click then finds a link and uses the label's type, https.
TEST_F(WebLabelFixture, EmptyLinkOpensTheDefaultWebPageAndKeepsIt)
{
    label.SetLinkTyp(lnMailto);
    Click();
    EXPECT_EQ(label.Link, TWebLabel::DefaultLink());
    EXPECT_FALSE(TWebLabel::DefaultLink().isEmpty());

    // From now on the default is the link, under the label's own type.
    label.SetLinkTyp(lnHttps);
    Click();
    EXPECT_EQ(opened, (QStringList{"http://" + TWebLabel::DefaultLink(), "https://" + TWebLabel::DefaultLink()}));
}

TEST_F(WebLabelFixture, HoverUnderlinesOnlyWhileTheMouseIsOver)
{
    label.SetHover(true);
    EXPECT_FALSE(Underlined());
    Enter();
    EXPECT_TRUE(Underlined());
    Leave();
    EXPECT_FALSE(Underlined());
}

TEST_F(WebLabelFixture, WithoutHoverTheLinkStaysUnderlined)
{
    label.SetHover(true);
    label.SetHover(false);
    EXPECT_TRUE(Underlined());
    Enter();
    EXPECT_TRUE(Underlined());
    Leave();
    EXPECT_TRUE(Underlined());
}

// Both halves set hover to the value it already has, after setFont has replaced the underline. A
// setter that returned early on an unchanged value would fail here.
TEST_F(WebLabelFixture, SettingHoverAgainRestoresTheStyleAfterANewFont)
{
    label.setFont(QFont());
    label.SetHover(false);
    EXPECT_TRUE(Underlined());

    QFont underlined;
    underlined.setUnderline(true);
    label.SetHover(true);
    label.setFont(underlined);
    label.SetHover(true);
    EXPECT_FALSE(Underlined());
}

TEST_F(WebLabelFixture, ClickIsTheLabelsOwnAndOpensOnce)
{
    // The form never sees the click.
    struct MouseSpy : QObject {
        int mouseEvents = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
                ++mouseEvents;
            // False lets the event go on to the form, so the spy only counts. Qt passes a mouse
            // event the label ignores to its parent, where this filter would see it.
            return false;
        }
    } spy;
    form.installEventFilter(&spy);
    label.Link = "www.example.org";

    Click();
    EXPECT_EQ(spy.mouseEvents, 0);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(WebLabelFixture, OnlyALeftClickOverTheLabelOpens)
{
    label.Link = "www.example.org";

    Click(Qt::RightButton);
    EXPECT_TRUE(opened.isEmpty());

    // Pressed here, released after dragging off the label.
    Send(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, {500, 5});
    EXPECT_TRUE(opened.isEmpty());

    // A double click is one click.
    Click();
    // The click before has already added one entry; the double-click press and its release must
    // add none, so the list still holds exactly one.
    Send(QEvent::MouseButtonDblClick, Qt::LeftButton, {5, 5});
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
    EXPECT_EQ(opened, QStringList{"http://www.example.org"});
}

} // namespace
