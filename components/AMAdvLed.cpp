/*
 * Draws a small status lamp by recolouring a bitmap, and reports its switching and mouse clicks as
 * signals. A change of shape, border or 3D look goes through ReloadShape, which works out the
 * bitmap's name and drops the loaded one; a change of colour or state only calls Paint. Paint gets
 * the bitmap from ShapeFor, which loads it when the scale differs, then colours a copy and
 * presents the frame. The loaded bitmap keeps its role colours, so it can be coloured afresh at
 * each paint.
 */
#include "AMAdvLed.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <array>

namespace {

// In the order of TLedType.
constexpr std::array<const char*, 16> ShapeBaseNames = {
    "AMDMDLED",      "AMLPSLEDHRZ",  "AMLPSLEDVRT",   "AMMONLEDLEFT",
    "AMMONLEDRIGHT", "AMPRLLEDBCK",  "AMPRLLEDFWT",   "AMPNTLED",
    "AMRNDLED",      "AMRCTLEDHRZ",  "AMRCTLEDVRT",   "AMSQRLED",
    "AMTRILEDDWN",   "AMTRILEDLEFT", "AMTRILEDRIGHT", "AMTRILEDUP",
};
// The enum value is the index into the table: ltTriangleUp is 15, so 16 names are needed. Only the
// count is checked here; the order has to be kept by hand.
static_assert(ShapeBaseNames.size() == ltTriangleUp + 1);

// To assistive technology the lamp is a check box that only shows: checked
// while it is lit. Screen readers say that state in their own language.
class LedAccessible : public QAccessibleWidget {
public:
    explicit LedAccessible(TAMAdvLed* led)
        : QAccessibleWidget(led, QAccessible::CheckBox)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        // Read from the lamp at each query, so no copy of the state can go stale. The cast holds
        // because LedInterface makes this object for lamps only.
        state.checked = static_cast<const TAMAdvLed*>(widget())->LedOn();
        state.readOnly = true;
        state.focusable = false;
        return state;
    }
};

// Qt offers each factory the class name of an object; null leaves other classes to other
// factories. Qt takes ownership of the interface returned.
QAccessibleInterface* LedInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(TAMAdvLed::staticMetaObject.className()))
        return nullptr;
    return new LedAccessible(static_cast<TAMAdvLed*>(object));
}

constexpr int FinestShapeScale = 3;

// Grey outline around a silver body: a lamp in the role colours.
QImage StandInShape()
{
    QImage shape(TAMAdvLed::LedSize, TAMAdvLed::LedSize, QImage::Format_RGB32);
    shape.fill(ColorToQColor(clSilver));
    QPainter painter(&shape);
    painter.setPen(ColorToQColor(clGray));
    // A one-pixel outline covers one pixel more than the width given, so 12 reaches from pixel 0
    // to pixel 12, the last one.
    painter.drawRect(0, 0, TAMAdvLed::LedSize - 1, TAMAdvLed::LedSize - 1);
    return shape;
}

// Needs a 32-bit image, as each line is read as QRgb values. Only exact matches change, so a shade
// even slightly off a role colour stays.
void ReplaceColor(QImage& image, QRgb from, QRgb to)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == from)
                line[x] = to;
        }
    }
}

} // namespace

// A raised round lamp gives "AMRNDLED3DUP", a flat one "AMRNDLEDFLAT", and brDefault with the 3D
// look the bare "AMRNDLED". The setters of TAMAdvLed keep a border and the flat look from meeting,
// which would give a name with both endings.
QString LedShapeName(TLedType ledType, TBorder borderStyle, bool ctl3D)
{
    QString name = QLatin1String(ledType < ShapeBaseNames.size() ? ShapeBaseNames[ledType] : "AMRNDLED");
    if (borderStyle == brRaised)
        name += QLatin1String("3DUP");
    else if (borderStyle == brLowered)
        name += QLatin1String("3DDWN");
    if (!ctl3D)
        name += QLatin1String("FLAT");
    return name;
}

int LedShapeScale(int devicePixels)
{
    // Division rounded up: 13 pixels need scale 1, 14 need 2 and 27 need 3. 52 would need 4 and is
    // held at 3, and a width of 0 still gives 1.
    const int needed = (devicePixels + TAMAdvLed::LedSize - 1) / TAMAdvLed::LedSize;
    return std::clamp(needed, 1, FinestShapeScale);
}

QImage LoadLedShape(const QString& name, int scale)
{
    if (scale > 1) {
        const QImage shape(QStringLiteral(":/leds/%1@%2x.bmp").arg(name).arg(scale));
        if (!shape.isNull())
            return shape;
        qWarning("Lamp bitmap %s at %dx is missing; the 1x one stands in.", qPrintable(name), scale);
    }
    const QImage shape(QStringLiteral(":/leds/%1.bmp").arg(name));
    if (shape.isNull()) {
        qWarning("Lamp bitmap %s is missing; a plain square lamp stands in.", qPrintable(name));
        return StandInShape();
    }
    return shape;
}

