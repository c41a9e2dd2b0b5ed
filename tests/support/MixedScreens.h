#pragma once

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <QtGlobal>

// Three offscreen screens side by side in one process, at pixel ratios 1,
// 1.5 and 2, as on a desktop with a normal monitor and finer ones. A
// top-level widget takes the ratio of the screen it is placed on, and a shown
// window moved to another screen changes ratio. Must exist before the
// application, which reads its screens when it starts.
class MixedScreens {
public:
    MixedScreens()
    {
        const QString config = dir_.filePath(QStringLiteral("screens.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [
                {"name": "x1", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96},
                {"name": "x1.5", "x": 800, "y": 0, "width": 1200, "height": 900, "logicalDpi": 96},
                {"name": "x2", "x": 2000, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        qputenv("QT_SCREEN_SCALE_FACTORS", "x1=1;x1.5=1.5;x2=2");
    }

    // The screen of that ratio; null in an application started without MixedScreens.
    // Qt lists screens in an order of its own, so they go by name.
    static QScreen* AtRatio(qreal ratio)
    {
        const QString name = QStringLiteral("x%1").arg(ratio);
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == name)
                return screen;
        return nullptr;
    }

    // Moves a top-level widget to near the top left corner of the screen.
    static void PlaceOn(QWidget& widget, const QScreen& screen)
    {
        widget.move(screen.geometry().topLeft() + QPoint(10, 10));
    }

private:
    QTemporaryDir dir_;
};
