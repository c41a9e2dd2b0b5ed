/*
 * Draws the needle meter and reports it to assistive technology. Each setter goes through Change,
 * which stores a new, accepted value and calls Paint; Paint has PaintOn draw a complete frame and
 * hands it to Present. Positions are worked out from the current size on each paint, so none are
 * stored. The accessible interface, made by a factory that the constructor installs, reads the
 * same properties, and a changed value also sends it an event.
 */
#include "amm.h"

#include "MeterGeometry.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace {

constexpr int CaptionAboveBand = 20;
constexpr int ValueBelowFace = 20;

// To assistive technology the meter is an indicator named by its caption,
// unless it was given a name, whose value is the count the needle shows.
class MeterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit MeterAccessible(TAnal* meter)
        : QAccessibleWidget(meter, QAccessible::Indicator)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Meter()->Caption();
        if (t == QAccessible::Value)
            return QString::number(Meter()->Value());
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The value interface is a second base at its own address inside the object. The cast must
        // happen here, since the returned void pointer no longer carries a type to adjust it by.
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return Meter()->Value(); }
    // It shows a value, it does not take one.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return Meter()->Max(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // The constructor takes nothing but a TAnal, so the cast down needs no check.
    const TAnal* Meter() const { return static_cast<const TAnal*>(widget()); }
};

QAccessibleInterface* MeterInterface(const QString& className, QObject* object)
{
    // Qt asks again with the name of each base class in turn, so a class derived from the meter is
    // matched too. Null leaves the object to other factories.
    if (className != QLatin1String(TAnal::staticMetaObject.className()))
        return nullptr;
    return new MeterAccessible(static_cast<TAnal*>(object));
}

} // namespace

TAnal::TAnal(QWidget* parent)
    : TGraphicControl(parent)
{
    // Installed once; the first meter asked for its interface already finds it.
    QAccessible::installFactory(MeterInterface);
    resize(190, 145);
}

template <typename T>
void TAnal::Change(T& property, const T& value, bool accepted)
{
    // A refused value is dropped silently and the old one stays: SetMax(1) on a new meter leaves
    // max_ at 255 and repaints nothing.
    if (value == property || !accepted)
        return;
    property = value;
    Paint();
}

void TAnal::SetBKColor(TColor color) { Change(bkColor_, color); }
void TAnal::SetBBColor(TColor color) { Change(bbColor_, color); }
void TAnal::SetNeedleColor(TColor color) { Change(needleColor_, color); }
void TAnal::SetValue(int value)
{
    // Change would skip an equal value as well, but it does not say so; without this test an event
    // would go out for no change.
    if (value == value_)
        return;
    Change(value_, value);
    // Sent after the store, so that a client answering the event by asking for the value gets the
    // new one.
    QAccessibleValueChangeEvent changed(this, value);
    QAccessible::updateAccessibility(&changed);
}
void TAnal::SetMax(int max) { Change(max_, max, max > 1); }
void TAnal::SetMinor(int minor) { Change(minor_, minor, minor >= 0 && minor <= 10); }
void TAnal::SetScale(const QString& scale) { Change(scale_, scale, scale.size() > 2); }
void TAnal::SetCaption(const QString& caption) { Change(caption_, caption); }

void TAnal::Paint()
{
    QImage frame = NewFrame();
    {
        // The inner scope ends the canvas before the frame is moved away.
        TCanvas canvas(frame);
        PaintOn(canvas);
    }
    Present(std::move(frame));
}

void TAnal::PaintOn(TCanvas& canvas) const
{
    const int w = width();
    const int h = height();
    const TMeterGeometry geometry = TMeterGeometry::ForSize(w, h);
    const int cx = geometry.Pivot.x();
    canvas.SetTextAlign({THorzAlign::taCenter, TVertAlign::taTop});

    // The face is filled first, because a later fill would cover the caption, ticks and needle.
    canvas.SetBrushColor(bkColor_);
    canvas.SetPenColor(bkColor_);
    canvas.Rectangle(0, 0, w, geometry.F);
    canvas.TextOut(cx, geometry.F - CaptionAboveBand, caption_);

    canvas.SetPenColor(clBlack);
    for (const TMeterTick& tick : MeterTicks(geometry, scale_, minor_)) {
        canvas.MoveTo(tick.Line.From.x(), tick.Line.From.y());
        canvas.LineTo(tick.Line.To.x(), tick.Line.To.y());
        canvas.TextOut(tick.LabelAt.x(), tick.LabelAt.y(), tick.Label);
        for (const TMeterSegment& minor : tick.Minors) {
            canvas.MoveTo(minor.From.x(), minor.From.y());
            canvas.LineTo(minor.To.x(), minor.To.y());
        }
    }

    // The needle runs from the pivot, which lies in the band or below the
    // control, so the band drawn next hides its lower part.
    const QPoint tip = geometry.PointAt(NeedleAngle(value_, max_), geometry.Radius);
    canvas.SetPenColor(needleColor_);
    canvas.MoveTo(cx, geometry.Pivot.y());
    canvas.LineTo(tip.x(), tip.y());

    canvas.SetBrushColor(bbColor_);
    canvas.SetPenColor(bbColor_);
    canvas.Rectangle(0, geometry.F, w, h);
    canvas.TextOut(cx, geometry.F + ValueBelowFace, QString::number(value_));
}