QImage ColorLedShape(const QImage& shape, const QColor& lamp, const QColor& background)
{
    QImage work = shape.convertToFormat(QImage::Format_RGB32);
    // Silver goes first: were olive replaced first, a silver background would then be taken for
    // the lamp's body and get the lamp colour.
    ReplaceColor(work, ColorToQColor(clSilver).rgb(), lamp.rgb());
    ReplaceColor(work, ColorToQColor(clOlive).rgb(), background.rgb());
    return work;
}

void DrawLedShape(QImage& frame, const QImage& shape, const QColor& lamp, const QColor& background)
{
    QImage picture = ColorLedShape(shape, lamp, background);
    if (picture.size() != frame.size())
        picture = picture.scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // With equal ratios the picture covers the frame exactly. At ratio 1, a 26-pixel picture in a
    // frame of ratio 2 would be drawn 52 device pixels wide and cut off.
    picture.setDevicePixelRatio(frame.devicePixelRatio());
    QPainter(&frame).drawImage(0, 0, picture);
}

TAMAdvLed::TAMAdvLed(QWidget* parent)
    : TGraphicControl(parent)
{
    // Installed once; the first lamp asked for its interface already finds it.
    QAccessible::installFactory(LedInterface);
    // The lamp bitmaps have this one size; whatever size a layout asks for,
    // the lamp stays at it.
    setFixedSize(LedSize, LedSize);
    // Gives the lamp a picture from the start. Called from the constructor, Paint is this class's
    // own, even for a derived lamp.
    ReloadShape();
}

void TAMAdvLed::SetBorderStyle(TBorder value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    // brDefault leaves Ctl3D as it is. Both fields are set before the single reload, so no mixed
    // name is ever looked up.
    if (value != brDefault)
        ctl3D_ = true;
    ReloadShape();
}

void TAMAdvLed::SetColorOff(TColor color)
{
    SetLampColor(colorOff_, color);
}

void TAMAdvLed::SetColorOn(TColor color)
{
    SetLampColor(colorOn_, color);
}

void TAMAdvLed::SetLampColor(TColor& lampColor, TColor color)
{
    lampColor = color;
    Paint();
}

void TAMAdvLed::SetCtl3D(bool value)
{
    if (value == ctl3D_)
        return;
    ctl3D_ = value;
    // The border is not remembered: switching the 3D look back on leaves brDefault, not the
    // earlier raised or lowered one.
    if (!value)
        borderStyle_ = brDefault;
    ReloadShape();
}

void TAMAdvLed::SetLedOn(bool value)
{
    if (value == ledOn_)
        return;
    ledOn_ = value;
    ++numSwitch_;
    // Handlers already see the new state and count, but the picture is still the old one until
    // Paint below.
    emit OnLedStateChanged(this, ledOn_, numSwitch_);
    Paint();
    QAccessible::State changes;
    // Marks which part of the state changed, not its new value, so it is true when the lamp goes
    // dark as well.
    changes.checked = true;
    QAccessibleStateChangeEvent changed(this, changes);
    QAccessible::updateAccessibility(&changed);
}

void TAMAdvLed::SetLedType(TLedType value)
{
    if (value == ledType_)
        return;
    ledType_ = value;
    ReloadShape();
}

void TAMAdvLed::ReloadShape()
{
    shapeName_ = LedShapeName(ledType_, borderStyle_, ctl3D_);
    // LedShapeScale never returns 0, so the next ShapeFor is bound to load the new name.
    shapeScale_ = 0;
    Paint();
}

// Loads only after a change of shape or scale, such as a move to a screen of another pixel ratio,
// so a missing bitmap is not warned about at every paint. The reference is to a member that the
// next load overwrites.
const QImage& TAMAdvLed::ShapeFor(int devicePixels)
{
    const int scale = LedShapeScale(devicePixels);
    if (scale != shapeScale_) {
        shape_ = LoadLedShape(shapeName_, scale);
        shapeScale_ = scale;
    }
    return shape_;
}

void TAMAdvLed::Paint()
{
    // The colour of the widget the lamp sits on: the palette follows the parent's.
    const QColor background = palette().color(backgroundRole());
    const QColor lamp = ColorToQColor(ledOn_ ? colorOn_ : colorOff_);

    QImage frame = NewFrame();
    DrawLedShape(frame, ShapeFor(frame.width()), lamp, background);
    Present(std::move(frame));
}

void TAMAdvLed::changeEvent(QEvent* event)
{
    TGraphicControl::changeEvent(event);
    // The background colour is part of the finished picture, so a new palette shows only after
    // painting again.
    if (event->type() == QEvent::PaletteChange)
        Paint();
}

// The event is not ignored, so it stays accepted and does not go on to the parent widget.
void TAMAdvLed::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit OnMouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TAMAdvLed::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press, so a left
    // release inside the lamp completes a click on it.
    const QPoint at = event->position().toPoint();
    // OnClick comes before OnMouseUp. A release dragged outside the lamp, or one of another
    // button, gives OnMouseUp alone.
    if (event->button() == Qt::LeftButton && rect().contains(at))
        emit OnClick();
    emit OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}
