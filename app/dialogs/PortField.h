#pragma once

#include <QComboBox>

// The field of one port in the port set-up: an editable list of device
// paths. A screen reader knows it, and the line edit in it, by the port
// ("COM4") whatever path it holds, and reads the path as its value.
class TPortField : public QComboBox {
    Q_OBJECT
public:
    explicit TPortField(const QString& port, QWidget* parent = nullptr);
};
